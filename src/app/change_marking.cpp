/*
 * Turns an edit into a pending-send mark in the link state, then lets the write judgment act on
 * it. MarkForSending is the gate for marking: the settings match hears of an edit only if it
 * accepted the category. The free functions mark first and judge second, so the judgment already
 * sees the new mark.
 */
#include "app/change_marking.h"

#include "link/write_judgment.h"

namespace kdm {

void ChangeMarking::MarkDirty(Integer category)
{
    if (MarkForSending(category))
        match_.Edited();
}

bool ChangeMarking::MarkForSending(Integer category)
{
    if (isTrue(link_.WriteHold) || category < 0 || category >= DirtyCategoryCount)
        return false;
    link_.DirtyFlags[category] = True;
    return true;
}

void ChangeMarking::MarkMute(MuteKind kind, int index)
{
    if (!MarkForSending(DirtyMute))
        return;
    // Recorded only once the category was accepted, so a click during WriteHold leaves no mute
    // behind.
    link_.MutesClicked.Click(MuteNumber(kind, index));
    match_.Edited();
}

void CommitEdit(ChangeMarking& marking, WriteJudge& judge, Integer category)
{
    marking.MarkDirty(category);
    judge.WriteJudgment();
}

void CommitMute(ChangeMarking& marking, WriteJudge& judge, MuteKind kind, int index)
{
    marking.MarkMute(kind, index);
    judge.WriteJudgment();
}

void SendUnchanged(ChangeMarking& marking, WriteJudge& judge, Integer category)
{
    marking.MarkForSending(category);
    judge.WriteJudgment();
}

RgbColour TogglePanelLock(SystemStatus& status, ChangeMarking& marking, WriteJudge& judge)
{
    // Any value other than True turns into True, not just False.
    status.PanelLockFlag = status.PanelLockFlag == True ? False : True;
    CommitEdit(marking, judge, DirtyLock);
    return LockButtonColour(status.PanelLockFlag);
}

} // namespace kdm
