#include "app/change_marking.h"

#include "link/write_judgment.h"

namespace kdm {

void ChangeMarking::MarkDirty(Integer category)
{
    if (isTrue(link_.WriteHold) || category < 0 || category >= DirtyCategoryCount)
        return;
    link_.DirtyFlags[category] = True;
    ParamChanged = True;
}

RgbColour TogglePanelLock(SystemStatus& status, ChangeMarking& marking, WriteJudge& judge)
{
    status.PanelLockFlag = status.PanelLockFlag == True ? False : True;
    marking.MarkDirty(DirtyLock);
    judge.WriteJudgment();
    return LockButtonColour(status.PanelLockFlag);
}

} // namespace kdm
