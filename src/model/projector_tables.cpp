/*
 * Fills the projector and machine type tables with their fixed rows and resolves codes against
 * them. A lookup decodes the code, compares it with the rows before the last, and on a miss
 * overwrites the last row; the caller gets the decoded code either way. The tables belong to the
 * caller and must be filled before the first lookup, or the known codes would be taken for unknown
 * ones.
 */
#include "model/projector_tables.h"

#include <algorithm>

namespace kdm {

void SetProjectorTable(ProjectorTableRows& table)
{
    table = {{
        {QStringLiteral("RJP-M12/10"), 0, 1, 0, "1.00"},
        {QStringLiteral("RJP-N24/N22"), 0, 0, 8, "1.20"},
        {QStringLiteral("RJP-N18/17/13"), 0, 0, 1, "1.00"},
        {QStringLiteral("RJP-N06"), 0, 0, 7, "1.20"},
        {QStringLiteral("RDM-62T4"), 0, 0, 9, "1.20"},
        {QStringLiteral("RDM-37K3/37K2"), 0, 0, 2, "1.00"},
        {QStringLiteral("RJP-N08"), 1, 1, 3, "1.00"},
        {QStringLiteral("RJP-N04/G04"), 1, 0, 4, "1.00"},
        {QStringLiteral("RJP-H03/H02"), 1, 0, 5, "1.00"},
        {QStringLiteral("OLVAN QJ-TR27/20"), 0, 0, 6, "1.00"},
        {QStringLiteral("USER DEFINE"), 0, 1, UserDefineProtocol, "1.10"},
        {QStringLiteral("Unknown"), 0, 0, -1, "1.00"},
    }};
}

void InitMachineTypeTable(MachineTypeTableRows& table)
{
    table = {{
        {QStringLiteral("NONE"), 0, "1.00"},
        {QStringLiteral("DVD"), 1, "1.00"},
        {QStringLiteral("VTR1(Beta)"), 2, "1.00"},
        {QStringLiteral("VTR2(8mm)"), 3, "1.00"},
        {QStringLiteral("VTR3(VHS)"), 4, "1.00"},
        {QStringLiteral("VTR4(DV)"), 5, "1.00"},
        {QStringLiteral("MD"), 6, "1.00"},
        {QStringLiteral("CD"), 7, "1.00"},
        {QStringLiteral("CD-R"), 8, "1.00"},
        {QStringLiteral("Blu-Ray Disk"), 9, "1.30"},
        {QStringLiteral("VTR(Inst.)"), 10, "1.30"},
        {QStringLiteral("Cassete Deck"), 11, "1.30"},
        {QStringLiteral("Unknown"), 74, "9.99"},
    }};
}

namespace {

// The character '3' gives 3, and characters beyond '9' count on: 'z' (122) gives 74, the
// user-defined protocol.
Integer decodeCode(Integer isNumber, Integer code)
{
    return static_cast<Integer>(isNumber > 0 ? code : code - '0');
}

// The last row is never compared: it only holds what no fixed row knows.
template <typename Rows>
bool knownInFixedRows(const Rows& table, Integer code)
{
    return std::any_of(table.begin(), table.end() - 1, [code](const auto& row) { return row.Code == code; });
}

} // namespace

Integer GetProjectorCode(ProjectorTableRows& table, Integer isNumber, Integer code, Integer currentInterface)
{
    const Integer c = decodeCode(isNumber, code);
    if (!knownInFixedRows(table, c)) {
        // The row keeps its name and holds one code at a time: a second unknown code replaces the
        // first.
        table[ProjectorUnknownRow].Code = c;
        table[ProjectorUnknownRow].Interface = currentInterface;
    }
    return c;
}

Integer FindMachineType(MachineTypeTableRows& table, Integer isNumber, Integer code, const QByteArray& deviceVersion)
{
    const Integer c = decodeCode(isNumber, code);
    if (!knownInFixedRows(table, c)) {
        // Replacing MinVersion ends the row's unused mark. Code 74 comes here too, since the last
        // row is not compared.
        table[MachineTypeUnknownRow].Code = c;
        table[MachineTypeUnknownRow].MinVersion = deviceVersion;
    }
    return c;
}

} // namespace kdm
