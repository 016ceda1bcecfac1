#include "screens/output_delay.h"

#include "app/text_checks.h"
#include "model/value_codes.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(OutputDelayGrid, TheThreeListsReadAsTheDeviceShowsThem)
{
    const QStringList ms = DelayGrid(DelayMs);
    const QStringList metres = DelayGrid(DelayMetres);
    const QStringList feet = DelayGrid(DelayFeet);
    ASSERT_EQ(ms.size(), DelayStepCount);
    ASSERT_EQ(metres.size(), DelayStepCount);
    ASSERT_EQ(feet.size(), DelayStepCount);
    EXPECT_EQ(ms.mid(0, 4), (QStringList{"150.8", "147.9", "145", "142.1"}));
    EXPECT_EQ(ms.mid(49), (QStringList{"8.7", "5.8", "2.9", "0"}));
    EXPECT_EQ(metres.mid(0, 2), (QStringList{"52", "51"}));
    EXPECT_EQ(metres.last(), QStringLiteral("0"));
    EXPECT_EQ(feet.mid(0, 4), (QStringList{"173.3", "170", "166.7", "163.3"}));
    EXPECT_EQ(feet.mid(49), (QStringList{"10", "6.7", "3.3", "0"}));
}

// What a box shows is formatted from the Single the image keeps: every step
// reads back as its list text, in every unit.
TEST(OutputDelayGrid, EveryStoredStepIsShownAsItsListText)
{
    for (int k = 0; k < DelayStepCount; ++k) {
        const auto step = DelayStep(k);
        for (Integer unit : {DelayMs, DelayMetres, DelayFeet})
            EXPECT_EQ(DelayText(unit, step[static_cast<std::size_t>(unit)]),
                      DelayGrid(unit)[k] + DelayUnitText(unit))
                << "step " << k << " unit " << unit;
    }
    EXPECT_EQ(SingleText(98.6F), QStringLiteral("98.6"));
}

// A step the screen sets holds the same Singles as the device's delay code of
// that step decodes to, so the file takes it back and the device is sent it.
TEST(OutputDelayGrid, EveryStepIsTheOneTheDeviceReports)
{
    for (int k = 0; k < DelayStepCount; ++k) {
        const int code = DelayStepCount - 1 - k; // the grid runs longest first
        std::array<Single, 3> reported{};
        for (Integer unit : {DelayMs, DelayMetres, DelayFeet})
            DelayCodec::Decode(unit, static_cast<std::uint8_t>('0' + code), reported);
        EXPECT_EQ(DelayStep(k), reported) << "step " << k;
        for (Integer unit : {DelayMs, DelayMetres, DelayFeet})
            EXPECT_EQ(DelayCodec::Encode(unit, DelayStep(k)), '0' + code) << "step " << k << " unit " << unit;
    }
}

TEST(OutputDelayGrid, AStepMovesFromTheStepAtOrBelowTheDelay)
{
    EXPECT_EQ(DelayStepAtOrBelow(DelayMs, 100.0F), 34); // 98.6, entry 18 of the grid
    EXPECT_EQ(DelayStepMoved(DelayMs, 98.6F, true), 17);
    EXPECT_EQ(DelayStepMoved(DelayMs, 100.0F, false), 19);
    EXPECT_EQ(DelayStepMoved(DelayMs, 150.8F, true), 0);
    EXPECT_EQ(DelayStepMoved(DelayFeet, 0.0F, false), DelayStepCount - 1);
    EXPECT_EQ(DelayStepMoved(DelayMetres, -4.0F, false), DelayStepCount - 1);
}

} // namespace
} // namespace kdm
