#pragma once

// The parameter file (.q4t; also the start-up and factory files): the whole
// image as packed little-endian records, 21 scene blocks and version-gated tails.

#include "app/file_error.h"
#include "model/parameter_image.h"
#include "model/projector_tables.h"

#include <QString>

#include <optional>

namespace kdm {

inline constexpr char FormatVersionText[] = "1.30";

// The size of a file this program writes, for a recorded file name of nameLength bytes.
constexpr qsizetype ParameterFileSize(qsizetype nameLength) { return 108278 + nameLength; }

// What the projector and machine-type codes of a loaded file are checked against.
struct CodeTables {
    EquipmentTables& Tables;
    QByteArray DeviceVersion;
};

// Reads the whole file. Its SystemStatus goes to the file scratch when
// toScratch is set (so that the running state is kept), else to the working
// record; every other record goes to the working image. A file shorter than
// it declares is refused as one cut short, a longer one as no parameter file
// of this program, one holding a value out of range as damaged, naming the
// first such value; nothing changes unless the whole file was read and passed.
// A delay between two steps is taken as the step at or below it.
std::optional<FileError> LoadParameterFile(ImageStore& store, CodeTables codes, bool toScratch, const QString& path);

// Reads the header records into the file scratch and leaves the file's block
// scene + 1 (scene 0..19 for scene memories 1..20) in the scratch scene block.
// Only what those records need must be there: enough to preview a file.
std::optional<FileError> LoadSceneFromFile(FileScratchRecords& scratch, const QString& path, int scene);

// The same for taking the scene into the image (Open Scene, SCENE's CLEAR):
// a file of another size than it declares is refused as by LoadParameterFile,
// and so is a value out of range in the scene taken; its delays are taken to
// their steps as by LoadParameterFile.
std::optional<FileError> LoadSceneFromWholeFile(FileScratchRecords& scratch, const QString& path, int scene);

// Writes the whole image. What the device reported (port lamps, channel lamps,
// meters) is cleared and CurrentScene set to 1 in the image itself, but only
// once the file is safely written; a failed save leaves the image and the
// previous file as they were.
std::optional<FileError> SaveParameterFile(ParameterImage& image, const QString& path);

// The bytes SaveParameterFile writes, and the image as it stands after the save.
QByteArray SerializeParameterFile(ParameterImage& image);

// The image's records in the file's order, as they stand: nothing the device
// reported is cleared. A copy, as the record writer shares its walk with the
// reader.
QByteArray ParameterFileBytes(ParameterImage image);

} // namespace kdm
