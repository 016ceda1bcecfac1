#pragma once

// What the channel copy dialog copies: a fixed set of one channel's settings
// onto other channels of the same kind (the eight input strips or OUTPUT 1
// to 8), and the channel lamps that follow from the copied values.

#include "model/parameter_image.h"

#include <QStringList>

#include <bitset>

namespace kdm {

inline constexpr int CopyChannelCount = 8;
using CopyTargets = std::bitset<CopyChannelCount>;

// The channels a screen's copy works on; None for screens without a copy.
enum class CopyChannels { None, Inputs, Outputs };

CopyChannels CopyChannelsFor(Integer currentScreen);

// The list entries of the channels, entry i naming record i; empty for None.
QStringList CopyEntries(CopyChannels channels);

// The source chosen when the dialog opens: the first channel, or on the EQ
// screens the channel they show; -1 when the screen has no copy.
int DefaultCopySource(const SystemStatus& status);

// Copies the fixed fields of channel source onto every target, each field only
// to the targets that have it (the LCF switch and compressor exist on MIC 1 to
// MIC 6 only, LINE 3 and LINE 4 have two bands, OUTPUT 3 to 8 four). The
// source is never its own target; an index outside 0..7 copies nothing.
void CopyChannelSettings(ParameterImage& image, CopyChannels channels, int source, CopyTargets targets);

// Off line no status reply recomputes them: the "above trim" and "off" lamps
// of all eight channels from their faders, trims and mutes.
void RefreshCopiedChannelLamps(ParameterImage& image, CopyChannels channels);

} // namespace kdm
