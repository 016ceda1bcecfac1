#pragma once

// The GROUP FADER screen's logic: the eight fader groups' names, their input
// or output members and their MUTING switches, drawn from the image into a
// view state; each edit goes to the group's record and on to the device. A
// group holds inputs or outputs, never both: choosing a member of one kind
// greys the other kind's buttons of that group.

#include "app/display_renewal.h"
#include "app/link_session.h"
#include "screens/name_entry.h"

namespace kdm {

// Member buttons are numbered 10 x group + member, in both columns.
inline constexpr int GroupMemberStride = 10;
inline constexpr int GroupMembers = 8;
enum class MemberKind : int { Input = 0, Output = 1 };

class GroupScreen {
public:
    GroupScreen(LinkSession& session, Beeper& beeper);

    ViewState& View() { return view_; }

    // The load: draws the whole screen with WriteHold set, and clears it
    // whatever happens.
    void Load();
    void RenewGroupDisplay();
    // The status reply's share: the groups muted or unmuted on the device and
    // the LINE 4 row's name when the sub-source changed there.
    void RefreshFromStatus();

    void MemberClick(MemberKind kind, int group, int member);
    void MutingClick(int group);

    QString NameGotFocus(const QString& typed) const;
    NameEntry& Names() { return names_; }
    // Enter commits always; leaving the box commits a changed name only.
    void NameEnter(int group, const QString& typed);
    void NameLostFocus(int group, const QString& typed);

private:
    void RenewMembers(int group);
    void RenewLine4Name();
    // Greys and disables the other column of a group that has members of `kind`.
    void RenewOtherColumn(MemberKind kind, int group, bool hasMembers);

    LinkSession& session_;
    ParameterImage& image_;
    NameEntry names_;
    ViewState view_;
};

} // namespace kdm
