/*
 * Holds the table of commands the simulated device knows and looks codes up in it. The table is
 * built on first use from texts of codes that share a length, a selector and a lowest firmware. It
 * is not changed afterwards, so the pointers handed out stay valid while the program runs.
 */
#include "devicesim/command_catalogue.h"

#include <algorithm>

namespace kdm::devicesim {

namespace {

// Codes of a family are cut four letters at a time from one text.
void addFamily(std::vector<CommandSpec>& table, const char* codes, int length, SelectorKind selector,
               int replyLength = 0, int minFirmware = 100)
{
    const QByteArray text(codes);
    // "CIM1CIM2" gives CIM1 and CIM2; a rest shorter than four letters is dropped.
    for (qsizetype at = 0; at + 4 <= text.size(); at += 4)
        table.push_back({text.mid(at, 4), length, selector, replyLength, minFirmware});
}

std::vector<CommandSpec> buildCatalogue()
{
    using S = SelectorKind;
    std::vector<CommandSpec> t;
    // Writes: the device answers 'A' CR.
    addFamily(t, "CIM1CIM2CIM3CIM4CIM5CIM6", 45, S::Memory);
    // Lengths count code, selector and data: CIL3 is 4 + 1 + 18, and its read RIL3 returns the
    // same 18 bytes.
    addFamily(t, "CIL3", 23, S::Memory);
    addFamily(t, "CIL4", 68, S::Memory);
    addFamily(t, "CAMX", 9, S::None);
    addFamily(t, "CRL1CRL2CRL3CRL4CRL5CRL6CRL7CRL8CRR1CRR2", 24, S::Memory);
    addFamily(t, "COL1COL2", 51, S::Memory);
    addFamily(t, "COL3COL4COL5COL6COL7COL8", 30, S::Memory);
    addFamily(t, "COR1COR2", 14, S::Memory);
    addFamily(t, "COSP", 26, S::Memory);
    addFamily(t, "CPIO", 48, S::None);
    addFamily(t, "CSIO", 28, S::None);
    addFamily(t, "CGFACGFBCGF1CGF2CGF3CGF4CGF5CGF6", 17, S::Memory);
    addFamily(t, "CINF", 133, S::None);
    addFamily(t, "CRCL", 5, S::Scene);
    // Ten data bytes: RSCI returns the first eight, the name, and RSTR gathers the last two of
    // each scene.
    addFamily(t, "CSTR", 15, S::Scene);
    addFamily(t, "CFRSCLCKCPONCPOFCSEL", 5, S::None);
    addFamily(t, "CRCSCMUT", 6, S::None);
    addFamily(t, "CMTS", 12, S::Memory);
    addFamily(t, "CRSA", 8, S::None);
    addFamily(t, "CRST", 4, S::None);
    // The 0 is the reply length, as for each write; 110 is firmware 1.10.
    addFamily(t, "CUDF", 18, S::None, 0, 110);
    addFamily(t, "CUONCUSTCUV1CUV2CUS1CUS2CUR1CUR2CUC1CUC2CUL1CUL2", 52, S::None, 0, 110);
    addFamily(t, "CUTS", 5, S::None, 0, 110);
    addFamily(t, "CAMP", 18, S::None, 0, 120);
    // Reads: 'A', the reply data, CR.
    addFamily(t, "RAST", 4, S::None, 74);
    addFamily(t, "RIM1RIM2RIM3RIM4RIM5RIM6", 5, S::Memory, 40);
    addFamily(t, "RIL3", 5, S::Memory, 18);
    addFamily(t, "RIL4", 5, S::Memory, 63);
    addFamily(t, "RAMX", 4, S::None, 5);
    addFamily(t, "RRL1RRL2RRL3RRL4RRL5RRL6RRL7RRL8RRR1RRR2", 5, S::Memory, 19);
    addFamily(t, "ROL1ROL2", 5, S::Memory, 46);
    addFamily(t, "ROL3ROL4ROL5ROL6ROL7ROL8", 5, S::Memory, 25);
    addFamily(t, "ROR1ROR2", 5, S::Memory, 9);
    addFamily(t, "ROSP", 5, S::Memory, 21);
    addFamily(t, "RPIO", 4, S::None, 44);
    addFamily(t, "RSIO", 4, S::None, 24);
    addFamily(t, "RGFARGFBRGF1RGF2RGF3RGF4RGF5RGF6", 5, S::Memory, 12);
    addFamily(t, "RINF", 4, S::None, 129);
    // Two bytes from each of the twenty scenes.
    addFamily(t, "RSTR", 4, S::None, 40);
    addFamily(t, "RSCI", 5, S::Scene, 8);
    addFamily(t, "RRSA", 4, S::None, 4);
    addFamily(t, "RVER", 4, S::None, 8);
    addFamily(t, "RMTS", 5, S::Memory, 7);
    // One byte more than CUDF writes, because the device appends the highest protocol code it
    // knows.
    addFamily(t, "RUDF", 4, S::None, 15, 110);
    addFamily(t, "RUONRUSTRUV1RUV2RUS1RUS2RUR1RUR2RUC1RUC2RUL1RUL2", 4, S::None, 48, 110);
    addFamily(t, "RAMP", 4, S::None, 14, 120);
    addFamily(t, "RCSB", 4, S::None, 1, 130);
    for (CommandSpec& c : t) {
        // Codes have four letters and spaces part the list, so only a whole code can match. A
        // write missing from this list is handled as a stored block, and Device::applyWrite
        // returns before it reaches the branches for live state.
        if (QByteArray("CRCL CLCK CPON CPOF CSEL CMUT CRST").contains(c.code))
            c.keepsBlock = false;
    }
    return t;
}

} // namespace

const std::vector<CommandSpec>& commandCatalogue()
{
    static const std::vector<CommandSpec> table = buildCatalogue();
    return table;
}

const CommandSpec* findCommand(QByteArrayView code)
{
    const auto& table = commandCatalogue();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const CommandSpec& c) { return c.code == code; });
    return it == table.end() ? nullptr : &*it;
}

const CommandSpec* findWrite(QByteArrayView stem)
{
    if (stem.size() != 3)
        return nullptr;
    // A stem that is only read gives nullptr: AST would need a CAST, which the table does not
    // have.
    return findCommand(QByteArray("C") + stem.toByteArray());
}

} // namespace kdm::devicesim
