#include "app/parameter_file.h"

#include "model/delay_steps.h"
#include "model/parameter_ranges.h"
#include "model/record_codec.h"
#include "model/user_define_record.h"
#include "model/version_value.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace kdm {

namespace {

// Where a file's parts lie when its recorded file name takes no bytes; the
// name's bytes shift everything after it.
constexpr qsizetype NameLengthOffset = 8;
constexpr qsizetype VersionTextOffset = 107650;
constexpr qsizetype VersionTextBytes = 4;
constexpr qsizetype SizeBeforeCommandSet = VersionTextOffset + VersionTextBytes;
constexpr qsizetype SizeBeforeAutoMix = 108250;

// The versions from which a file holds the projector command set and the automix parameters.
constexpr double CommandSetVersion = 1.1;
constexpr double AutoMixVersion = 1.2;

FileError truncatedError(const QString& path)
{
    return {FileErrorNumber::PastEndOfFile,
            QStringLiteral("Input past end of file: %1 is not a complete parameter file").arg(QFileInfo(path).fileName())};
}

// More than its version holds: a text or another program's file, however it starts.
FileError foreignFileError(const QString& path)
{
    return {FileErrorNumber::PastEndOfFile,
            QStringLiteral("%1 is not a parameter file of this program").arg(QFileInfo(path).fileName())};
}

// A value no screen could show as the device would take it: the file is damaged.
FileError outOfRangeError(const QString& path, const QString& value)
{
    return {FileErrorNumber::InvalidFileFormat,
            QStringLiteral("Invalid file format: %1 holds a value out of range: %2").arg(QFileInfo(path).fileName(), value)};
}

// The size a file must have to be read: fixed by the length of its recorded
// file name and by its version text, which names the records that follow the
// scene memories. Nothing when the file is too short to tell.
std::optional<qsizetype> DeclaredFileSize(QByteArrayView bytes)
{
    if (bytes.size() < NameLengthOffset + qsizetype(sizeof(Integer)))
        return std::nullopt;
    const qsizetype nameLength = qFromLittleEndian<Integer>(bytes.data() + NameLengthOffset);
    const qsizetype versionAt = VersionTextOffset + nameLength;
    if (nameLength < 0 || bytes.size() < versionAt + VersionTextBytes)
        return std::nullopt;
    const double version = VersionValue(bytes.sliced(versionAt, VersionTextBytes));
    if (version >= AutoMixVersion)
        return ParameterFileSize(nameLength);
    if (version >= CommandSetVersion)
        return SizeBeforeAutoMix + nameLength;
    return SizeBeforeCommandSet + nameLength;
}

// Anything else, however long, is no parameter file: a file has no header
// that could tell, so only its exact size keeps a text from being read as one.
std::optional<FileError> SizeError(const QByteArray& bytes, const QString& path)
{
    const std::optional<qsizetype> size = DeclaredFileSize(bytes);
    if (size && *size < bytes.size())
        return foreignFileError(path);
    if (!size || *size > bytes.size())
        return truncatedError(path);
    return std::nullopt;
}

std::optional<QByteArray> readWholeFile(const QString& path, FileError& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = FileReadError(file, path);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = FileReadError(file, path);
        return std::nullopt;
    }
    return bytes;
}

// What the device reported lives in the image only until the next report;
// files never keep it.
void clearReportedValues(ParameterImage& image)
{
    for (auto& port : image.RemoteSetup.InPort)
        port.State = False;
    for (auto& port : image.RemoteSetup.OutPort)
        port.OnOff = False;
    image.SceneHeader.CurrentScene = 1;
    for (auto& block : image.SceneMemory) {
        auto& in = block.InputBlock.Channel;
        for (int ch = MIC1; ch <= MIC4; ++ch)
            in[ch].State[InStateLampRed] = False;
        in[MIC1].State[InStateLampGreen] = False;
        in[MIC2].State[InStateLampGreen] = False;
        in[MIC5].State[LineMode] = False;
        in[MIC6].State[LineMode] = False;
        for (auto& speaker : block.OutputBlock.Speaker)
            speaker.State[0] = False;
        block.OutputBlock.State = False;
        for (int ch = MIC1; ch <= MIC6; ++ch)
            in[ch].Meter[0] = -99;
        in[LINE3].Meter[0] = in[LINE3].Meter[1] = -99;
        for (auto& meter : in[LINE4A].Meter)
            meter = -99;
        for (auto& out : block.OutputBlock.Channel)
            out.Meter = -99;
    }
}

