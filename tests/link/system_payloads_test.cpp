// The remote, scene, system and user-defined commands.

#include "link/write_commands.h"
#include "support/sample_image.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

using test::Text;

TEST(RemotePortsCommand, FunctionAndSubOfEveryPortInOrder)
{
    ParameterImage image;
    // Each port travels as two characters, '0' + function and '0' + sub, so 6 and 12 become "6<".
    // The twelve inputs come first, then the ten outputs.
    image.RemoteSetup.InPort[0] = {True, False, 6, 12};  // State and OnOff never travel
    image.RemoteSetup.InPort[11] = {False, False, 9, 0};
    image.RemoteSetup.OutPort[0] = {False, True, 4, 12};
    image.RemoteSetup.OutPort[9] = {False, False, 5, 1};
    const QByteArray cmd = SetWriteCommand(image, WriteKind::RemotePorts, 0, 0);
    EXPECT_EQ(cmd, QByteArray("CPIO6<") + QByteArray("00").repeated(10) + QByteArray("90") + QByteArray("4<")
                       + QByteArray("00").repeated(8) + QByteArray("51"));
}

TEST(RemotePortsCommand, FunctionsAndSubsStayWithinWhatTheDeviceAdmits)
{
    ParameterImage image;
    // Function 14 is cut to 9, and its sub 3 becomes 0, giving "90". For the next port the
    // function 1 is fine and just the sub is cut, from 30 to 6, giving "16".
    image.RemoteSetup.InPort[0] = {False, False, 14, 3};  // no such function: the last one, PJ Power
    image.RemoteSetup.InPort[1] = {False, False, 1, 30};  // AV SEL has subs up to 6
    image.RemoteSetup.OutPort[0] = {False, False, -3, 2}; // NONE takes no sub
    const QByteArray cmd = SetWriteCommand(image, WriteKind::RemotePorts, 0, 0);
    EXPECT_EQ(cmd.mid(4, 4), QByteArray("9016"));
    // The outputs start at 28: four characters of code, then twelve inputs of two characters each.
    EXPECT_EQ(cmd.mid(28, 2), QByteArray("00"));
}

TEST(MachineProjectorCommand, InterfaceOptionAndInputTypes)
{
    ParameterImage image;
    ProjectorSetup& projector = image.RemoteSetup.Projector;
    // The projector code goes near the end as '0' + 74, 'z'. The input types are coded by place:
    // in the first three entries 0, 1, 2 become '0', '1', '4', while in the last three 0 and 1
    // become '2' and '3'.
    projector = {74, 1, True, {0, 1, 2, 0, 1, 0}};
    // Each of the seven ports sends '0' + type and then '@' + its second value, so {3, 1} becomes
    // "3A" and {11, 0} becomes ";@".
    image.RemoteSetup.Machine.Port[0] = {3, 1};
    image.RemoteSetup.Machine.Port[6] = {11, 0};
    // Entries 0 and 2 set bits 0 and 2, giving 'E' (0x45) at position 18. The 2 in the last entry
    // adds no bit.
    image.RemoteSetup.Machine.CtrlSOut = {1, 0, 1, 2}; // only exactly 1 counts as used
    const QByteArray cmd = SetWriteCommand(image, WriteKind::MachineProjector, 0, 0);
    EXPECT_EQ(cmd, QByteArray("CSIO3A0@0@0@0@0@;@EC014232z0"));
}

TEST(MachineProjectorCommand, InterfaceTwoSetsBitsZeroAndThree)
{
    ParameterImage image;
    image.RemoteSetup.Projector.Interface = 2;
    // Position 19 follows the port pairs and the control output byte. 'I' is 0x49, which is '@'
    // plus 1 plus 8.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::MachineProjector, 0, 0).at(19), 'I');
    image.RemoteSetup.Projector.Interface = 0;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::MachineProjector, 0, 0).at(19), '@');
}

// The unknown model has no code: any byte in its place would name another
// protocol on the device.
TEST(MachineProjectorCommand, UnknownProjectorBuildsNothing)
{
    ParameterImage image;
    image.RemoteSetup.Projector.Code = -1;
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::MachineProjector, 0, 0).isEmpty());
    // Code 74 is accepted above, so 75 is the first one past the upper end.
    image.RemoteSetup.Projector.Code = 75;
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::MachineProjector, 0, 0).isEmpty());
}

// A machine type goes as the device reported it, '0' + type, whether a table
// knows it or not, and whether or not its character is printable.
TEST(MachineProjectorCommand, MachineTypeGoesAsItIsHeld)
{
    ParameterImage image;
    for (const auto& [type, byte] : {std::pair{78, '~'}, std::pair{79, '\x7f'}, std::pair{207, '\xff'}}) {
        image.RemoteSetup.Machine.Port[4].Type = static_cast<Integer>(type);
        // Port 4 has its type at 4 + 2 * 4 = 12. The sum '0' + type must fit one byte, and 207 is
        // the last type that does: 48 + 207 = 255.
        EXPECT_EQ(SetWriteCommand(image, WriteKind::MachineProjector, 0, 0).at(12), byte) << type;
    }
}

