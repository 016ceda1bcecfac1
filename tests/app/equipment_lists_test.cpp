/*
 * Checks which projector and machine type names SetComboList offers for a firmware version, on
 * line or off, and for a machine port. Every test starts from freshly filled equipment tables.
 * Looking up a code the tables do not know, through GetProjectorCode or FindMachineType, changes
 * those tables, and the next fill is expected to show it as an extra "Unknown" entry at the end.
 */
#include "app/option_lists.h"

#include "platform/string_list_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kdm {
namespace {

using Texts = std::vector<std::string>;

// The names that need no newer firmware, in the order of the full list, since the comparison is by
// position. Version 1.10 adds USER DEFINE at the end; 1.20 adds the three others, which stand
// further up in AllProjectors.
const Texts ProjectorsOf100{"RJP-M12/10",  "RJP-N18/17/13", "RDM-37K3/37K2",   "RJP-N08",
                            "RJP-N04/G04", "RJP-H03/H02",   "OLVAN QJ-TR27/20"};
const Texts AllProjectors{"RJP-M12/10",  "RJP-N24/N22", "RJP-N18/17/13",    "RJP-N06",    "RDM-62T4",
                          "RDM-37K3/37K2", "RJP-N08",   "RJP-N04/G04", "RJP-H03/H02", "OLVAN QJ-TR27/20",
                          "USER DEFINE"};
const Texts MachinesOf100{"NONE", "DVD", "VTR1(Beta)", "VTR2(8mm)", "VTR3(VHS)", "VTR4(DV)", "MD", "CD", "CD-R"};
const Texts AllMachines{"NONE", "DVD", "VTR1(Beta)", "VTR2(8mm)",    "VTR3(VHS)",  "VTR4(DV)",
                        "MD",   "CD",  "CD-R",       "Blu-Ray Disk", "VTR(Inst.)", "Cassete Deck"};

Texts operator+(Texts a, const Texts& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class EquipmentLists : public ::testing::Test {
protected:
    EquipmentLists()
    {
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
    }

    // The context points at the fixture's own tables and machine ports instead of copying them, so
    // a test can change a port's type or store an unknown code and see the effect in its next
    // fill.
    OptionListContext context(const char* version, bool onLine, int machinePort = 0) const
    {
        return {&tables, QByteArray(version), onLine, &machine, machinePort};
    }

    Texts fill(const char* key, const OptionListContext& ctx)
    {
        StringListTarget list;
        // The stale entry would show up in the result if filling added to the list instead of
        // replacing its contents.
        list.Entries = {QStringLiteral("stale")};
        EXPECT_EQ(SetComboList(QString::fromLatin1(key), list, ctx), ListFilled) << key;
        return list.Texts();
    }

    EquipmentTables tables;
    MachineControl machine;
};

struct FirmwareCase {
    const char* Version;
    bool OnLine;
    Texts Projectors;
    Texts Machines;
};

void PrintTo(const FirmwareCase& c, std::ostream* os)
{
    *os << '"' << c.Version << '"' << (c.OnLine ? " on line" : " off line");
}

class FirmwareFilter : public EquipmentLists, public ::testing::WithParamInterface<FirmwareCase> {};

TEST_P(FirmwareFilter, OffersWhatTheFirmwareSupports)
{
    const FirmwareCase& c = GetParam();
    EXPECT_EQ(fill("PROJECTOR", context(c.Version, c.OnLine)), c.Projectors);
    EXPECT_EQ(fill("MACHINE TYPE", context(c.Version, c.OnLine)), c.Machines);
}

// Versions count as numbers, not as text: "1.1" gives the same lists as "1.10", "1.04" stays below
// 1.10, and the blanks around " 1.20   " do not matter. "V1.30" is not a number, so on line it
// gives empty lists, though these still count as filled.
INSTANTIATE_TEST_SUITE_P(
    Versions, FirmwareFilter,
    ::testing::Values(
        // Off line a file may be meant for any device.
        FirmwareCase{"", false, AllProjectors, AllMachines},
        FirmwareCase{"1.00", false, AllProjectors, AllMachines},
        FirmwareCase{"1.00", true, ProjectorsOf100, MachinesOf100},
        FirmwareCase{"1.04", true, ProjectorsOf100, MachinesOf100},
        FirmwareCase{"1.10", true, ProjectorsOf100 + Texts{"USER DEFINE"}, MachinesOf100},
        FirmwareCase{"1.1", true, ProjectorsOf100 + Texts{"USER DEFINE"}, MachinesOf100},
        FirmwareCase{"1.2", true, AllProjectors, MachinesOf100},
        FirmwareCase{" 1.20   ", true, AllProjectors, MachinesOf100},
        FirmwareCase{"1.30", true, AllProjectors, AllMachines},
        // No usable version on line offers only what needs none.
        FirmwareCase{"", true, Texts{}, Texts{}},
        FirmwareCase{"V1.30", true, Texts{}, Texts{}}));

TEST_F(EquipmentLists, UnknownProjectorAppearsOnceACodeComesIn)
{
    EXPECT_EQ(GetProjectorCode(tables.ProjectorTable, 1, 74, 0), 74);
    EXPECT_EQ(fill("PROJECTOR", context("1.00", false)), AllProjectors) << "74 is USER DEFINE, not unknown";

    // The colon follows '9' in ASCII, so counted from '0' it stands for 10, a code the table does
    // not know.
    EXPECT_EQ(GetProjectorCode(tables.ProjectorTable, 0, ':', 1), 10);
    EXPECT_EQ(fill("PROJECTOR", context("1.00", false)), AllProjectors + Texts{"Unknown"});
    // The code came from this device: it stays selectable whatever the firmware.
    EXPECT_EQ(fill("PROJECTOR", context("1.00", true)), ProjectorsOf100 + Texts{"Unknown"});
}

TEST_F(EquipmentLists, UnknownMachineTypeAppearsOnlyForThePortHoldingIt)
{
    constexpr int Line4C = 3;
    machine.Port[Line4C].Type = FindMachineType(tables.MachineTypeTable, 1, 20, QByteArray("1.30    "));

    for (int port = 0; port < MachinePortCount; ++port) {
        const Texts expected = port == Line4C ? AllMachines + Texts{"Unknown"} : AllMachines;
        EXPECT_EQ(fill("MACHINE TYPE", context("1.30", true, port)), expected) << "port " << port;
    }
    // Port 6 gets code 20 without another lookup. The row stored above is still in the tables, so
    // the matching type alone brings in the extra entry.
    machine.Port[6].Type = 20;
    EXPECT_EQ(fill("MACHINE TYPE", context("1.30", true, 6)), AllMachines + Texts{"Unknown"});
}

TEST_F(EquipmentLists, UnusedUnknownMachineRowIsNeverOffered)
{
    // The unused row carries code 74 as a placeholder; a port holding 74 must
    // not see it until a real unknown 74 has been stored.
    machine.Port[0].Type = 74;
    EXPECT_EQ(fill("MACHINE TYPE", context("1.30", false, 0)), AllMachines);

    // The result is not needed, as port 0 already holds 74; the call matters because it stores 74
    // as a real unknown code.
    FindMachineType(tables.MachineTypeTable, 1, 74, QByteArray("1.30"));
    EXPECT_EQ(fill("MACHINE TYPE", context("1.30", false, 0)), AllMachines + Texts{"Unknown"});
}

TEST_F(EquipmentLists, MissingDeviceInputsLeaveTheListAlone)
{
    // Ports run from 0 to MachinePortCount - 1, so the last two rows lie just outside either end.
    // Each row must report ListNotFilled and leave the existing entry in place.
    const std::pair<const char*, OptionListContext> cases[] = {
        {"PROJECTOR", OptionListContext{}},
        {"MACHINE TYPE", OptionListContext{}},
        {"MACHINE TYPE", OptionListContext{&tables, "1.30", true, nullptr, 0}},
        {"MACHINE TYPE", context("1.30", true, -1)},
        {"MACHINE TYPE", context("1.30", true, MachinePortCount)},
    };
    for (const auto& [key, ctx] : cases) {
        StringListTarget list;
        list.Entries = {QStringLiteral("kept")};
        EXPECT_EQ(SetComboList(QString::fromLatin1(key), list, ctx), ListNotFilled)
            << key << " port " << ctx.MachinePort;
        EXPECT_EQ(list.Texts(), Texts{"kept"});
    }
}

} // namespace
} // namespace kdm
