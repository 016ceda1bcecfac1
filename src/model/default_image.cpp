#include "model/default_image.h"

#include "model/scene_sections.h"
#include "model/user_define_record.h"

#include <algorithm>
#include <string_view>

// The default values, in one place. Levels are dB, -99 meaning "-oo".
//
// Inputs   names "MIC 1".."MIC 6", "LINE 3", "LINE 4A".."LINE 4F"; sensitivity
//          -50 dBu on the microphone inputs, -10 dBu on the line inputs; no
//          compressor, trim 0 dB, fader -oo (nothing is heard until an input is
//          opened on purpose), switches off; equaliser bands 100 Hz, 1 kHz and
//          10 kHz at Q 1.0 and 0 dB; notches at 1 kHz, 0 dB.
// LINE 4   source A selected.
// Automix  off, with the level and values the device reports while it is off
//          (-25 dB, 2.0, 1.0, codes '@' '@'); its parameters at their
//          documented defaults.
// Routing  every cross-point off at 0 dB.
// Outputs  names "OUTPUT 1".."OUTPUT 8", "RECOUT 1", "RECOUT 2"; reference level
//          0 dBu, trim 0 dB, fader 0 dB, no delay, switches off; equaliser bands
//          spread from 63 Hz to 16 kHz at Q 1.0 and 0 dB; delays shown in ms.
// Speakers "SP OUT 1" fed by OUTPUT 1, "SP OUT 2" by OUTPUT 2, at 0 dB, low
//          impedance mode, not muted.
// Groups   "MASTER A", "MASTER B", "REMOTE 1".."REMOTE 6" at 0 dB, no members.
// Scenes   blank names, no recall filter (the device reports none for an empty
//          scene); memories 1 to 20 empty; SCENE No. 1 selected; power-on
//          setting LAST MEMORY; the four front-panel scene-recall keys on
//          scene 1.
// Remote   every control port NONE, every machine port NONE and WIRED, no
//          CONTROL S output used, projector "RJP-M12/10" over RS-232C.
// Projector commands: the default user-defined set.

namespace kdm {
namespace {

template <std::size_t N>
FixedText<N> blankPadded(std::string_view text)
{
    FixedText<N> out{};
    out.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), N), out.begin());
    return out;
}

EqBand band(Single freq) { return {freq, 1.0f, 0.0f}; }

InputChannel defaultInput(std::string_view name, Integer sensitivity)
{
    InputChannel in;
    in.Name = blankPadded<8>(name);
    in.Sensitivity = sensitivity;
    in.Fader = -99;
    in.Meter.fill(-99);
    in.Peq = {band(100), band(1000), band(10000)};
    in.Notch.fill(band(1000));
    return in;
}

OutputChannel defaultOutput(std::string_view name)
{
    static constexpr Single bands[] = {63, 125, 250, 500, 1000, 2000, 4000, 6300, 8000, 12500, 16000};
    OutputChannel out;
    out.Name = blankPadded<8>(name);
    out.Meter = -99;
    for (std::size_t b = 0; b < out.Peq.size(); ++b)
        out.Peq[b] = band(bands[b]);
    return out;
}

SceneBlock defaultBlock()
{
    SceneBlock block;
    static constexpr std::string_view inputNames[] = {"MIC 1", "MIC 2", "MIC 3", "MIC 4", "MIC 5", "MIC 6", "LINE 3",
                                                      "LINE 4A", "LINE 4B", "LINE 4C", "LINE 4D", "LINE 4E", "LINE 4F", ""};
    for (int ch = 0; ch < InputChannelCount; ++ch)
        block.InputBlock.Channel[ch] = defaultInput(inputNames[ch], ch <= MIC6 ? -50 : -10);
    block.InputBlock.Line4Select = 0;

    block.AmxRecord = {-25, 2.0f, 1.0f, '@', '@', False};

    static constexpr std::string_view outputNames[] = {"OUTPUT 1", "OUTPUT 2", "OUTPUT 3", "OUTPUT 4", "OUTPUT 5",
                                                       "OUTPUT 6", "OUTPUT 7", "OUTPUT 8", "RECOUT 1", "RECOUT 2"};
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        block.OutputBlock.Channel[ch] = defaultOutput(outputNames[ch]);
    block.OutputBlock.Speaker[0] = {blankPadded<8>("SP OUT 1"), {False}, {False}, 0, 0};
    block.OutputBlock.Speaker[1] = {blankPadded<8>("SP OUT 2"), {False}, {False}, 1, 0};

    static constexpr std::string_view groupNames[] = {"MASTER A", "MASTER B", "REMOTE 1", "REMOTE 2",
                                                      "REMOTE 3", "REMOTE 4", "REMOTE 5", "REMOTE 6"};
    for (int g = 0; g < FaderGroupCount; ++g)
        block.GroupTable[g].Name = blankPadded<8>(groupNames[g]);

    block.SceneRecord.Name = blankPadded<8>("");
    return block;
}

} // namespace

ParameterImage DefaultImage()
{
    ParameterImage image;
    image.SystemStatus.LanguageCode = 1;

    image.RemoteSetup.Machine.TestButton = -1;

    image.SceneHeader.InfoText = blankPadded<128>("");
    image.SceneHeader.CurrentScene = 1;
    for (auto& record : image.SceneHeader.SceneTable)
        record.Name = blankPadded<8>("");
    image.SceneHeader.SceneRecall.fill('1');

    image.SceneMemory.fill(defaultBlock());
    image.SceneEmpty.fill(True);

    RecallCurrentScene(image);

    SetAutoMixDefaults(image);
    InitUserDefine(image);
    return image;
}

} // namespace kdm
