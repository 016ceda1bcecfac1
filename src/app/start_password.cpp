/*
 * Reads, checks and writes the start-up password setting. Reading goes from the file's bytes
 * through ParseProtectFile to a ProtectSetting, whose Stored text PasswordMatches later compares
 * with what was typed. Writing hashes the password with a new salt and replaces the file in one
 * step. An empty result from reading means unreadable or malformed, which callers must keep apart
 * from protection being off.
 */
#include "app/start_password.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace kdm {

namespace {

// Files already written depend on this prefix and on KeyBytes: with another prefix their hashes
// would be compared as plain passwords, and with another key length no password would match.
// SaltBytes may change, since the salt is read back from the stored text.
constexpr char HashPrefix[] = "pbkdf2-sha256";
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, KeyBytes);
}

// Compares without stopping at the first difference, so timing tells nothing.
bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::optional<bool> ParseFlag(const QByteArray& field)
{
    const QByteArray f = field.trimmed();
    if (f == "#TRUE#")
        return true;
    if (f == "#FALSE#")
        return false;
    return std::nullopt;
}

// The hashed form is plain ASCII; earlier installations wrote a plain
// password in the system's code page, as they wrote every other text.
std::optional<QString> ParseQuoted(const QByteArray& field, CodePage page)
{
    const QByteArray f = field.trimmed();
    // The size check refuses a lone quote, which both starts and ends the field. Exactly two
    // quotes are allowed, so a quote inside the text is refused too.
    if (f.size() < 2 || !f.startsWith('"') || !f.endsWith('"') || f.count('"') != 2)
        return std::nullopt;
    return FromCodePage(QByteArrayView(f).sliced(1, f.size() - 2), page);
}

} // namespace

std::optional<ProtectSetting> ParseProtectFile(const QByteArray& text, CodePage page)
{
    ProtectSetting setting;
    // One malformed line refuses the whole text, even when a good line follows it. Blank lines are
    // skipped, so a text of nothing else gives the default, protection off.
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Only the first comma separates, so #TRUE#,"a,b" gives the stored text a,b.
        const qsizetype comma = line.indexOf(',');
        if (comma < 0)
            return std::nullopt;
        const auto flag = ParseFlag(line.left(comma));
        const auto stored = ParseQuoted(line.mid(comma + 1), page);
        if (!flag || !stored)
            return std::nullopt;
        setting = {*flag, *stored};
    }
    return setting;
}

QString HashPassword(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray key = DeriveKey(password, salt, iterations);
    // Base64 never contains '$', so the text splits back into exactly four parts: prefix, rounds,
    // salt and key.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(HashPrefix))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

QString HashPassword(const QString& password, int iterations)
{
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return HashPassword(password, salt, iterations);
}

bool IsHashedForm(const QString& stored)
{
    // A plain password of up to PasswordMaxChars (8) characters is shorter than the 14 characters
    // compared here, so it cannot pass for a hash.
    return stored.startsWith(QLatin1String(HashPrefix) + QLatin1Char('$'));
}

bool PasswordMatches(const QString& stored, const QString& typed)
{
    if (!IsHashedForm(stored))
        return stored == typed; // an earlier installation's plain password
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The upper limit keeps a damaged count from stalling the prompt for a very long time.
    if (!ok || iterations < 1 || iterations > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // The rounds and salt come from the stored text, not from today's constants, so hashes made
    // with another count still match.
    return ConstantTimeEqual(DeriveKey(typed, salt, iterations), expected);
}

QByteArray ProtectFileText(bool enabled, const QString& password, int iterations)
{
    // With protection off the password is not stored at all: the line is #FALSE#,"".
    const QString stored = enabled ? HashPassword(password, iterations) : QString();
    return QByteArray(enabled ? "#TRUE#" : "#FALSE#") + ",\"" + stored.toUtf8() + "\"\r\n";
}

std::optional<ProtectSetting> ReadProtectFile(const QString& path, CodePage page)
{
    QFile file(path);
    if (!file.exists()) {
        // A new installation: create it empty, which leaves protection off.
        if (file.open(QIODevice::WriteOnly))
            file.close();
        return ProtectSetting{};
    }
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    // readAll reports no failure itself; without this check a failed read could pass as an empty
    // text, which means protection off.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ParseProtectFile(text, page);
}

std::optional<FileError> WriteProtectFile(const QString& path, bool enabled, const QString& password, int iterations)
{
    const QByteArray text = ProtectFileText(enabled, password, iterations);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only at commit, so a failure in
    // any of the three steps leaves the old file whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return FileSaveError(file, path);
    return std::nullopt;
}

void ShowPasswordMismatch(MessageBox& box)
{
    box.Show(QStringLiteral("Unmatch Passward !!"), {MessageButtons::Ok, MessageIcon::Stop}, QStringLiteral("PASSWORD"));
}

void ShowUnreadableProtectFile(MessageBox& box, const QString& path)
{
    box.Show(QStringLiteral("The start-up password file cannot be read:\r%1\rNo password can be accepted until it is "
                            "mended or replaced.")
                 .arg(QDir::toNativeSeparators(path)),
             {MessageButtons::Ok, MessageIcon::Exclamation}, QStringLiteral("PASSWORD"));
}

} // namespace kdm
