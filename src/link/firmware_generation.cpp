/*
 * Turns the device's version text into a number and the number into one of three transfer
 * routines; SyncWholeImage runs the whole chain and leaves the caller's text trimmed.
 */
#include "link/firmware_generation.h"

#include "model/firmware_gates.h"
#include "model/version_value.h"

#include <algorithm>

namespace kdm {

double TrimDeviceVersion(NameText& version)
{
    const auto isBlank = [](std::uint8_t c) { return c == ' '; };
    const auto first = std::ranges::find_if_not(version, isBlank);
    // base() points one past the last character that is not blank. In an all-blank text, first is
    // the end and last the beginning, so nothing is copied below.
    const auto last = std::ranges::find_if_not(version.rbegin(), version.rend(), isBlank).base();
    NameText trimmed;
    trimmed.fill(' ');
    if (first < last)
        std::copy(first, last, trimmed.begin());
    version = trimmed;
    return VersionValue(QByteArrayView(version.data(), version.size()));
}

FirmwareGeneration GenerationOf(double version)
{
    // Each limit belongs to the newer generation: a version equal to UserDefineFirmware gives
    // From11.
    if (version < UserDefineFirmware)
        return FirmwareGeneration::Before11;
    if (version < AutoMixFirmware)
        return FirmwareGeneration::From11;
    return FirmwareGeneration::From12;
}

void SyncWholeImage(BulkTransfers& transfers, NameText& deviceVersion, Integer op)
{
    switch (GenerationOf(TrimDeviceVersion(deviceVersion))) {
    case FirmwareGeneration::Before11:
        transfers.SyncDevice10(op, 0);
        break;
    case FirmwareGeneration::From11:
        transfers.SyncDevice11(op, 0);
        break;
    case FirmwareGeneration::From12:
        transfers.SyncDevice12(op, 0);
        break;
    }
}

} // namespace kdm
