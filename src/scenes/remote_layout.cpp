/*
 * Holds the fixed geometry of the REMOTE screen's lists, keyed by combo index. The index ranges in
 * RemoteComboIndexes and RemoteComboPlace must agree, since an index missing from the latter gets
 * an all-zero place, and RemoteComboIsRunTime names the first index of each group.
 */
#include "scenes/remote_layout.h"

namespace kdm {

namespace {

// The design's twips become pixels at 15 twips a pixel.
constexpr int Px(int twips) { return twips / 15; }

} // namespace

const std::vector<int>& RemoteComboIndexes()
{
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const std::vector<int> indexes = [] {
        std::vector<int> all;
        const auto add = [&all](int first, int count) {
            for (int i = 0; i < count; ++i)
                all.push_back(first + i);
        };
        add(0, 12);
        add(20, 10);
        add(100, 7);
        add(110, 4);
        add(120, 7);
        add(130, 1);
        add(201, 1);
        add(210, 6);
        return all;
    }();
    return indexes;
}

ComboPlace RemoteComboPlace(int combo)
{
    constexpr int PortWidth = Px(1400);
    // Two rows of six: combo 7 has left (1945 + 1518) / 15 = 230, with the fraction dropped, top
    // 105 and width 93.
    if (combo >= 0 && combo < 12)
        return {Px(1945 + 1518 * (combo % 6)), Px(combo < 6 ? 915 : 1575), PortWidth};
    if (combo >= 20 && combo < 30)
        return {Px(1945 + 1518 * ((combo - 20) % 5)), Px(combo < 25 ? 2400 : 3065), PortWidth};
    if (combo >= 100 && combo < 107)
        return {Px(1040), Px(4005 + 390 * (combo - 100)), Px(1500)};
    if (combo >= 120 && combo < 127)
        return {Px(2660), Px(4005 + 390 * (combo - 120)), Px(720)};
    if (combo >= 110 && combo < 114)
        return {Px(4130), Px(4370 + 386 * (combo - 110)), Px(1420)};
    if (combo == 130)
        return {Px(1410), Px(6960), Px(1020)};
    if (combo == 201)
        return {Px(6660), Px(4125), Px(2025)};
    // Three lists a column: 214 stands in the second column and second row, at left 636 and top
    // 425.
    if (combo >= 210 && combo < 216)
        return {Px(combo < 213 ? 7380 : 9540), Px(5985 + 390 * ((combo - 210) % 3)), Px(1290)};
    return {};
}

bool RemoteComboIsRunTime(int combo)
{
    switch (combo) {
    case 0: case 20: case 100: case 110: case 120: case 130: case 201: case 210:
        return false;
    default:
        return true;
    }
}

QString MachinePortName(int port)
{
    return port == 0 ? QStringLiteral("LINE 3") : QStringLiteral("LINE 4%1").arg(QChar(u'A' + port - 1));
}

} // namespace kdm
