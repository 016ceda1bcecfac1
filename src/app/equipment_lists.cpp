/*
 * Walks each table in row order and collects the indices of the rows a list may offer, so an entry
 * of the result is a table row and not a position in the list shown. Ordinary rows are judged by
 * their minimum version, while the rows named "USER DEFINE" and "Unknown" have tests of their own.
 */
#include "app/equipment_lists.h"

#include "model/firmware_gates.h"
#include "model/version_value.h"

namespace kdm {

namespace {

bool supported(const QByteArray& minVersion, QByteArrayView deviceVersion, bool onLine)
{
    // Off line the short circuit skips the comparison, so deviceVersion is not looked at then.
    return !onLine || VersionValue(deviceVersion) >= VersionValue(minVersion);
}

} // namespace

std::vector<int> OfferedProjectorRows(const ProjectorTableRows& table, QByteArrayView deviceVersion, bool onLine)
{
    std::vector<int> rows;
    for (int row = 0; row < ProjectorRowCount; ++row) {
        const ProjectorInfo& info = table[static_cast<std::size_t>(row)];
        bool offered;
        if (info.Name == u"USER DEFINE")
            offered = !onLine || VersionValue(deviceVersion) >= UserDefineFirmware;
        else if (info.Name == u"Unknown")
            offered = info.Code != -1; // -1: no unknown code has come in
        else
            offered = supported(info.MinVersion, deviceVersion, onLine);
        if (offered)
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> OfferedMachineTypeRows(const MachineTypeTableRows& table, QByteArrayView deviceVersion, bool onLine,
                                        Integer portType)
{
    std::vector<int> rows;
    for (int row = 0; row < MachineTypeRowCount; ++row) {
        const MachineTypeInfo& info = table[static_cast<std::size_t>(row)];
        bool offered;
        // onLine plays no part here: a row holding code 7 is offered to a port of type 7 and to no
        // other, connected or not.
        if (info.Name == u"Unknown") // "9.99": no unknown code has come in
            offered = info.MinVersion.trimmed() != "9.99" && info.Code == portType;
        else
            offered = supported(info.MinVersion, deviceVersion, onLine);
        if (offered)
            rows.push_back(row);
    }
    return rows;
}

} // namespace kdm
