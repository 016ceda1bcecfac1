#include "screens/group_screen.h"

#include "app/screen_drawing.h"
#include "navigation/name_store.h"

namespace kdm {

namespace {

using enum ControlArray;

// Label1 holds both rows of names: inputs at 0 to 7 and outputs at 8 to 15.
constexpr int OutputLabelBase = 8;
constexpr int Line4Label = 7;
constexpr Integer NoSubSource = -1;
constexpr int SubSources = 6;
const QString EightBlanks(8, QLatin1Char(' '));

ControlArray Column(MemberKind kind)
{
    return kind == MemberKind::Input ? Command6 : Command7;
}

MemberKind Other(MemberKind kind)
{
    return kind == MemberKind::Input ? MemberKind::Output : MemberKind::Input;
}

// Member 3 of group 2 is button 23. With eight members and a stride of ten, numbers ending in 8 or
// 9 do not occur.
int MemberButton(int group, int member)
{
    return GroupMemberStride * group + member;
}

RgbColour OnOrFace(Boolean on)
{
    return isTrue(on) ? OnColour : ButtonFaceColour;
}

// Converts the whole fixed-length field, padding included. Callers that want the bare name trim
// the result themselves.
QString NameText8(const NameText& name, CodePage page)
{
    return FromCodePage(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())), page);
}

void DeclareGroupControls(ViewState& view)
{
    view.Declare(Text1, FaderGroupCount, {.Colour = RgbColour{255, 255, 255}});
    // Declared one at a time because the button numbers have gaps, which a plain count from 0
    // would fill with buttons that do not exist.
    for (int g = 0; g < FaderGroupCount; ++g)
        for (int k = 0; k < GroupMembers; ++k) {
            view.Declare({Command6, MemberButton(g, k)});
            view.Declare({Command7, MemberButton(g, k)});
        }
    view.Declare(Command5, FaderGroupCount);
    view.Declare(Label1, 2 * GroupMembers);
    view.Declare({Command2, 0});
    view.Declare({Shape10, 0}, {.Colour = InactiveColour});
    view.Declare({MenuOnLine, 0});
    view.Declare({MenuOffLine, 0});
}

} // namespace

// The name entry is given the code page of the language in force at construction, whereas drawing
// and storing look the language up each time.
GroupScreen::GroupScreen(LinkSession& session, Beeper& beeper)
    : session_(session), image_(session.Store.Image),
      names_(beeper, CodePageForLanguage(session.Store.Image.SystemStatus.LanguageCode))
{
    DeclareGroupControls(view_);
}

void GroupScreen::Load()
{
    image_.SystemStatus.CurrentScreen = ScreenGroupFader;
    DrawWithWriteHold(session_.Link.State(), [this] { RenewGroupDisplay(); });
}

void GroupScreen::RenewGroupDisplay()
{
    RenewOnLineMarks(view_, session_.OnLine());
    view_.SetColour({Command2, 0}, LockButtonColour(image_.SystemStatus.PanelLockFlag));

    const CodePage page = CodePageForLanguage(image_.SystemStatus.LanguageCode);
    RenewContext to{image_, session_.Replies, ScreenGroupFader, view_};
    // One index serves the group, the input strip and the output, which works because there are
    // eight of each.
    for (int g = 0; g < FaderGroupCount; ++g) {
        const auto s = static_cast<std::size_t>(g);
        view_.SetCaption({Text1, g}, NameText8(image_.GroupTable[s].Name, page));
        view_.SetCaption({Label1, g}, TrimmedName(NameText8(image_.InputBlock.Channel[s].Name, page)));
        view_.SetCaption({Label1, OutputLabelBase + g}, TrimmedName(NameText8(image_.OutputBlock.Channel[s].Name, page)));
        RenewSwitchColor(to, 56, g, g);
        RenewMembers(g);
    }
    // Has to follow the loop, which has just written strip 7's own name into the label that the
    // selected sub-source's name belongs in.
    RenewLine4Name();
    // Set again here so that a redraw made without Load also records this screen as the current
    // one.
    image_.SystemStatus.CurrentScreen = ScreenGroupFader;
}

void GroupScreen::RenewMembers(int group)
{
    const FaderGroup& record = image_.GroupTable[static_cast<std::size_t>(group)];
    bool inputs = false;
    bool outputs = false;
    // Every button is first painted from the record and enabled, which undoes any greying left by
    // an earlier drawing. The locks are laid over that only once both columns have been counted.
    for (int k = 0; k < GroupMembers; ++k) {
        for (const MemberKind kind : {MemberKind::Input, MemberKind::Output}) {
            const Boolean member = record.Member(static_cast<int>(kind), k);
            const ControlRef button{Column(kind), MemberButton(group, k)};
            view_.SetColour(button, OnOrFace(member));
            view_.SetEnabled(button, true);
        }
        inputs = inputs || isTrue(record.Member(0, k));
        outputs = outputs || isTrue(record.Member(1, k));
    }
    // A group with both kinds (from a file or the device) stays locked in both columns.
    if (inputs)
        RenewOtherColumn(MemberKind::Input, group, true);
    if (outputs)
        RenewOtherColumn(MemberKind::Output, group, true);
}

