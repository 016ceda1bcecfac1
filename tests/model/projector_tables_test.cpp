/*
 * Checks the projector and machine type tables and the lookup of a code that a device reports. A
 * code found in a table is returned and leaves the table as it was. An unknown one is returned
 * too, but is also written into the table's last row, so a lookup can change the table it
 * searches. The fixture therefore fills both tables again before each test.
 */
#include "model/projector_tables.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

class ProjectorTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
    }
    EquipmentTables tables;
};

TEST_F(ProjectorTablesTest, RowsAreInListOrderWithTheirCodes)
{
    // The codes do not follow the row numbers, so a row must be found by its code. The last row
    // starts at -1, which marks it as holding no unknown projector yet.
    const Integer projectorCodes[] = {0, 8, 1, 7, 9, 2, 3, 4, 5, 6, 74, -1};
    for (int row = 0; row < ProjectorRowCount; ++row)
        EXPECT_EQ(tables.ProjectorTable[row].Code, projectorCodes[row]) << row;
    EXPECT_EQ(tables.ProjectorTable[10].Name, QStringLiteral("USER DEFINE"));
    EXPECT_EQ(tables.MachineTypeTable[11].Name, QStringLiteral("Cassete Deck"));
    EXPECT_EQ(tables.MachineTypeTable[12].Code, 74);
    EXPECT_EQ(tables.MachineTypeTable[12].MinVersion, QByteArray("9.99"));
}

TEST_F(ProjectorTablesTest, KnownProjectorCodeLeavesTheUnknownRowAlone)
{
    EXPECT_EQ(GetProjectorCode(tables.ProjectorTable, 1, 74, 1), 74);
    // With 0 as the second argument the code arrives as a character and '0' is taken off, so '5'
    // (53) gives 5; with 1, as above, it is taken as it stands.
    EXPECT_EQ(GetProjectorCode(tables.ProjectorTable, 0, '5', 1), 5);
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Code, -1);
}

TEST_F(ProjectorTablesTest, UnknownProjectorCodeEntersTheLastRowWithTheInterface)
{
    EXPECT_EQ(GetProjectorCode(tables.ProjectorTable, 1, 12, 1), 12);
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Code, 12);
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Interface, 1);
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Name, QStringLiteral("Unknown"));

    // A reply digit ':' is code 10; the second unknown code replaces the first.
    EXPECT_EQ(GetProjectorCode(tables.ProjectorTable, 0, ':', 0), 10);
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Code, 10);
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Interface, 0);
}

TEST_F(ProjectorTablesTest, UnknownMachineTypeEntersTheLastRowWithTheFirmwareText)
{
    EXPECT_EQ(FindMachineType(tables.MachineTypeTable, 1, 20, "1.20    "), 20);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].Code, 20);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].MinVersion, QByteArray("1.20    "));

    // The last row is never compared, so its own code 74 counts as unknown too.
    InitMachineTypeTable(tables.MachineTypeTable);
    // '0' + 74 is 122, which the character form turns back into 74.
    EXPECT_EQ(FindMachineType(tables.MachineTypeTable, 0, '0' + 74, "1.30"), 74);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].MinVersion, QByteArray("1.30"));

    InitMachineTypeTable(tables.MachineTypeTable);
    // Code 11 is in the table, so the last row keeps the version text it was set up with.
    EXPECT_EQ(FindMachineType(tables.MachineTypeTable, 1, 11, "1.30"), 11);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].MinVersion, QByteArray("9.99"));
}

} // namespace
} // namespace kdm
