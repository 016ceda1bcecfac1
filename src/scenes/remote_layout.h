#pragma once

// Where the REMOTE screen's lists stand, in design pixels, and which lists it
// has. The window places its widgets by these; the logic places the floating
// parameter list under the port being edited.

#include <QString>

#include <vector>

namespace kdm {

struct ComboPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
};

inline constexpr int RemoteComboHeight = 21;

// Every Combo1 index of the screen: ports, machine, connection, test, projector, signals.
const std::vector<int>& RemoteComboIndexes();
// The design place of Combo1(combo); a default place for an index the screen lacks.
ComboPlace RemoteComboPlace(int combo);
// The lists the window makes at run time (all but the first of each group).
bool RemoteComboIsRunTime(int combo);
// "LINE 3", "LINE 4A" .. "LINE 4F".
QString MachinePortName(int port);

} // namespace kdm
