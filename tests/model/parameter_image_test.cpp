/*
 * Checks how a fader group orders its members, how the parameter image and the device shadow are
 * copied into each other, and which words the automix starts with. InitShadowFromImage fills the
 * shadow from the image and CopyShadowToImage goes the other way, and both leave some fields out.
 * The tests give source and destination different values in those fields, so a field copied by
 * mistake shows as clearly as one that was missed.
 */
#include "model/parameter_image.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(ParameterImage, FaderGroupMembersKeepTheFirstIndexFastest)
{
    FaderGroup group;
    // Member(a, b) lies at element a + 2 * b of the sixteen: (0, 0) is element 0, (0, 7) is 14 and
    // (1, 2) is 0x5, that is 1 + 4.
    group.Member(0, 0) = True;
    group.Member(0, 7) = True;
    group.Member(1, 2) = True;
    for (int i = 0; i < 16; ++i) {
        const bool expected = i == 0 || i == 14 || i == 5;
        EXPECT_EQ(isTrue(group.MemberStore[i]), expected) << "element " << i;
    }
}

TEST(ParameterImage, ShadowSetUpCopiesWhatAReadBackTakesFromTheShadow)
{
    ParameterImage image;
    image.InputBlock.Channel[3].Fader = -12;
    image.RoutingMatrix[9].On[15] = True;
    image.OutputBlock.Speaker[1].Att = 99;
    image.GroupTable[7].Level = 4.5f;
    image.AmxRecord.AutoMixOn = True;
    image.RemoteSetup.Projector.Code = 5;
    image.RemoteSetup.Machine.Port[1].Type = 1;
    image.SceneHeader.PowerOnSetting = 2;
    image.SceneHeader.InfoText[0] = 'I';
    image.SceneHeader.SceneTable[2].Name[0] = 'S';
    image.AutoMixData = AutoMixDefaults;
    image.defPJ_Format.Bps = '1';
    image.UserCommands[0][0] = 'A';

    DeviceShadowRecords shadow;
    InitShadowFromImage(image, shadow);

    EXPECT_EQ(shadow.InputBlock, image.InputBlock);
    EXPECT_EQ(shadow.RoutingMatrix, image.RoutingMatrix);
    EXPECT_EQ(shadow.OutputBlock, image.OutputBlock);
    EXPECT_EQ(shadow.GroupTable, image.GroupTable);
    EXPECT_EQ(shadow.AmxRecord, image.AmxRecord);
    // Of the device's projector model nothing is known; the image's is what
    // the program knows before it reads the device's.
    EXPECT_EQ(shadow.RemoteSetup, image.RemoteSetup);
    EXPECT_FALSE(shadow.ProjectorCodeKnown);
    EXPECT_EQ(shadow.SceneHeader.PowerOnSetting, 2);
    EXPECT_EQ(shadow.SceneHeader.InfoText, image.SceneHeader.InfoText);
    // The image names scene 2 but the shadow's table must stay at its defaults, although the
    // header's other two fields checked above are copied.
    EXPECT_EQ(shadow.SceneHeader.SceneTable, SceneHeader{}.SceneTable);
    // Zero where a read back keeps the editor's.
    EXPECT_EQ(shadow.AutoMixData, AutoMixWords{});
    EXPECT_EQ(shadow.defPJ_Format, defPJ_Format{});
    EXPECT_EQ(shadow.UserCommands, UserCommandTexts{});
}

TEST(ParameterImage, CopyShadowToImageKeepsTheEditorsSceneTable)
{
    ParameterImage image;
    image.SceneHeader.CurrentScene = 7;
    image.SceneHeader.SceneTable[4].Name[0] = 'S';
    image.SceneHeader.SceneRecall = {'1', '2', '3', '4'};

    DeviceShadowRecords shadow;
    // Shadow and image disagree here, so the result tells which side won. The scene header cannot
    // be copied as a whole: current scene, scene table and recall bytes stay the image's, while
    // information text and power-on setting come from the shadow.
    shadow.SceneHeader.CurrentScene = 2;
    shadow.SceneHeader.SceneTable[4].Name[0] = 'X';
    shadow.SceneHeader.SceneRecall = {'9', '9', '9', '9'};
    shadow.SceneHeader.InfoText[0] = 'I';
    shadow.SceneHeader.PowerOnSetting = 1;
    shadow.InputBlock.Line4Select = 3;
    shadow.AutoMixData = AutoMixDefaults;
    shadow.RemoteSetup.OutPort[2].OnOff = True;

    CopyShadowToImage(shadow, image);

    EXPECT_EQ(image.SceneHeader.CurrentScene, 7);
    EXPECT_EQ(image.SceneHeader.SceneTable[4].Name[0], 'S');
    EXPECT_EQ(image.SceneHeader.SceneRecall[0], '1');
    EXPECT_EQ(image.SceneHeader.InfoText[0], 'I');
    EXPECT_EQ(image.SceneHeader.PowerOnSetting, 1);
    EXPECT_EQ(image.InputBlock.Line4Select, 3);
    EXPECT_EQ(image.AutoMixData, AutoMixDefaults);
    EXPECT_TRUE(isTrue(image.RemoteSetup.OutPort[2].OnOff));
}

TEST(ParameterImage, AutoMixDefaultsAreTheDocumentedWords)
{
    ParameterImage image;
    SetAutoMixDefaults(image);
    const AutoMixWords expected{89, 53, 61, 65, 62, 71, 69, 102, 52, 65, 64, 127, 127, 79};
    EXPECT_EQ(image.AutoMixData, expected);
}

} // namespace
} // namespace kdm