// With hasMembers false the other column is painted as unselected without a look at its record, so
// call it that way only when that column can have no members. RenewMembers passes true only.
void GroupScreen::RenewOtherColumn(MemberKind kind, int group, bool hasMembers)
{
    const ControlArray other = Column(Other(kind));
    for (int k = 0; k < GroupMembers; ++k) {
        const ControlRef button{other, MemberButton(group, k)};
        view_.SetEnabled(button, !hasMembers);
        view_.SetColour(button, hasMembers ? InactiveColour : ButtonFaceColour);
    }
}

void GroupScreen::RenewLine4Name()
{
    // The selection is checked before it is added to LINE4A below, since a bad one would index the
    // wrong record. Selection 2 reads record LINE4A + 2.
    const Integer select = image_.InputBlock.Line4Select;
    if (select == NoSubSource || select < 0 || select >= SubSources) {
        // A sub-source outside LINE 4A..4F (a damaged file) names no channel either.
        view_.SetCaption({Label1, Line4Label}, EightBlanks);
        return;
    }
    const CodePage page = CodePageForLanguage(image_.SystemStatus.LanguageCode);
    const auto channel = static_cast<std::size_t>(LINE4A + select);
    view_.SetCaption({Label1, Line4Label}, TrimmedName(NameText8(image_.InputBlock.Channel[channel].Name, page)));
}

void GroupScreen::RefreshFromStatus()
{
    const DeviceShadowRecords& shadow = session_.Store.DeviceShadow;
    RenewContext to{image_, session_.Replies, ScreenGroupFader, view_};
    for (int g = 0; g < FaderGroupCount; ++g) {
        const auto s = static_cast<std::size_t>(g);
        if (image_.GroupTable[s].Muting != shadow.GroupTable[s].Muting)
            RenewSwitchColor(to, 56, g, g);
    }
    if (image_.InputBlock.Line4Select != shadow.InputBlock.Line4Select)
        RenewLine4Name();
}

void GroupScreen::MemberClick(MemberKind kind, int group, int member)
{
    if (group < 0 || group >= FaderGroupCount || member < 0 || member >= GroupMembers)
        return;
    FaderGroup& record = image_.GroupTable[static_cast<std::size_t>(group)];
    // A reference into the image, so the toggle below is already stored when the button is painted
    // and the members are counted.
    Boolean& flag = record.Member(static_cast<int>(kind), member);
    flag = isTrue(flag) ? False : True;
    view_.SetColour({Column(kind), MemberButton(group, member)}, OnOrFace(flag));
    // Counted anew after the toggle. If input 3 was the group's only member, clicking it leaves
    // none, and the output column is enabled again.
    bool any = false;
    for (int k = 0; k < GroupMembers; ++k)
        any = any || isTrue(record.Member(static_cast<int>(kind), k));
    RenewOtherColumn(kind, group, any);
    session_.CommitEdit(DirtyFaderGroups);
}

void GroupScreen::MutingClick(int group)
{
    if (group < 0 || group >= FaderGroupCount)
        return;
    Boolean& muting = image_.GroupTable[static_cast<std::size_t>(group)].Muting[0];
    muting = isTrue(muting) ? False : True;
    RenewContext to{image_, session_.Replies, ScreenGroupFader, view_};
    RenewSwitchColor(to, 56, group, group);
    // Mutes take their own commit, which names the single group, instead of marking the fader
    // groups as edited.
    session_.CommitMute(MuteKind::Group, group);
}

QString GroupScreen::NameGotFocus(const QString& typed) const
{
    return TrimmedName(typed);
}

void GroupScreen::NameEnter(int group, const QString& typed)
{
    if (group < 0 || group >= FaderGroupCount)
        return;
    // Enter stores even an unchanged name, so a never-set one becomes blanks.
    const StoredName stored =
        StoreGroupName(image_, group, typed, CodePageForLanguage(image_.SystemStatus.LanguageCode), true);
    view_.SetCaption({Text1, group}, stored.Shown);
    session_.CommitEdit(DirtyFaderGroups);
    // The commit above is made in any case, but the stored scenes are written only when the name
    // really differs.
    if (stored.Changed)
        session_.WriteToStoredScenes(GroupNameRecord(group));
}

void GroupScreen::NameLostFocus(int group, const QString& typed)
{
    const StoredName stored =
        StoreGroupName(image_, group, typed, CodePageForLanguage(image_.SystemStatus.LanguageCode));
    // Unchanged as stored, the box may still show a form the record cannot hold.
    view_.SetCaption({Text1, group}, stored.Shown);
    // Merely passing through a box must neither mark the groups as edited nor write to the stored
    // scenes.
    if (!stored.Changed)
        return;
    session_.CommitEdit(DirtyFaderGroups);
    session_.WriteToStoredScenes(GroupNameRecord(group));
}

} // namespace kdm
