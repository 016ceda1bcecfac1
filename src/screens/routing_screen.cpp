/*
 * Draws the cross-point matrix, its headings and the buttons from the parameter image into a view
 * state, and turns clicks back into edits of that image. RenewRoutingDisplay redraws the whole
 * screen, while RefreshFromStatus touches the cells and, when needed, one heading. Each edit ends
 * in CommitEdit, after the image and the view hold the new state. The level pop-up keeps state
 * between calls: OpenLevelList stores the cell, LevelListSelection looks up its level, and
 * ChooseLevel applies an entry to that same cell.
 */
#include "screens/routing_screen.h"

#include "app/option_lists.h"
#include "app/screen_drawing.h"
#include "model/routing_codes.h"
#include "navigation/name_store.h"
#include "platform/code_page.h"
#include "platform/string_list_target.h"

#include <algorithm>
#include <cmath>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int Line4Heading = 7;
constexpr int FirstOutputHeading = 8;
constexpr int SubSources = 6;
// The six-channel columns (L, C, R, SW above; LS, RS below) stand half a row
// off the row's line.
constexpr int SixChannelShift = 120;
constexpr QSize CellTwips{300, 210};
// Left edge of each column in twips. Columns 14 and 15 reuse the left edges of columns 10 and 12,
// and only the vertical shift keeps them apart: 2 x 120 = 240 twips between tops, against a cell
// height of 210.
constexpr std::array<int, RoutingColumnCount> ColumnLeft{595,  1615, 2640, 3660, 4680, 5700, 6510, 6960,
                                                         7530, 7980, 8415, 8775, 9135, 9495, 8415, 9135};
constexpr int FirstRowTop = 1740;
constexpr int RowPitch = 570;
constexpr double SetupFirmware = 1.2;
// Levels at or below this value are shown as "-oo".
constexpr Integer MinusInfinity = -99;

QString ChannelName(const NameText& name, CodePage page)
{
    return TrimmedName(FromCodePage(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())), page));
}

} // namespace

QRect RoutingCellTwips(int cell)
{
    // The table lookup below is unchecked, so the range is tested first.
    if (cell < 0 || cell >= RoutingCellCount)
        return {};
    const int row = cell / RoutingColumnCount;
    const int column = cell % RoutingColumnCount;
    int top = FirstRowTop + RowPitch * row;
    // Example: cell 30 is row 1, column 14, so its top is 1740 + 570 + 120 = 2430 twips and its
    // left edge 8415.
    if (column >= 10)
        top += column < 14 ? -SixChannelShift : SixChannelShift;
    return {QPoint(ColumnLeft[static_cast<std::size_t>(column)], top), CellTwips};
}

QPoint LevelListTwipsPosition(int cell, int listHeight)
{
    const QRect at = RoutingCellTwips(cell);
    // Example: for cell 0 the left edge is 595 + 150 - 50 = 695, and the bottom lies at 1740 + 105
    // = 1845, whatever the height of the list.
    return {at.left() + at.width() / 2 - 50, at.top() + at.height() / 2 - listHeight};
}

QString RoutingLevelCaption(Single level)
{
    // Tested before the number formats, which would otherwise print the stand for minus infinity
    // as a plain figure.
    if (level <= MinusInfinity)
        return QStringLiteral("-oo");
    if (level == 0)
        return QStringLiteral("0dB");
    // A level between whole dB is shown with its half.
    if (level != std::trunc(level))
        return QStringLiteral("%1dB").arg(static_cast<double>(level), 0, 'f', 1);
    // The fraction was ruled out above, so the cast loses nothing.
    const int att = static_cast<int>(level);
    // One-digit levels keep a blank after the sign: "- 9dB" lines up with "-12dB".
    return att > -10 ? QStringLiteral("- %1dB").arg(-att) : QStringLiteral("%1dB").arg(att);
}

RgbColour RoutingCellColour(Boolean on, Integer att)
{
    // The switch is tested before the attenuation: a point that is off shows no trace of its level
    // in the colour, only in the caption.
    if (!isTrue(on))
        return ButtonFaceColour;
    return att == 0 ? OnColour : LightBlueColour;
}

