/*
 * Copies a mixing state one numbered section at a time between the working image, the scene blocks
 * and the file scratch block. The store, recall and file entry points differ in source, target and
 * CopyRule; CopySection serves all three and hands the two function sections to helpers.
 * RecallCurrentScene stands apart and takes block 0 whole. Sections do not overlap: a function
 * section leaves muting and faders to their own numbers, so a caller must pass each section it
 * wants.
 */
#include "model/scene_sections.h"

#include "model/mix_records.h"

#include <stdexcept>

namespace kdm {
namespace {

// What a direction carries besides the settings every direction copies.
struct CopyRule {
    bool Names;       // a file's sections leave the working names alone
    bool StatusFlags; // a recall keeps the flags the device's status reply owns
    bool AutoMix;     // only a store takes the automix block
};

// A store takes everything; a recall then holds back the status flags and the automix block; a
// file load brings the flags but neither names nor automix.
constexpr CopyRule StoreRule{true, true, true};
constexpr CopyRule RecallRule{true, false, false};
constexpr CopyRule FileRule{false, true, false};

SceneBlock& SceneAt(ParameterImage& image, int scene)
{
    // Tested while the number is still signed: -1 cast to size_t would become a huge index.
    if (scene < 0 || scene >= SceneBlockCount)
        throw std::out_of_range("scene number " + std::to_string(scene) + " is outside 0..20");
    return image.SceneMemory[static_cast<std::size_t>(scene)];
}

void CopyInputFunction(const InputBlock& from, InputBlock& to, CopyRule rule)
{
    // The fifth switch travels with the settings; only the muting switch is a section of its own.
    constexpr std::array<int, 4> settingSwitches{SwLCF, SwFR, SwPEQ, 4};
    for (std::size_t c = 0; c < to.Channel.size(); ++c) {
        const InputChannel& s = from.Channel[c];
        InputChannel& d = to.Channel[c];
        for (int sw : settingSwitches)
            d.Switch[static_cast<std::size_t>(sw)] = s.Switch[static_cast<std::size_t>(sw)];
        d.Sensitivity = s.Sensitivity;
        d.Comp = s.Comp;
        d.Trim = s.Trim;
        d.Peq = s.Peq;
        d.Notch = s.Notch;
        // State is copied flag by flag because its flags have different owners: these two belong
        // to the settings and travel in every direction.
        d.State[LevelAboveTrim] = s.State[LevelAboveTrim];
        d.State[ChannelOff] = s.State[ChannelOff];
        if (rule.Names)
            d.Name = s.Name;
        // Held back on a recall, so LineMode keeps its working value while Sensitivity above still
        // comes from the scene.
        if (rule.StatusFlags) {
            d.State[InStateLampRed] = s.State[InStateLampRed];
            d.State[InStateLampGreen] = s.State[InStateLampGreen];
            d.State[LineMode] = s.State[LineMode];
        }
    }
}

void CopyOutputFunction(const OutputBlock& from, OutputBlock& to, CopyRule rule)
{
    to.DelayUnit = from.DelayUnit;
    to.SpeakerMode = from.SpeakerMode;
    // Only the State of the block and of the speakers falls under the rule; each channel's State
    // below is copied in every direction.
    if (rule.StatusFlags)
        to.State = from.State;
    for (std::size_t c = 0; c < to.Channel.size(); ++c) {
        const OutputChannel& s = from.Channel[c];
        OutputChannel& d = to.Channel[c];
        d.State = s.State;
        // Switches are copied by name, not as a whole array, so that SwOutMuting stays as it is
        // until SectionOutputMuting is copied.
        d.Switch[SwHCF] = s.Switch[SwHCF];
        d.Switch[SwOutPEQ] = s.Switch[SwOutPEQ];
        d.Switch[SwDelay] = s.Switch[SwDelay];
        d.Delay = s.Delay;
        d.RefLevel = s.RefLevel;
        d.Trim = s.Trim;
        d.Peq = s.Peq;
        if (rule.Names)
            d.Name = s.Name;
    }
    for (std::size_t i = 0; i < to.Speaker.size(); ++i) {
        const SpeakerOut& s = from.Speaker[i];
        SpeakerOut& d = to.Speaker[i];
        d.Selector = s.Selector;
        d.Att = s.Att;
        if (rule.Names)
            d.Name = s.Name;
        if (rule.StatusFlags)
            d.State = s.State;
    }
}

// The working image and a scene block name their mixing records alike.
template <class From, class To>
void CopySection(int section, const From& from, To& to, CopyRule rule)
{
    switch (section) {
    case SectionInputFunction:
        CopyInputFunction(from.InputBlock, to.InputBlock, rule);
        break;
    case SectionInputMuting:
        for (std::size_t c = 0; c < to.InputBlock.Channel.size(); ++c)
            to.InputBlock.Channel[c].Switch[SwMuting] = from.InputBlock.Channel[c].Switch[SwMuting];
        break;
    case SectionInputFader:
        for (std::size_t c = 0; c < to.InputBlock.Channel.size(); ++c)
            to.InputBlock.Channel[c].Fader = from.InputBlock.Channel[c].Fader;
        break;
    case SectionAvSelector:
        to.InputBlock.Line4Select = from.InputBlock.Line4Select;
        break;
    case SectionRouting:
        to.RoutingMatrix = from.RoutingMatrix;
        break;
    case SectionOutputFunction:
        CopyOutputFunction(from.OutputBlock, to.OutputBlock, rule);
        break;
    // Output muting covers both the channels and the speakers, which keep it in different places:
    // a switch for a channel, a field of its own for a speaker.
    case SectionOutputMuting:
        for (std::size_t c = 0; c < to.OutputBlock.Channel.size(); ++c)
            to.OutputBlock.Channel[c].Switch[SwOutMuting] = from.OutputBlock.Channel[c].Switch[SwOutMuting];
        for (std::size_t i = 0; i < to.OutputBlock.Speaker.size(); ++i)
            to.OutputBlock.Speaker[i].Muting = from.OutputBlock.Speaker[i].Muting;
        break;
    case SectionOutputFader:
        for (std::size_t c = 0; c < to.OutputBlock.Channel.size(); ++c)
            to.OutputBlock.Channel[c].Fader = from.OutputBlock.Channel[c].Fader;
        break;
    case SectionGroupMuting:
        for (std::size_t g = 0; g < to.GroupTable.size(); ++g)
            to.GroupTable[g].Muting = from.GroupTable[g].Muting;
        break;
    case SectionGroupFader:
        for (std::size_t g = 0; g < to.GroupTable.size(); ++g) {
            // Group names have no section of their own and travel here with the members; Muting
            // stays with section 9.
            to.GroupTable[g].MemberStore = from.GroupTable[g].MemberStore;
            if (rule.Names)
                to.GroupTable[g].Name = from.GroupTable[g].Name;
        }
        break;
    case SectionAutoMix:
        // On a recall or a file load section 11 ends here without copying or reporting anything.
        if (rule.AutoMix)
            to.AmxRecord = from.AmxRecord;
        break;
    default:
        // Section 0 is the recall filter's "all groups" flag: callers walking
        // the filter pass it, and it holds nothing of its own.
        break;
    }
}

} // namespace

void StoreSceneSection(ParameterImage& image, int section, int scene)
{
    // Resolved before the copy, so a bad scene number throws even for a section that would copy
    // nothing, and the block is never half written.
    SceneBlock& block = SceneAt(image, scene);
    CopySection(section, image, block, StoreRule);
}

void RecallSceneSection(ParameterImage& image, int section, int scene)
{
    const SceneBlock& block = SceneAt(image, scene);
    CopySection(section, block, image, RecallRule);
}

void RecallCurrentScene(ParameterImage& image)
{
    // Bypasses CopySection, so no CopyRule applies: the status flags and the automix block that
    // RecallSceneSection holds back come over too.
    CopyMixRecords(image.SceneMemory[0], image);
}

void LoadFileSection(ParameterImage& image, const FileScratchRecords& scratch, int section)
{
    CopySection(section, scratch.SceneBlock, image, FileRule);
}

} // namespace kdm
