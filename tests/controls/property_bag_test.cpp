/*
 * Checks the keyed store that controls save their settings in. Write takes a key, a value and that
 * key's default, and keeps an entry only where the two differ. Read therefore needs the default
 * again, and hands it back for a key that isn't there. Key order and value types are kept as well.
 */
#include "controls/property_bag.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kdm {
namespace {

TEST(PropertyBag, KeepsKeysInTheOrderWrittenAndRewritesInPlace)
{
    PropertyBag bag;
    bag.Write<std::int32_t>(QStringLiteral("B"), 2, 0);
    bag.Write<std::int32_t>(QStringLiteral("A"), 1, 0);
    bag.Write<std::int32_t>(QStringLiteral("C"), 3, 0);
    // The second write of B replaces 2 by 20 but keeps B's first place, so saved settings don't
    // change order when a value does.
    bag.Write<std::int32_t>(QStringLiteral("B"), 20, 0);

    EXPECT_EQ(bag.Keys(), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(bag.Read<std::int32_t>(QStringLiteral("B"), 0), 20);
}

TEST(PropertyBag, AValueEqualToItsDefaultIsNotStored)
{
    PropertyBag bag;
    bag.Write<std::int16_t>(QStringLiteral("Value"), 0, 0);
    bag.Write<bool>(QStringLiteral("Enabled"), false, false);
    EXPECT_TRUE(bag.Keys().isEmpty());

    // A default written over a stored value leaves the default to be read.
    bag.Write<std::int16_t>(QStringLiteral("Value"), 7, 0);
    // Must remove the stored 7 and not merely skip the write, or the old value would come back on
    // the next read.
    bag.Write<std::int16_t>(QStringLiteral("Value"), 0, 0);
    EXPECT_TRUE(bag.Keys().isEmpty());
    // Reading with 5, not the 0 used for writing, shows that the result comes from the caller and
    // not from a stored zero.
    EXPECT_EQ(bag.Read<std::int16_t>(QStringLiteral("Value"), 5), 5);
}

TEST(PropertyBag, AKeyNotStoredReadsItsDefault)
{
    PropertyBag bag;
    bag.Write<float>(QStringLiteral("Level"), -99.0f, 0.0f);
    EXPECT_EQ(bag.Read<float>(QStringLiteral("Level"), 0.0f), -99.0f);
    EXPECT_EQ(bag.Read<float>(QStringLiteral("Other"), 1.5f), 1.5f);
    EXPECT_FALSE(bag.ReadProperty(QStringLiteral("Other"), QVariant()).isValid());
}

TEST(PropertyBag, ValuesKeepTheirTypes)
{
    PropertyBag bag;
    bag.Write<std::int32_t>(QStringLiteral("Long"), 0xFF, 0);
    bag.Write<std::int16_t>(QStringLiteral("Integer"), -1, 0);
    bag.Write<bool>(QStringLiteral("Boolean"), true, false);
    bag.Write<float>(QStringLiteral("Single"), 0.5f, 0.0f);

    // Compares the type held in the QVariant, because a 16-bit and a 32-bit integer can hold equal
    // numbers and a check of the value alone would miss a change of type.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Long"), {}).metaType(), QMetaType::fromType<std::int32_t>());
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Integer"), {}).metaType(), QMetaType::fromType<std::int16_t>());
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Boolean"), {}).metaType(), QMetaType::fromType<bool>());
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Single"), {}).metaType(), QMetaType::fromType<float>());
}

} // namespace
} // namespace kdm
