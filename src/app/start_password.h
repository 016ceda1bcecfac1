#pragma once

// The start-up password setting kept in "Protect.i4t" beside the program: one
// line per setting, `#TRUE#,"stored"` or `#FALSE#,""`, the last line counting.
// The stored form is a salted PBKDF2-HMAC-SHA256 hash; files of earlier
// installations hold the password itself, in the system's code page, and are
// still accepted.

#include "app/file_error.h"
#include "platform/code_page.h"
#include "platform/message_box.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kdm {

inline constexpr char ProtectFileName[] = "Protect.i4t";
inline constexpr int PasswordMaxChars = 8;
// PBKDF2 rounds of every hash the program writes. Tests that only check the
// stored form pass a small count, since each hash at this count takes seconds
// under the sanitizers.
inline constexpr int PasswordHashIterations = 100000;

struct ProtectSetting {
    bool ProtectEnabled = false;
    QString Stored; // hashed form, or the plain password of an old file
};

// Reads the file's text; `page` is the code page a plain password was written
// in. An empty text is protection off; a text that does not follow the form
// gives no setting, and the caller must then keep the program locked rather
// than open.
std::optional<ProtectSetting> ParseProtectFile(const QByteArray& text, CodePage page);

// The single line the setting dialog writes: always the hashed form.
QByteArray ProtectFileText(bool enabled, const QString& password, int iterations = PasswordHashIterations);

// The hashed form of a password with a fresh random salt.
QString HashPassword(const QString& password, int iterations = PasswordHashIterations);
QString HashPassword(const QString& password, const QByteArray& salt, int iterations = PasswordHashIterations);

bool IsHashedForm(const QString& stored);

// Whether the typed text is the stored password (hashed or plain).
bool PasswordMatches(const QString& stored, const QString& typed);

// Reads the setting from the file, creating the file empty (protection off)
// when it is missing. A file that exists but cannot be read or does not follow
// the form gives no setting: the caller keeps the program locked.
std::optional<ProtectSetting> ReadProtectFile(const QString& path, CodePage page);

// Replaces the file with the hashed form of the new setting; the old file
// stays whole when the write fails.
std::optional<FileError> WriteProtectFile(const QString& path, bool enabled, const QString& password,
                                         int iterations = PasswordHashIterations);

// "Unmatch Passward !!" under the title "PASSWORD", stop icon, OK.
void ShowPasswordMismatch(MessageBox& box);

// Why the prompt that follows refuses every password: the file at path cannot
// be read or does not follow its form.
void ShowUnreadableProtectFile(MessageBox& box, const QString& path);

} // namespace kdm