// Each control is declared before any redraw sets its state. The pop-up's entries are read once
// here, and ChooseLevel relies on their standing in the order of RoutingLevels.
RoutingScreen::RoutingScreen(LinkSession& session) : session_(session), image_(session.Store.Image)
{
    view_.Declare(Command3, RoutingCellCount);
    view_.Declare(Label2, RoutingHeadingCount);
    view_.Declare({Command4, 0});
    view_.Declare({SetupButton, 0});
    view_.Declare({Command2, 0});
    view_.Declare({Shape10, 0}, {.Colour = InactiveColour});
    view_.Declare({MenuOnLine, 0});
    view_.Declare({MenuOffLine, 0});
    StringListTarget levels;
    SetComboList(QStringLiteral("ROUTING"), levels);
    levelEntries_ = levels.Entries;
}

RenewContext RoutingScreen::Context()
{
    return RenewContext{image_, session_.Replies, ScreenRouting, view_};
}

void RoutingScreen::Load()
{
    image_.SystemStatus.CurrentScreen = ScreenRouting;
    // A pop-up left open from an earlier visit would still accept ChooseLevel for its old cell.
    levelListVisible_ = false;
    DrawWithWriteHold(session_.Link.State(), [this] { RenewRoutingDisplay(); });
}

void RoutingScreen::RenewRoutingDisplay()
{
    const bool onLine = session_.OnLine();
    view_.SetColour({Shape10, 0}, onLine ? OnColour : InactiveColour);
    view_.SetChecked({MenuOnLine, 0}, onLine);
    view_.SetChecked({MenuOffLine, 0}, !onLine);
    view_.SetColour({Command2, 0}, LockButtonColour(image_.SystemStatus.PanelLockFlag));
    RenewHeadings();
    for (int cell = 0; cell < RoutingCellCount; ++cell)
        RenewCell(cell);
    view_.SetColour({Command4, 0}, isTrue(image_.AmxRecord.AutoMixOn) ? OnColour : ButtonFaceColour);
    image_.SystemStatus.CurrentScreen = ScreenRouting;
    // Set in both directions here, so a full redraw also enables the button again after the link
    // state or the firmware changed.
    view_.SetEnabled({SetupButton, 0}, SetupAllowed());
}

void RoutingScreen::RenewHeadings()
{
    const CodePage page = CodePageForLanguage(image_.SystemStatus.LanguageCode);
    for (int i = 0; i < Line4Heading; ++i)
        view_.SetCaption({Label2, i}, ChannelName(image_.InputBlock.Channel[static_cast<std::size_t>(i)].Name, page));
    RenewLine4Heading();
    for (int k = 0; k < RoutingRowCount; ++k)
        view_.SetCaption({Label2, FirstOutputHeading + k},
                         ChannelName(image_.OutputBlock.Channel[static_cast<std::size_t>(k)].Name, page));
}

void RoutingScreen::RenewLine4Heading()
{
    const Integer select = image_.InputBlock.Line4Select;
    // A sub-source outside LINE 4A..4F (a damaged file) names no channel.
    if (select < 0 || select >= SubSources) {
        view_.SetCaption({Label2, Line4Heading}, QString(8, u' '));
        return;
    }
    // Example: select 2 takes the name of channel LINE4A + 2, the third sub-source.
    const CodePage page = CodePageForLanguage(image_.SystemStatus.LanguageCode);
    view_.SetCaption({Label2, Line4Heading},
                     ChannelName(image_.InputBlock.Channel[static_cast<std::size_t>(LINE4A + select)].Name, page));
}

void RoutingScreen::RenewCell(int cell)
{
    const auto& row = image_.RoutingMatrix[static_cast<std::size_t>(cell / RoutingColumnCount)];
    const auto column = static_cast<std::size_t>(cell % RoutingColumnCount);
    // The colour uses the stored attenuation, but the caption uses CrossPointLevel, which can hold
    // a fraction such as -4.5.
    view_.SetColour({Command3, cell}, RoutingCellColour(row.On[column], row.Att[column]));
    view_.SetCaption({Command3, cell}, RoutingLevelCaption(CrossPointLevel(row, column)));
}

bool RoutingScreen::SetupAllowed() const
{
    // Off line the firmware version is not consulted at all.
    return !session_.OnLine() || session_.FirmwareVersion() >= SetupFirmware;
}