// The header records and scene block scene + 1; whole asks for a file of the size it declares.
std::optional<FileError> loadScene(FileScratchRecords& scratch, const QString& path, int scene, bool whole)
{
    FileError error;
    const auto bytes = readWholeFile(path, error);
    if (!bytes)
        return error;
    if (whole) {
        if (auto error = SizeError(*bytes, path))
            return error;
    }

    FileScratchRecords parsed = scratch;
    RecordReader reader(*bytes);
    reader(parsed.SystemStatus);
    reader(parsed.RemoteSetup);
    reader(parsed.SceneHeader);
    const int lastBlock = std::clamp(scene + 1, 0, SceneBlockCount - 1);
    for (int n = 0; n <= lastBlock; ++n)
        reader(parsed.SceneBlock);
    if (!reader.ok())
        return truncatedError(path);
    if (whole) {
        if (auto value = FirstSceneValueOutOfRange(parsed.SceneBlock, parsed.SceneHeader, lastBlock))
            return outOfRangeError(path, *value);
        PutDelaysOnSteps(parsed.SceneBlock.OutputBlock);
    }
    scratch = std::move(parsed);
    return std::nullopt;
}

} // namespace

std::optional<FileError> LoadParameterFile(ImageStore& store, CodeTables codes, bool toScratch, const QString& path)
{
    FileError error;
    const auto bytes = readWholeFile(path, error);
    if (!bytes)
        return error;
    if (auto error = SizeError(*bytes, path))
        return error;

    // Read into a copy and adopt it only when the whole file was there: a
    // truncated file must not leave the image half loaded.
    ParameterImage parsed = store.Image;
    SystemStatus status = toScratch ? store.FileScratch.SystemStatus : store.Image.SystemStatus;
    RecordReader reader(*bytes);
    reader(status);
    reader(parsed.RemoteSetup);
    reader(parsed.SceneHeader);
    reader(parsed.SceneMemory);
    reader(parsed.SceneEmpty);
    FixedText<4> versionText{};
    reader(versionText);
    const double version = VersionValue(QByteArrayView(versionText.data(), versionText.size()));
    if (version >= CommandSetVersion) {
        reader(parsed.defPJ_Format);
        reader(parsed.UserCommands);
    } else {
        InitUserDefine(parsed);
    }
    if (version >= AutoMixVersion)
        reader(parsed.AutoMixData);
    else
        SetAutoMixDefaults(parsed);
    if (!reader.ok())
        return truncatedError(path);
    // Checked before the codes enter the tables: a refused file leaves no trace.
    if (auto value = FirstFileValueOutOfRange(parsed))
        return outOfRangeError(path, *value);
    // A delay between two steps is shown, saved and sent as the step below it.
    for (SceneBlock& block : parsed.SceneMemory)
        PutDelaysOnSteps(block.OutputBlock);

    // Unknown codes stay as they are and become visible in the tables' last rows.
    auto& projector = parsed.RemoteSetup.Projector;
    projector.Code = GetProjectorCode(codes.Tables.ProjectorTable, 1, projector.Code, projector.Interface);
    for (auto& port : parsed.RemoteSetup.Machine.Port)
        port.Type = FindMachineType(codes.Tables.MachineTypeTable, 1, port.Type, codes.DeviceVersion);

    parsed.SystemStatus = toScratch ? store.Image.SystemStatus : status;
    if (toScratch)
        store.FileScratch.SystemStatus = status;
    store.Image = std::move(parsed);
    return std::nullopt;
}

std::optional<FileError> LoadSceneFromFile(FileScratchRecords& scratch, const QString& path, int scene)
{
    return loadScene(scratch, path, scene, false);
}

std::optional<FileError> LoadSceneFromWholeFile(FileScratchRecords& scratch, const QString& path, int scene)
{
    return loadScene(scratch, path, scene, true);
}

QByteArray ParameterFileBytes(ParameterImage image)
{
    RecordWriter writer;
    writer(image.SystemStatus);
    writer(image.RemoteSetup);
    writer(image.SceneHeader);
    writer(image.SceneMemory);
    writer(image.SceneEmpty);
    FixedText<4> version{};
    std::copy_n(FormatVersionText, version.size(), version.begin());
    writer(version);
    writer(image.defPJ_Format);
    writer(image.UserCommands);
    writer(image.AutoMixData);
    return writer.bytes();
}

QByteArray SerializeParameterFile(ParameterImage& image)
{
    clearReportedValues(image);
    return ParameterFileBytes(image);
}

std::optional<FileError> SaveParameterFile(ParameterImage& image, const QString& path)
{
    ParameterImage saved = image;
    const QByteArray bytes = SerializeParameterFile(saved);

    // The previous file is replaced only once the new one is completely written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return FileSaveError(file, path);
    image = std::move(saved);
    return std::nullopt;
}

} // namespace kdm
