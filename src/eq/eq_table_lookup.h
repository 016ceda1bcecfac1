#pragma once

// Putting equaliser values onto the device's value tables, and keeping values
// that came from a file or a reply inside them before they are drawn.

#include "model/records.h"
#include "model/value_tables.h"

namespace kdm {

// The FreqTable entry nearest to f; halfway between two entries the lower.
// At or below the first entry, and for no number at all, the first; at or
// above the last, the last.
Integer NearestFreqIndex(Single f);

// The QTable or GainTable entry at or below v, with the same ends.
Integer QIndexAtOrBelow(Single v);
Integer GainIndexAtOrBelow(Single v);

// The band as the graph can draw it: each value held within its table's
// range, and one that is no number taken as the table's first entry, the same
// entry the lookups show for it. A frequency or Q of 0, as a never-filled
// record holds, would otherwise divide by zero, and a frequency outside the
// tables would put the marker off the computed columns.
EqBand PlottableBand(const EqBand& band);

} // namespace kdm