// Can disable the button but does not enable it; that is left to RenewRoutingDisplay.
void RoutingScreen::DisableSetupOnOldFirmware()
{
    if (session_.OnLine() && session_.FirmwareVersion() < SetupFirmware)
        view_.SetEnabled({SetupButton, 0}, false);
}

void RoutingScreen::RefreshFromStatus()
{
    RenewContext to = Context();
    for (int cell = 0; cell < RoutingCellCount; ++cell)
        RenewSwitchColor(to, 21, cell / RoutingColumnCount, cell % RoutingColumnCount);
    // The heading depends on the selection alone, so it is redrawn only when the image and the
    // device shadow disagree about it.
    if (image_.InputBlock.Line4Select != session_.Store.DeviceShadow.InputBlock.Line4Select)
        RenewLine4Heading();
}

void RoutingScreen::CellClick(int cell)
{
    if (cell < 0 || cell >= RoutingCellCount)
        return;
    auto& row = image_.RoutingMatrix[static_cast<std::size_t>(cell / RoutingColumnCount)];
    const auto column = static_cast<std::size_t>(cell % RoutingColumnCount);
    // Any value isTrue accepts becomes False, and anything else becomes True, so the image ends
    // with one of the two constants. The attenuation is untouched, which is why the caption needs
    // no redraw.
    row.On[column] = isTrue(row.On[column]) ? False : True;
    view_.SetColour({Command3, cell}, RoutingCellColour(row.On[column], row.Att[column]));
    session_.CommitEdit(DirtyRouting);
}

void RoutingScreen::AutoMixOnClick()
{
    Boolean& on = image_.AmxRecord.AutoMixOn;
    on = isTrue(on) ? False : True;
    view_.SetColour({Command4, 0}, isTrue(on) ? OnColour : ButtonFaceColour);
    session_.CommitEdit(DirtyAutoMixOn);
}

void RoutingScreen::OpenLevelList(int cell)
{
    // An index out of range leaves the pop-up as it was. Since the stored cell starts at 0 and
    // changes only below, LevelListSelection and ChooseLevel can index the matrix without a check.
    if (cell < 0 || cell >= RoutingCellCount)
        return;
    levelListCell_ = cell;
    levelListVisible_ = true;
}

std::optional<int> RoutingScreen::LevelListSelection() const
{
    const auto& row = image_.RoutingMatrix[static_cast<std::size_t>(levelListCell_ / RoutingColumnCount)];
    const Single level = CrossPointLevel(row, static_cast<std::size_t>(levelListCell_ % RoutingColumnCount));
    // The match is exact: -9 gives entry 3, while -4.5 or -25 gives no selection.
    const auto found = std::ranges::find_if(RoutingLevels, [level](Integer att) { return att == level; });
    if (found == RoutingLevels.end())
        return std::nullopt;
    return static_cast<int>(found - RoutingLevels.begin());
}

void RoutingScreen::ChooseLevel(const QString& text)
{
    // A choice that arrives after the pop-up was hidden must not change the last cell.
    if (!levelListVisible_)
        return;
    const int cell = levelListCell_;
    auto& row = image_.RoutingMatrix[static_cast<std::size_t>(cell / RoutingColumnCount)];
    const auto column = static_cast<std::size_t>(cell % RoutingColumnCount);
    // indexOf gives -1 for a text not in the list. The attenuation and caption then stay, but the
    // steps after this block still run: the list closes and the point is switched on.
    const int entry = static_cast<int>(levelEntries_.indexOf(text));
    if (entry >= 0 && entry < RoutingLevelCount) {
        view_.SetCaption({Command3, cell}, text);
        SetCrossPointAtt(row, column, RoutingLevels[static_cast<std::size_t>(entry)]);
    }
    levelListVisible_ = false;
    // Choosing a level switches the point on, also when it was off.
    row.On[column] = True;
    // Comes after both the level and the switch are stored, because the colour depends on the two
    // together: choosing 0 dB gives green, -3 dB light blue.
    view_.SetColour({Command3, cell}, RoutingCellColour(row.On[column], row.Att[column]));
    session_.CommitEdit(DirtyRouting);
}

} // namespace kdm
