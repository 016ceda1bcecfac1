#include "scenes/user_define.h"

#include "app/parameter_file.h"
#include "model/record_codec.h"
#include "model/value_ranges.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace kdm {
namespace {

// As the editor names them, for messages.
constexpr std::array<const char*, UserCommandCount> CommandNames{
    "POWER ON", "STANDBY", "VIDEO 1", "VIDEO 2", "S VIDEO 1", "S VIDEO 2",
    "RGB 1", "RGB 2", "COMPONENT 1", "COMPONENT 2", "LAN 1", "LAN 2",
};
constexpr std::array<const char*, 4> WaitNames{"POWER ON WAIT", "STANDBY WAIT", "WAIT 1", "WAIT 2"};

bool IsUpperHexDigit(std::uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The device sends a command as pairs of hex digits; anything else in the
// 48 characters (a carriage return above all) would break its frame.
std::optional<QString> CheckCommand(const CommandText48& command, const char* name)
{
    const auto digitsEnd = std::find_if_not(command.begin(), command.end(), IsUpperHexDigit);
    if (!std::all_of(digitsEnd, command.end(), [](std::uint8_t c) { return c == ' '; }))
        return QStringLiteral("the %1 command holds a character that is not a hexadecimal digit (0-9, A-F)")
            .arg(QLatin1String(name));
    if ((digitsEnd - command.begin()) % 2 != 0)
        return QStringLiteral("the %1 command has an odd number of hexadecimal digits").arg(QLatin1String(name));
    return std::nullopt;
}

FileError InvalidFile(const QString& path, const QString& reason)
{
    return {UserDefineInvalidFileNumber,
            QStringLiteral("Invalid file format: %1: %2").arg(QFileInfo(path).fileName(), reason)};
}

struct UserDefineSet {
    defPJ_Format Format;
    UserCommandTexts Commands;
};

// Up to count bytes from the start of a file; fewer where it is shorter.
std::optional<FileError> ReadFirstBytes(const QString& path, qsizetype count, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileReadError(file, path);
    bytes = file.read(count);
    if (file.error() != QFileDevice::NoError)
        return FileReadError(file, path);
    return std::nullopt;
}

// Reads and checks a whole file without touching the image.
std::optional<FileError> ReadSet(const QString& path, UserDefineSet& set)
{
    // Saving over a longer file in place left the set in its first bytes and
    // the old tail behind it: the set is what counts.
    QByteArray bytes;
    if (std::optional<FileError> error = ReadFirstBytes(path, UserDefineFileSize, bytes))
        return error;
    if (bytes.size() < UserDefineFileSize) {
        return InvalidFile(path, QStringLiteral("the file holds %1 bytes; a user-defined command file holds %2")
                                     .arg(QFileInfo(path).size())
                                     .arg(UserDefineFileSize));
    }

    FixedText<4> version{}; // any version's set has the same form
    RecordReader reader(bytes);
    reader(version);
    reader(set.Format);
    reader(set.Commands);
    if (const std::optional<QString> reason = CheckUserDefineSet(set.Format, set.Commands))
        return InvalidFile(path, *reason);
    return std::nullopt;
}

} // namespace

std::optional<QStringList> FormatComboEntries(const QString& key)
{
    if (key == QLatin1String("defPJ_Format.Bps"))
        return QStringList{QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")};
    if (key == QLatin1String("defPJ_Format.Parity"))
        return QStringList{QStringLiteral("NONE"), QStringLiteral("ODD"), QStringLiteral("EVEN")};
    return std::nullopt;
}

std::optional<QString> CheckUserDefineSet(const defPJ_Format& format, const UserCommandTexts& commands)
{
    if (!std::all_of(format.Index.begin(), format.Index.end(), [](std::uint8_t c) { return c >= 0x20 && c <= 0x7E; }))
        return QStringLiteral("the INDEX holds a character that is not printable ASCII");
    if (!Ranges().ProtocolSpeed.Holds(format.Bps))
        return QStringLiteral("the BITS PER SECOND code %1 is out of range").arg(format.Bps);
    if (!Ranges().ProtocolParity.Holds(format.Parity))
        return QStringLiteral("the PARITY BIT code %1 is out of range").arg(format.Parity);
    for (std::size_t i = 0; i < format.Time.size(); ++i) {
        if (!Ranges().ProtocolWait.Holds(format.Time[i]))
            return QStringLiteral("the %1 code %2 is out of range").arg(QLatin1String(WaitNames[i])).arg(format.Time[i]);
    }
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (std::optional<QString> reason = CheckCommand(commands[k], CommandNames[k]))
            return reason;
    }
    return std::nullopt;
}

QByteArray EncodeUserDefineFile(const defPJ_Format& format, const UserCommandTexts& commands)
{
    FixedText<4> version{};
    std::copy_n(FormatVersionText, version.size(), version.begin());
    defPJ_Format formatCopy = format;
    UserCommandTexts commandsCopy = commands;
    RecordWriter writer;
    writer(version);
    writer(formatCopy);
    writer(commandsCopy);
    return writer.bytes();
}

std::optional<FileError> WriteUserDefineFile(const ParameterImage& image, const QString& path)
{
    if (const std::optional<QString> reason = CheckUserDefineSet(image.defPJ_Format, image.UserCommands)) {
        return FileError{UserDefineInvalidFileNumber,
                         QStringLiteral("The command set cannot be saved: %1").arg(*reason)};
    }
    const QByteArray bytes = EncodeUserDefineFile(image.defPJ_Format, image.UserCommands);
    // A failed save must leave the previous file whole, and a longer old file
    // must not keep a tail behind the new set.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return FileSaveError(file, path);
    return std::nullopt;
}

std::optional<FileError> ReadUserDefineFile(ParameterImage& image, const QString& path)
{
    UserDefineSet set;
    if (std::optional<FileError> error = ReadSet(path, set))
        return error;
    image.defPJ_Format = set.Format;
    image.UserCommands = set.Commands;
    return std::nullopt;
}

std::optional<FileError> ReadUserDefineIndex(const QString& path, NameText& previewIndex)
{
    constexpr qsizetype IndexOffset = 4; // after the version text
    QByteArray bytes;
    if (std::optional<FileError> error = ReadFirstBytes(path, IndexOffset + qsizetype(previewIndex.size()), bytes))
        return error;
    // A file too short to hold an index previews blanks; opening it reports it.
    previewIndex.fill(' ');
    const QByteArray index = bytes.mid(IndexOffset);
    std::copy(index.begin(), index.end(), previewIndex.begin());
    return std::nullopt;
}

} // namespace kdm