TEST(ControlTestCommand, PressAndRelease)
{
    ParameterImage image;
    // The port goes as '0' + index + 1, so 2 is sent as '3'. The character after it is the
    // button's code, or '0' for a release, which is button -1.
    image.RemoteSetup.Machine.TestTarget = 2;
    image.RemoteSetup.Machine.TestButton = 0;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::ControlTest, 0, 2), QByteArray("CRCS38"));
    image.RemoteSetup.Machine.TestButton = -1;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::ControlTest, 0, 2), QByteArray("CRCS30"));
}

TEST(ControlTestCommand, EachButtonHasItsCharacter)
{
    EXPECT_EQ(ControlTestCode(-1), '0');
    // The codes follow no order, so they can't be computed from the button number.
    const char expected[] = "8735142";
    for (Integer button = 0; button <= 6; ++button)
        EXPECT_EQ(ControlTestCode(button), expected[button]) << "button " << button;
    // 0 stands for "no such button"; it differs from the character '0', which is the release.
    EXPECT_EQ(ControlTestCode(7), 0);
    EXPECT_EQ(ControlTestCode(-2), 0);
}

TEST(ControlTestCommand, UnknownButtonOrPortBuildsNothing)
{
    ParameterImage image;
    image.RemoteSetup.Machine.TestButton = 9;
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::ControlTest, 0, 0).isEmpty());
    image.RemoteSetup.Machine.TestButton = 1;
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::ControlTest, 0, 8).isEmpty());
    // The last valid port, with nothing but the port changed from the refused 8: index 7 is sent
    // as '8', and button 1 as '7'.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::ControlTest, 0, 7), QByteArray("CRCS87"));
}

TEST(OutputSwitchCommand, OnAndOffOfTheTenOutputs)
{
    const ParameterImage image;
    // On or off lies in the write kind, and the output is the last argument, sent as '0' + index +
    // 1. Index 9 therefore gives ':', and 10 gives no command.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::OutputOn, 0, 9), QByteArray("CPON:"));
    EXPECT_EQ(SetWriteCommand(image, WriteKind::OutputOff, 0, 2), QByteArray("CPOF3"));
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::OutputOn, 0, 10).isEmpty());
}

TEST(InfoTextCommand, PowerOnSettingThenTheWholeText)
{
    ParameterImage image;
    image.SceneHeader.PowerOnSetting = 2;
    image.SceneHeader.InfoText = Text<128>("Hall B");
    const QByteArray cmd = SetWriteCommand(image, WriteKind::InfoText, 0, 0);
    // The text is always filled up to its 128 places: 6 characters and 122 blanks.
    EXPECT_EQ(cmd, QByteArray("CINF2Hall B") + QByteArray(122, ' '));
    // A setting beyond the range is sent as 2, not refused.
    image.SceneHeader.PowerOnSetting = 5;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::InfoText, 0, 0).at(4), '2');
}

TEST(SceneRecallCommand, SceneNumberOneToTwenty)
{
    const ParameterImage image;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::SceneRecall, 1, 0), QByteArray("CRCL1"));
    EXPECT_EQ(SetWriteCommand(image, WriteKind::SceneRecall, 20, 0), QByteArray("CRCLD"));
    // No scene selected: the device would take '0' for no scene at all.
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::SceneRecall, 0, 0).isEmpty());
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::SceneRecall, 21, 0).isEmpty());
}

TEST(SceneStoreCommand, NeverSetNameGoesOutAsBlanks)
{
    const ParameterImage image;
    // The zero bytes of an unset name become eight blanks. The two '@' after them are the filter
    // bytes with no bit set.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::SceneStore, 3, 0), QByteArray("CSTR3        @@"));
}

TEST(SceneStoreCommand, FiltersAndTheEmptyMark)
{
    ParameterImage image;
    SceneRecord& scene = image.SceneHeader.SceneTable[19];
    scene.Name = {'L', 'E', 'C', 0, 0, 0, 0, 0};
    // Filters 1 to 5 fill bits 0 to 4 of the first byte and the later ones go on in the second, so
    // filter 1 and filter 6 each set bit 0 of their byte. The empty mark is bit 5 of the first
    // byte: 'a' is '@' + 32 + 1.
    scene.RecallFilter[1] = True;
    scene.RecallFilter[6] = True;
    image.SceneEmpty[19] = True;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::SceneStore, 20, 0), QByteArray("CSTRDLEC     aA"));
    // '_' is 0x5F, all five filter bits without bit 5, so the result is the same whether the scene
    // is empty or not.
    scene.RecallFilter[0] = True; // all groups: both bytes full, no empty mark
    EXPECT_EQ(SetWriteCommand(image, WriteKind::SceneStore, 20, 0).mid(13), QByteArray("__"));
    image.SceneEmpty[19] = False;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::SceneStore, 20, 0).mid(13), QByteArray("__"));
}

