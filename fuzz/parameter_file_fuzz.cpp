// Feeds arbitrary bytes to the parameter-file reader. Whatever it accepts must
// hold every value within its range, give any of its scenes to Open Scene, and
// write out and read back to the same bytes (floats compared bit for bit).

#include "app/parameter_file.h"
#include "model/parameter_ranges.h"
#include "model/record_codec.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

QString writeInput(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

// A block's bytes as a file holds them, so that floats compare bit for bit.
QByteArray blockBytes(kdm::SceneBlock block)
{
    kdm::RecordWriter writer;
    writer(block);
    return writer.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static kdm::EquipmentTables tables = [] {
        kdm::EquipmentTables t;
        kdm::SetProjectorTable(t.ProjectorTable);
        kdm::InitMachineTypeTable(t.MachineTypeTable);
        return t;
    }();

    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = writeInput(dir, "input.q4t", input);

    kdm::ImageStore store;
    const bool scratch = size > 0 && (data[0] & 1);
    if (kdm::LoadParameterFile(store, kdm::CodeTables{tables, "1.30"}, scratch, path))
        return 0;

    if (kdm::FirstFileValueOutOfRange(store.Image))
        std::abort();

    const int scene = data[size / 2] % 22 - 1;
    kdm::FileScratchRecords sceneScratch;
    (void)kdm::LoadSceneFromFile(sceneScratch, path, scene);
    // Any scene of a file that loads is taken as it stands.
    const auto block = static_cast<std::size_t>(std::clamp(scene + 1, 0, kdm::SceneBlockCount - 1));
    if (kdm::LoadSceneFromWholeFile(sceneScratch, path, scene)
        || blockBytes(sceneScratch.SceneBlock) != blockBytes(store.Image.SceneMemory[block]))
        std::abort();

    const QByteArray first = kdm::SerializeParameterFile(store.Image);
    kdm::ImageStore again;
    if (kdm::LoadParameterFile(again, kdm::CodeTables{tables, "1.30"}, false, writeInput(dir, "again.q4t", first)))
        std::abort();
    if (kdm::SerializeParameterFile(again.Image) != first)
        std::abort();
    return 0;
}
