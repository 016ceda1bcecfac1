/*
 * Makes parameter images filled with test data, by hand or from a seeded random stream, and copies
 * an image into a shadow of the device. The hand-made image fills its scene memories first and
 * then takes its current mix from the first of them. The random one is decoded through the record
 * reader, so its content depends on the order of the reads as well as on the seed.
 */
#include "support/sample_image.h"

#include "model/mix_records.h"
#include "model/record_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace kdm::test {

namespace {

// The first step of each equaliser table, which a band of no setting of its own goes to the device as.
constexpr EqBand LowestBand{25, 0.15f, 0};

} // namespace

ParameterImage SampleImage()
{
    // Whole records are filled before single elements are changed, and that order matters:
    // AutoMixDefaults put in later would wipe the 'Z', and LowestBand would wipe the bands set by
    // hand.
    ParameterImage image;
    image.SystemStatus.LanguageCode = 1;
    image.SystemStatus.CurrentScreen = ScreenRouting;
    image.SystemStatus.FaderMode = 1;
    image.SystemStatus.PanelLockPassword = Text<8>("secret");
    image.RemoteSetup.InPort[3] = {True, False, 6, 2};
    image.RemoteSetup.OutPort[9] = {False, True, 1, 0};
    image.RemoteSetup.Machine.Port[4] = {5, 1};
    image.RemoteSetup.Machine.TestButton = -1;
    image.RemoteSetup.Projector = {3, 1, True, {0, 1, 2, 0, 1, 0}};
    image.SceneHeader.InfoText = Text<128>("Hall B, installed 2026");
    image.SceneHeader.CurrentScene = 7;
    image.SceneHeader.PowerOnSetting = 2;
    image.SceneHeader.SceneTable[19].Name = Text<8>("Lecture");
    image.SceneHeader.SceneTable[19].RecallFilter[4] = True;
    image.SceneHeader.SceneRecall = {'0', '5', ':', '4'};
    image.AutoMixData = AutoMixDefaults;
    image.AutoMixData[0] = 'Z';
    image.defPJ_Format = {Text<8>("MYPJ"), '1', '2', {'5', '9', '0', '8'}};
    image.UserCommands[11] = Text<48>("02 50 4F 4E 03");

    for (int n = 0; n < SceneBlockCount; ++n) {
        SceneBlock& block = image.SceneMemory[n];
        // Runs from -1 to 5 and starts over: block 0 gives -1, block 6 gives 5, block 7 gives -1
        // again.
        block.InputBlock.Line4Select = static_cast<Integer>(n % 7 - 1);
        for (int ch = 0; ch < InputChannelCount; ++ch) {
            InputChannel& in = block.InputBlock.Channel[ch];
            in.Name = Text<8>("MIC");
            // Text pads with spaces, so the letter stands apart from the word at index 5, followed
            // by two more spaces.
            in.Name[5] = static_cast<std::uint8_t>('A' + ch);
            // Neighbouring channels differ, and so does the same channel in neighbouring scenes.
            in.Switch[SwPEQ] = toBoolean((ch + n) % 2);
            // The line inputs take no more than -10 to 0 dBu.
            in.Sensitivity = static_cast<Integer>(ch <= MIC6 ? -60 + ch : -10);
            in.Comp = static_cast<Integer>(ch % 4);
            in.Trim = static_cast<Integer>(ch - 7);
            // Halves are exact in a float, so the values compare exactly: n = 0 gives -4.5 and n =
            // 9 gives 0.
            in.Fader = -4.5f + 0.5f * static_cast<float>(n);
            in.Meter[0] = -20;
            in.Peq.fill(LowestBand);
            in.Notch.fill(LowestBand);
            in.Peq[1] = {1000, 1.0f, -3.5f};
            in.Notch[4] = {6300, 0, -15};
        }
        block.InputBlock.Channel[MIC1].State[InStateLampGreen] = True;
        block.InputBlock.Channel[MIC5].State[LineMode] = True;
        block.AmxRecord = {-10, 1.5f, 2.0f, 'C', 127, True};
        // One crosspoint per scene, one step down and across from the last, with row and column
        // each wrapping at its own count. The attenuation goes to the same place.
        block.RoutingMatrix[n % RoutingRowCount].On[n % RoutingColumnCount] = True;
        block.RoutingMatrix[n % RoutingRowCount].Att[n % RoutingColumnCount] = -12;
        block.OutputBlock.State = True;
        block.OutputBlock.DelayUnit = static_cast<Integer>(n % 3);
        block.OutputBlock.SpeakerMode = 1;
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            OutputChannel& out = block.OutputBlock.Channel[ch];
            out.Name = Text<8>("OUT");
            out.Switch[SwDelay] = True;
            out.Delay = {8.7f, 3, 10.0f};
            out.RefLevel = -5;
            out.Trim = static_cast<Integer>(ch);
            out.Fader = 20;
            out.Meter = 3;
            out.Peq.fill(LowestBand);
            out.Peq[10] = {20000, 22, 15};
        }
        block.OutputBlock.Speaker[1] = {Text<8>("SP-B"), {True}, {True}, 9, 32.5f};
        block.GroupTable[7].Name = Text<8>("REMOTE 6");
        block.GroupTable[7].Member(1, 7) = True;
        block.GroupTable[0].Level = -99;
        block.SceneRecord.Name = Text<8>("Scene");
        block.SceneRecord.RecallFilter[0] = True;
    }
    image.SceneEmpty[0] = True;
    image.SceneEmpty[19] = True;

    // The current mix is a copy of scene block 0, so it must be taken after the loop; its
    // Line4Select is -1 and its input faders stand at -4.5.
    image.InputBlock = image.SceneMemory[0].InputBlock;
    image.AmxRecord = image.SceneMemory[0].AmxRecord;
    image.RoutingMatrix = image.SceneMemory[0].RoutingMatrix;
    image.OutputBlock = image.SceneMemory[0].OutputBlock;
    image.GroupTable = image.SceneMemory[0].GroupTable;
    return image;
}

ParameterImage NoiseImage(unsigned seed, unsigned byteValues)
{
    // mt19937 gives the same sequence for a seed on every platform, so a failing seed can be run
    // again. byteValues must not be 0, as it is a divisor below.
    std::mt19937 random(seed);
    QByteArray noise(200000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random() % byteValues);
    ParameterImage image;
    RecordReader reader(noise);
    // One reader serves all the records, so moving a line changes what a seed gives. SystemStatus,
    // SceneMemory and SceneEmpty are not read and keep their defaults.
    reader(image.InputBlock);
    reader(image.AmxRecord);
    reader(image.RoutingMatrix);
    reader(image.OutputBlock);
    reader(image.GroupTable);
    reader(image.RemoteSetup);
    reader(image.SceneHeader);
    reader(image.AutoMixData);
    reader(image.defPJ_Format);
    reader(image.UserCommands);
    EXPECT_TRUE(reader.ok());
    return image;
}

DeviceShadowRecords ConnectedShadow(const ParameterImage& image)
{
    DeviceShadowRecords shadow;
    // Brings over the mix records in one call; the records after it are assigned one by one.
    CopyMixRecords(image, shadow);
    shadow.RemoteSetup = image.RemoteSetup;
    shadow.SceneHeader = image.SceneHeader;
    shadow.AutoMixData = image.AutoMixData;
    shadow.defPJ_Format = image.defPJ_Format;
    shadow.UserCommands = image.UserCommands;
    shadow.ProjectorCodeKnown = true;
    return shadow;
}

} // namespace kdm::test
