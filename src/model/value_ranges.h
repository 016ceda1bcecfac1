#pragma once

// The ranges of the whole-number values the image holds, in one table. What a
// device's reply may bring is what its check admits, decoded: each range of a
// value that a reply carries is read off the reply check (the bytes its
// bounds and its rules admit, decoded as the reply is), so that the parameter
// files take back, the screens show and let the user keep, and the commands
// send every value the device can report. The values no reply carries have
// the ranges the screens give them. Where a screen lets the user set less
// than the device reports, the table holds that entry range beside the held
// one: the screen shows and keeps a reported value beyond it, and what the
// user types or steps stays within it.

#include "model/parameter_image.h"

#include <algorithm>
#include <array>

namespace kdm {

struct ValueRange {
    Integer Lowest = 0;
    Integer Highest = 0;
    constexpr bool Holds(int value) const { return value >= Lowest && value <= Highest; }
    // The value, or the nearer end for one outside.
    constexpr Integer Clamp(int value) const { return static_cast<Integer>(std::clamp<int>(value, Lowest, Highest)); }
    // One step (delta +1 or -1) from value within the range. A value held
    // beyond it (one the device reported) stays at a step away from the range
    // and comes to its nearer end at a step toward it.
    constexpr Integer Step(int value, int delta) const
    {
        const int stepped = value + delta;
        if (Holds(stepped))
            return static_cast<Integer>(stepped);
        const bool toward = (value > Highest && delta < 0) || (value < Lowest && delta > 0);
        return toward ? Clamp(stepped) : static_cast<Integer>(value);
    }
};

// A value travels as the character '0' + (value - base).
inline constexpr Integer MicSensitivityBase = -60;
inline constexpr Integer LineSensitivityBase = -10;
inline constexpr Integer LevelTrimBase = -10; // the inputs' gain limit and the outputs' trim
inline constexpr Integer RefLevelBase = -10;
// MIC 5 and MIC 6 keep one sensitivity for both uses, the line range this far above.
inline constexpr Integer LineModeShift = LineSensitivityBase - MicSensitivityBase;

struct HeldRanges {
    ValueRange MicSensitivity;  // dBu: MIC 1 to 4, and MIC 5 and 6 in microphone use
    ValueRange LineSensitivity; // dBu: LINE 3, LINE 4A to 4F, and MIC 5 and 6 in line use
    ValueRange LineInputTrimEntry; // what the user sets of LINE 3's and LINE 4A to 4F's
    ValueRange GainLimit;       // dB, every input strip
    ValueRange GainLimitEntry;  // what the user sets of it
    ValueRange Comp;            // OFF, SOFT, MID, HARD
    ValueRange Line4Select;     // -1 none, 0..5 sources A to F
    ValueRange OutputTrim;      // dB, OUTPUT 1 to 8
    ValueRange RefLevel;        // dBu, every output, also between the list's entries
    ValueRange SpeakerSelector; // OUTPUT 1 .. RECOUT 2
    ValueRange PowerOnSetting;
    ValueRange SceneRecallKey;  // any byte: no check guards the reply
    ValueRange MachineType;     // any code a character carries; unknown ones show as "Unknown"
    ValueRange MachineConnection; // CTRL S OUTPUT CH
    ValueRange ControlTestTarget; // LINE3, LINE4A to LINE4F, LINE4
    ValueRange ControlTestButton; // -1 released, 0 to 6 pressed
    ValueRange ProjectorCode;   // the codes the device reports and takes
    ValueRange KeptProjectorCode; // those, the unknown model, and any code a character carries
    ValueRange ProjectorInterface; // I/F TYPE
    ValueRange ProjectorSignal; // SIGNAL DEFINE: the entry in a LINE 4 source's list
    ValueRange ProtocolSpeed;   // character codes of the user-defined protocol
    ValueRange ProtocolParity;
    ValueRange ProtocolWait;
    std::array<ValueRange, AutoMixWordCount> AutoMixWords; // character codes
};

const HeldRanges& Ranges();

// The input trim range of input channel ch (MIC1..LINE4F) in the use it is in.
ValueRange SensitivityRange(int ch, bool lineUse);
// The part of it the user sets on the INPUT screen.
ValueRange SensitivityEntryRange(int ch, bool lineUse);

// MIC 5 and MIC 6: a sensitivity left in the range of the other use moves by
// LineModeShift into the range of the use in force, as the device moves it.
// True when it moved.
bool MoveSensitivityIntoUse(int ch, bool lineUse, Integer& sensitivity);

} // namespace kdm
