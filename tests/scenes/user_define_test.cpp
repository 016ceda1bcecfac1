#include "scenes/user_define.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(InitUserDefine, PutsTheDefaultSetIntoTheImage)
{
    ParameterImage image;
    image.defPJ_Format.Bps = '2';
    image.UserCommands[11][0] = 'F';

    InitUserDefine(image);

    NameText blanks8;
    blanks8.fill(' ');
    EXPECT_EQ(image.defPJ_Format.Index, blanks8);
    EXPECT_EQ(image.defPJ_Format.Bps, '0');
    EXPECT_EQ(image.defPJ_Format.Parity, '0');
    const std::array<Integer, 4> waits{'5', '9', '0', '8'};
    EXPECT_EQ(image.defPJ_Format.Time, waits);
    CommandText48 blanks48;
    blanks48.fill(' ');
    for (const CommandText48& command : image.UserCommands)
        EXPECT_EQ(command, blanks48);
}

} // namespace
} // namespace kdm
