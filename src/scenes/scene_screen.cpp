/*
 * Draws the scene settings from the parameter image into a ViewState and writes the user's choices
 * back. Load leads to RenewSceneDisplay, which repaints from image_ and flags_; RenewHighlight,
 * RenewOperations and RenewSceneEdit serve both it and SelectScene. The selected scene's name and
 * recall filter are edited in flags_, not in its scene record, while the information text,
 * power-on choice and recall keys go into the image. Those image edits and a new name end in
 * CommitEdit; selecting a scene or toggling a filter does not. Scene numbers start at 1, button
 * and table indexes at 0.
 */
#include "scenes/scene_screen.h"

#include "app/option_lists.h"
#include "app/scene_edit.h"
#include "app/screen_drawing.h"
#include "navigation/name_store.h"
#include "platform/string_list_target.h"

namespace kdm {

namespace {

using enum ControlArray;

constexpr int OperationButtons = 3;
constexpr int NoEntry = -1;
constexpr int PowerOnEntryCount = 3;
// A recall key holds '0' + scene: '1' for scene 1 up to 'D' for scene 20.
constexpr Integer FirstRecallKeyCode = '1';
const QString EightBlanks(8, QLatin1Char(' '));
const QString PowerOnKey = QStringLiteral("POWER ON SETTING");
const QString RecallKey = QStringLiteral("SCENE RECALL");

void DeclareSceneControls(ViewState& view)
{
    view.Declare(Command3, SceneButtonCount, {.Colour = InactiveColour});
    view.Declare(Shape1, SceneButtonCount, {.Colour = SelectedModeColour, .Visible = false});
    view.Declare(Command4, OperationButtons);
    view.Declare(Command6, RecallFilterCount, {.Colour = InactiveColour});
    view.Declare({Text1, 0});
    view.Declare({Text2, 0});
    view.Declare({Combo1, 0}, {.Values = {NoEntry}});
    view.Declare(Combo2, RecallKeyCount, {.Values = {NoEntry}});
    view.Declare({Command2, 0});
    view.Declare({Shape10, 0}, {.Colour = InactiveColour});
    view.Declare({MenuOnLine, 0});
    view.Declare({MenuOffLine, 0});
}

QStringList Entries(const QString& key)
{
    StringListTarget list;
    SetComboList(key, list);
    return list.Entries;
}

// Builds the list only to learn whether SetComboList reports success, which is the return value 1;
// the entries themselves are dropped.
bool Fills(const QString& key)
{
    StringListTarget list;
    return SetComboList(key, list) == 1;
}

template <std::size_t N>
QString Decoded(const FixedText<N>& text, CodePage page)
{
    // The whole field of N bytes is handed over, so the text needs no terminator and may fill the
    // field completely.
    return FromCodePage(QByteArrayView(text.data(), static_cast<qsizetype>(N)), page);
}

RgbColour FilterColour(Boolean set)
{
    return isTrue(set) ? OnColour : InactiveColour;
}

// Guards the table accesses that use scene - 1: 0 and 21 both fail, so neither can index outside
// the twenty entries.
bool ValidScene(Integer scene)
{
    return scene >= 1 && scene <= SceneCount;
}

} // namespace

// image_ and flags_ refer into the session, so the session must outlive the screen.
SceneScreen::SceneScreen(LinkSession& session, Beeper& beeper)
    : session_(session), image_(session.Store.Image), flags_(session.Flags),
      names_(beeper, CodePageForLanguage(session.Store.Image.SystemStatus.LanguageCode)),
      info_(beeper, CodePageForLanguage(session.Store.Image.SystemStatus.LanguageCode), InfoTextBytes)
{
    DeclareSceneControls(view_);
}

CodePage SceneScreen::Page() const
{
    // Looked up on each call, so text is converted by the language code the image holds at that
    // moment.
    return CodePageForLanguage(image_.SystemStatus.LanguageCode);
}

QStringList SceneScreen::PowerOnEntries()
{
    return Entries(PowerOnKey);
}

QStringList SceneScreen::RecallKeyEntries()
{
    return Entries(RecallKey);
}

void SceneScreen::Load()
{
    // Set here as well as at the end of RenewSceneDisplay, because that method can return early
    // when a list does not fill.
    image_.SystemStatus.CurrentScreen = ScreenScene;
    DrawWithWriteHold(session_.Link.State(), [this] { RenewSceneDisplay(); });
}

void SceneScreen::RenewSceneDisplay()
{
    view_.SetColour({Command2, 0}, ButtonFaceColour);
    for (int i = 0; i < SceneButtonCount; ++i)
        view_.SetColour({Command3, i}, InactiveColour);
    for (int b = 0; b < OperationButtons; ++b)
        view_.SetColour({Command4, b}, ButtonFaceColour);
    // Without the power-on list the drawing stops here, leaving the scene and operation buttons in
    // the neutral colours just given.
    if (!Fills(PowerOnKey))
        return;
    RenewOnLineMarks(view_, session_.OnLine());
    view_.SetColour({Command2, 0}, LockButtonColour(image_.SystemStatus.PanelLockFlag));

    RenewSceneColours();
    // A scene number from a file outside 1..20 counts as no scene selected.
    const Integer scene = image_.SceneHeader.CurrentScene;
    if (!ValidScene(scene)) {
        // Scene 0 matches no button, since i would have to be -1, so every highlight is hidden.
        RenewHighlight(0);
        for (int b = 0; b < OperationButtons; ++b)
            view_.SetEnabled({Command4, b}, false);
    } else {
        RenewHighlight(scene);
        RenewOperations(scene);
        // Has to come before RenewSceneEdit, which draws the name and filter from flags_ and not
        // from the scene's record.
        FollowSelectedScene(flags_, image_);
        RenewSceneEdit(scene);
    }

    const Integer powerOn = image_.SceneHeader.PowerOnSetting;
    // The stored setting is itself the list index: 0 to 2 are shown, while 3 or a negative value
    // becomes -1, no choice.
    view_.SetValue({Combo1, 0}, 0, powerOn >= 0 && powerOn < PowerOnEntryCount ? powerOn : NoEntry);
    view_.SetCaption({Text2, 0}, Decoded(image_.SceneHeader.InfoText, Page()));
    for (int k = 0; k < RecallKeyCount; ++k) {
        if (!Fills(RecallKey))
            return;
        // A key value from a file that names no scene shows no choice.
        const Integer entry = image_.SceneHeader.SceneRecall[static_cast<std::size_t>(k)] - FirstRecallKeyCode;
        // The code '5' gives entry 4, which is scene 5; 'D' gives 68 - 49 = 19, the last entry.
        view_.SetValue({Combo2, k}, 0, entry >= 0 && entry < SceneCount ? entry : NoEntry);
    }
    image_.SystemStatus.CurrentScreen = ScreenScene;
}

void SceneScreen::RedrawAfterDeviceRecall()
{
    RenewContext to{image_, session_.Replies, ScreenScene, view_};
    RenewSwitchColor(to, 60, 0, 0);
    RenewSceneDisplay();
}

void SceneScreen::RenewSceneColours()
{
    for (int i = 0; i < SceneButtonCount; ++i)
        view_.SetColour({Command3, i}, isTrue(image_.SceneEmpty[static_cast<std::size_t>(i)]) ? InactiveColour
                                                                                              : ButtonFaceColour);
    // With no valid selection the method ends before the green mark, so only the empty and stored
    // colours show.
    if (!ValidScene(image_.SceneHeader.CurrentScene))
        return;
    // The last recalled scene is green, even when it has been cleared since.
    if (ValidScene(flags_.LastRecalledScene))
        view_.SetColour({Command3, flags_.LastRecalledScene - 1}, OnColour);
}

void SceneScreen::RenewHighlight(int scene)
{
    for (int i = 0; i < SceneButtonCount; ++i)
        view_.SetVisible({Shape1, i}, i == scene - 1);
}

void SceneScreen::RenewOperations(int scene)
{
    // Recall and clear both need something stored, so an empty scene disables the two.
    const bool stored = !isTrue(image_.SceneEmpty[static_cast<std::size_t>(scene - 1)]);
    view_.SetEnabled({Command4, RecallButton}, stored);
    view_.SetEnabled({Command4, ClearButton}, stored);
}

void SceneScreen::RenewFilterToggles(const std::array<Boolean, RecallFilterCount>& filter)
{
    for (int k = 0; k < RecallFilterCount; ++k)
        view_.SetColour({Command6, k}, FilterColour(filter[static_cast<std::size_t>(k)]));
}

void SceneScreen::RenewSceneEdit(int scene)
{
    const auto s = static_cast<std::size_t>(scene - 1);
    // An empty scene shows no name until the user commits one.
    const bool unnamed = isTrue(image_.SceneEmpty[s]) && flags_.SceneNameEdit == image_.SceneHeader.SceneTable[s].Name;
    view_.SetCaption({Text1, 0}, unnamed ? EightBlanks : ShownName(flags_.SceneNameEdit, Page()));
    view_.SetSubject({Text1, 0}, scene);
    RenewFilterToggles(flags_.RecallFilterState);
}

void SceneScreen::SelectScene(int button)
{
    if (button < 0 || button >= SceneButtonCount)
        return;
    const int scene = button + 1;
    image_.SceneHeader.CurrentScene = static_cast<Integer>(scene);
    // Fills the working name and filter that RenewSceneEdit draws below; in the other order the
    // box and toggles would still show the previous scene's.
    TakeStoredSceneEdit(flags_, image_, static_cast<Integer>(scene));
    RenewHighlight(scene);
    RenewOperations(scene);
    RenewSceneEdit(scene);
}

// Changes flag and colour together so the two cannot drift apart. The group is not checked here;
// callers pass 0 to RecallFilterCount - 1.
void SceneScreen::SetFilterFlag(int group, bool set)
{
    flags_.RecallFilterState[static_cast<std::size_t>(group)] = set ? True : False;
    view_.SetColour({Command6, group}, FilterColour(flags_.RecallFilterState[static_cast<std::size_t>(group)]));
}

void SceneScreen::FilterClick(int group)
{
    if (!ValidScene(image_.SceneHeader.CurrentScene) || group < 0 || group >= RecallFilterCount)
        return;
    auto& filter = flags_.RecallFilterState;
    // Toggle 0 gives every group its own new state: if it was off, all turn on, whatever mix they
    // had before.
    if (group == 0) {
        const bool set = !isTrue(filter[0]);
        for (int k = 0; k < RecallFilterCount; ++k)
            SetFilterFlag(k, set);
        return;
    }
    // Flag 0 may be set only while all the other groups are. With everything on, a click on group
    // 3 clears 0 and then 3; a second click sets 3 again, and the check at the end finds all
    // groups on and sets 0.
    if (isTrue(filter[0]))
        SetFilterFlag(0, false);
    SetFilterFlag(group, !isTrue(filter[static_cast<std::size_t>(group)]));
    if (std::all_of(filter.begin() + 1, filter.end(), [](Boolean f) { return isTrue(f); }))
        SetFilterFlag(0, true);
}

QString SceneScreen::GotFocus(const QString& typed) const
{
    return TrimmedName(typed);
}

// Callers check that a scene is selected. The caption is made from the encoded name, so the box
// shows what was kept and not what was typed.
void SceneScreen::CommitSceneName(const QString& typed)
{
    flags_.SceneNameEdit = EncodedName(typed, Page());
    view_.SetCaption({Text1, 0}, ShownName(flags_.SceneNameEdit, Page()));
    session_.CommitEdit(DirtyInfo);
}

void SceneScreen::NameEnter(const QString& typed)
{
    if (ValidScene(image_.SceneHeader.CurrentScene))
        CommitSceneName(typed);
}

void SceneScreen::NameLostFocus(const QString& typed)
{
    if (!ValidScene(image_.SceneHeader.CurrentScene))
        return;
    // Compared as stored, so that a name the field cannot hold as typed is not committed again and again.
    if (ShownName(EncodedName(typed, Page()), Page()) != ShownName(flags_.SceneNameEdit, Page()))
        CommitSceneName(typed);
    else // the box may still show a form the field cannot hold
        view_.SetCaption({Text1, 0}, ShownName(flags_.SceneNameEdit, Page()));
}

QString SceneScreen::InfoEnter(const QString& typed)
{
    // Fitted before it is stored, so the text committed and the text returned to the box are the
    // same.
    const QString shown = FitInfoText(typed, Page());
    CommitInfoText(image_, shown, Page(), true);
    session_.CommitEdit(DirtyInfo);
    return shown;
}

QString SceneScreen::InfoLostFocus(const QString& typed)
{
    // Only a commit that reports a change marks an edit, so merely leaving the box sends nothing,
    // unlike Enter.
    if (CommitInfoText(image_, typed, Page()))
        session_.CommitEdit(DirtyInfo);
    // Also when unchanged as stored: the box may still show a form the field cannot hold.
    return FitInfoText(typed, Page());
}

void SceneScreen::PowerOnClick(int entry)
{
    // An entry of -1, the value for no choice, is refused here and never reaches the image.
    if (entry < 0 || entry >= PowerOnEntryCount)
        return;
    image_.SceneHeader.PowerOnSetting = static_cast<Integer>(entry);
    session_.CommitEdit(DirtyInfo);
}

void SceneScreen::RecallKeyClick(int key, int entry)
{
    if (key < 0 || key >= RecallKeyCount || entry < 0 || entry >= SceneCount)
        return;
    // Each key holds a single character code, so scenes above 9 run on past the digits: entry 9,
    // scene 10, is stored as 58, the colon. RenewSceneDisplay subtracts the same base, so both
    // must change together.
    image_.SceneHeader.SceneRecall[static_cast<std::size_t>(key)] = static_cast<Integer>(FirstRecallKeyCode + entry);
    session_.CommitEdit(DirtyRecallKeys);
}

} // namespace kdm
