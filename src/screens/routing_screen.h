#pragma once

// The ROUTING screen's logic: the 10 x 16 cross-point matrix with its input
// and output headings drawn from the image into a view state, a left click
// that switches a cross-point, the level pop-up that sets a cross-point's
// attenuation and switches it on, the automix ON switch and the state of the
// SETUP button that opens the AUTOMIX window.

#include "app/display_renewal.h"
#include "app/link_session.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

#include <array>
#include <optional>

namespace kdm {

inline constexpr int RoutingCellCount = RoutingRowCount * RoutingColumnCount;
inline constexpr int RoutingHeadingCount = 18; // eight input columns, ten output rows
inline constexpr int RoutingLevelCount = 7;
// The attenuation of each entry of the level pop-up, in list order.
inline constexpr std::array<Integer, RoutingLevelCount> RoutingLevels{0, -3, -6, -9, -12, -15, -20};

// Where cell 0..159 (row x 16 + column) stands, in twips; an empty rectangle
// for any other index.
QRect RoutingCellTwips(int cell);

// Where the level pop-up of a height (twips) opens for a cell, in twips:
// centred on the cell (50 twips to the left) with its bottom at the cell's
// middle.
QPoint LevelListTwipsPosition(int cell, int listHeight);

// A refreshed cell's caption for a cross-point's level in dB: the seven
// levels as the list writes them, and any other level the device holds as
// it is ("-25dB", "-4.5dB").
QString RoutingLevelCaption(Single level);

// The cell colour for a cross-point: button face when off, green at 0 dB,
// light blue at any other attenuation.
RgbColour RoutingCellColour(Boolean on, Integer att);

class RoutingScreen {
public:
    explicit RoutingScreen(LinkSession& session);

    ViewState& View() { return view_; }

    // The load: draws the whole screen with WriteHold set, and clears it
    // whatever happens.
    void Load();
    // The whole refresh.
    void RenewRoutingDisplay();
    // The status reply's share on ROUTING: the 160 cells and, when LINE 4's
    // sub-source changed, its column heading.
    void RefreshFromStatus();

    // A left click on cell 0..159: the cross-point switches; its caption stays.
    void CellClick(int cell);
    // Automix ON toggles; shared with the AUTOMIX window's ON button.
    void AutoMixOnClick();
    // After Connect closed with anything but Download: SETUP is disabled on
    // line before firmware 1.2.
    void DisableSetupOnOldFirmware();

    // The level pop-up. Open places it at a cell; the selection it takes
    // when it gains the focus is the entry of the cell's level (none for an
    // unlisted one); Choose applies an entry's text while it is open.
    QStringList LevelEntries() const { return levelEntries_; }
    bool LevelListVisible() const { return levelListVisible_; }
    int LevelListCell() const { return levelListCell_; }
    void OpenLevelList(int cell);
    void HideLevelList() { levelListVisible_ = false; }
    std::optional<int> LevelListSelection() const;
    void ChooseLevel(const QString& text);

private:
    void RenewHeadings();
    void RenewLine4Heading();
    void RenewCell(int cell);
    bool SetupAllowed() const;
    RenewContext Context();

    LinkSession& session_;
    ParameterImage& image_;
    ViewState view_;
    QStringList levelEntries_;
    bool levelListVisible_ = false;
    int levelListCell_ = 0;
};

} // namespace kdm