TEST(FeedbackSetupCommand, StartForTheShownMicAndStop)
{
    ParameterImage image;
    image.SystemStatus.InputEqChannel = MIC3;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::FeedbackSetup, 0, 1), QByteArray("CFRS3"));
    // Stop is the fixed code '7' and doesn't depend on the channel shown.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::FeedbackSetup, 0, 0), QByteArray("CFRS7"));
}

// '0' + channel + 1 for LINE 3 would be '7', the stop code.
TEST(FeedbackSetupCommand, NoStartForAChannelWithoutFeedbackReducer)
{
    ParameterImage image;
    image.SystemStatus.InputEqChannel = LINE3;
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::FeedbackSetup, 0, 1).isEmpty());
    // MIC 1 could be started, so here it is the argument -1, neither start nor stop, that leads to
    // the empty command.
    image.SystemStatus.InputEqChannel = MIC1;
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::FeedbackSetup, 0, -1).isEmpty());
}

TEST(LockCommand, FaderModeAndPanelLock)
{
    ParameterImage image;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::Lock, 0, 0), QByteArray("CLCK@"));
    image.SystemStatus.FaderMode = 1;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::Lock, 0, 0), QByteArray("CLCKA"));
    image.SystemStatus.PanelLockFlag = True;
    // The fader mode is bit 0 and the lock bit 1, as in position 72 of the status reply; both
    // together give 'C'.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::Lock, 0, 0), QByteArray("CLCKC"));
}

TEST(RecallAssignCommand, FourKeysAsStored)
{
    ParameterImage image;
    image.SceneHeader.SceneRecall = {'1', 'D', '0', ':'};
    EXPECT_EQ(SetWriteCommand(image, WriteKind::RecallAssign, 0, 0), QByteArray("CRSA1D0:"));
    image.SceneHeader.SceneRecall = {0, 13, 'E', 255}; // from the reply no check guards, and back
    // The length is given because the zero byte would otherwise end the string. The literal is
    // split after \x0d because 'E' is a hex digit and would be read as part of the escape.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::RecallAssign, 0, 0), QByteArray("CRSA\x00\x0d" "E\xff", 8));
}

TEST(ResetCommand, IsTheCodeAlone)
{
    // A filled image shows that none of its contents get into the command.
    EXPECT_EQ(SetWriteCommand(test::SampleImage(), WriteKind::Reset, 0, 0), QByteArray("CRST"));
}

TEST(UserFormatCommand, IndexAndCharacterCodes)
{
    ParameterImage image;
    image.defPJ_Format = {Text<8>("MYPJ"), '1', '2', {'5', '9', '0', 'C'}};
    EXPECT_EQ(SetWriteCommand(image, WriteKind::UserFormat, 0, 0), QByteArray("CUDFMYPJ    12590C"));
    // A speed character outside the known ones goes out as '2', and a zero byte in the times as
    // '0', so the command keeps its fixed length.
    image.defPJ_Format.Bps = '7';
    image.defPJ_Format.Time[3] = 0;
    const QByteArray cmd = SetWriteCommand(image, WriteKind::UserFormat, 0, 0);
    EXPECT_EQ(cmd.at(12), '2');
    EXPECT_EQ(cmd.at(17), '0');
}

TEST(UserCommandCommand, TwelveCodesEachWithItsText)
{
    ParameterImage image;
    image.UserCommands[3] = Text<48>("02 50 4F 4E 03");
    // The digit in the code isn't the index: entry 3 has the code CUV2. The text is filled with
    // blanks to 48 places, here 14 + 34.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::UserCommand, 0, 3),
              QByteArray("CUV202 50 4F 4E 03") + QByteArray(34, ' '));
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::UserCommand, 0, 12).isEmpty());
}

TEST(UserTestCommand, CarriesTheTestCode)
{
    const ParameterImage image;
    // The last argument is the character itself, '0' to '6', and not a number; the plain 0 below
    // is refused.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::UserTest, 0, '0'), QByteArray("CUTS0"));
    EXPECT_EQ(SetWriteCommand(image, WriteKind::UserTest, 0, '6'), QByteArray("CUTS6"));
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::UserTest, 0, '7').isEmpty());
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::UserTest, 0, 0).isEmpty());
}

TEST(AutoMixParamsCommand, FourteenWordsAsStored)
{
    ParameterImage image;
    SetAutoMixDefaults(image);
    EXPECT_EQ(SetWriteCommand(image, WriteKind::AutoMixParams, 0, 0), QByteArray("CAMPY5=A>GEf4A@\x7f\x7fO"));
}

TEST(AutoMixParamsCommand, WordsStayWithinTheirCodes)
{
    ParameterImage image;
    SetAutoMixDefaults(image);
    image.AutoMixData[0] = 0;    // below the threshold codes
    // Word 11 stands at 4 + 11 = 15. It is limited to the highest code, 0x7f; keeping just the low
    // bits of 500 would give 't' instead.
    image.AutoMixData[11] = 500; // beyond six flags
    const QByteArray cmd = SetWriteCommand(image, WriteKind::AutoMixParams, 0, 0);
    EXPECT_EQ(cmd.at(4), ' ');
    EXPECT_EQ(cmd.at(15), '\x7f');
}

} // namespace
} // namespace kdm
