#pragma once

// The user-defined projector command set: the option lists of its editor and
// the .pj4 file that holds one set.

#include "app/file_error.h"
#include "model/user_define_record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kdm {

// A .pj4 file: the version text, then the format record and the twelve commands.
inline constexpr qsizetype UserDefineFileSize = 600;

// Reported for a .pj4 file too short or whose contents are not a command set.
inline constexpr int UserDefineInvalidFileNumber = 321; // the classic "Invalid file format"

// The entries of the editor's speed ("defPJ_Format.Bps") and parity
// ("defPJ_Format.Parity") lists; an entry's position plus "0" is the field's
// code. Nothing for any other key.
std::optional<QStringList> FormatComboEntries(const QString& key);

// Why a set could not go into a device frame (an index byte outside printable
// ASCII, a code outside its list, a command that is not upper-case hex digits
// of even count followed by blanks); nothing when it could.
std::optional<QString> CheckUserDefineSet(const defPJ_Format& format, const UserCommandTexts& commands);

// The 600 bytes of a file holding the image's set.
QByteArray EncodeUserDefineFile(const defPJ_Format& format, const UserCommandTexts& commands);

// Writes the image's set, replacing the file only once the new one is
// complete. A set the reader would refuse is not written.
std::optional<FileError> WriteUserDefineFile(const ParameterImage& image, const QString& path);

// Reads a set into the image from the first 600 bytes of a file. A shorter
// file, or one whose fields are out of range, is refused and the image keeps
// its set.
std::optional<FileError> ReadUserDefineFile(ParameterImage& image, const QString& path);

// The index a file holds, for a preview, read from its first bytes alone; the
// image is not touched. Only a file that cannot be opened or read is refused.
std::optional<FileError> ReadUserDefineIndex(const QString& path, NameText& previewIndex);

} // namespace kdm
