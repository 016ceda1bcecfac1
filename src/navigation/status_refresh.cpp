#include "navigation/status_refresh.h"

#include "link/read_commands.h"
#include "model/mix_records.h"
#include "model/scene_sections.h"

namespace kdm {

namespace {

// The fields the status reply reports, from the live records into the shadow.
void BringShadowLevel(const ParameterImage& image, DeviceShadowRecords& shadow)
{
    shadow.InputBlock.Line4Select = image.InputBlock.Line4Select;
    for (std::size_t c = 0; c < image.InputBlock.Channel.size(); ++c) {
        const InputChannel& live = image.InputBlock.Channel[c];
        InputChannel& device = shadow.InputBlock.Channel[c];
        device.State = live.State;
        device.Switch = live.Switch;
        device.Meter = live.Meter;
        device.Fader = live.Fader;
    }
    shadow.OutputBlock.State = image.OutputBlock.State;
    for (std::size_t c = 0; c < image.OutputBlock.Channel.size(); ++c) {
        const OutputChannel& live = image.OutputBlock.Channel[c];
        OutputChannel& device = shadow.OutputBlock.Channel[c];
        if (c < 8)
            device.State = live.State;
        device.Switch = live.Switch;
        device.Meter = live.Meter;
        device.Fader = live.Fader;
    }
    for (std::size_t s = 0; s < image.OutputBlock.Speaker.size(); ++s) {
        shadow.OutputBlock.Speaker[s].State = image.OutputBlock.Speaker[s].State;
        shadow.OutputBlock.Speaker[s].Muting = image.OutputBlock.Speaker[s].Muting;
    }
    for (std::size_t p = 0; p < image.RemoteSetup.InPort.size(); ++p)
        shadow.RemoteSetup.InPort[p].State = image.RemoteSetup.InPort[p].State;
    for (std::size_t p = 0; p < image.RemoteSetup.OutPort.size(); ++p)
        shadow.RemoteSetup.OutPort[p].OnOff = image.RemoteSetup.OutPort[p].OnOff;
    for (std::size_t g = 0; g < image.GroupTable.size(); ++g)
        shadow.GroupTable[g].Muting = image.GroupTable[g].Muting;
}

// A group name the device holds otherwise is the device's.
void TakeGroupNames(ParameterImage& image, const DeviceShadowRecords& shadow)
{
    for (std::size_t g = 0; g < image.GroupTable.size(); ++g)
        if (image.GroupTable[g].Name != shadow.GroupTable[g].Name)
            image.GroupTable[g].Name = shadow.GroupTable[g].Name;
}

// The screen on display, but the AUTOMIX window over ROUTING, which is left as it is.
void Redraw(LinkSession& session, EditorScreen* shown)
{
    if (shown && session.Store.Image.SystemStatus.CurrentScreen != ScreenAutomix)
        shown->RedrawAfterDeviceRecall();
}

void ApplyDeviceRecall(LinkSession& session, EditorScreen* shown)
{
    ParameterImage& image = session.Store.Image;
    RunFlags& flags = session.Flags;
    const Integer scene = image.SystemStatus.SceneNo;
    flags.LastRecalledScene = scene;
    if (scene == session.Replies.PrevSceneNo)
        return;
    // What the screens do while redrawing is the device's own state: nothing goes back.
    session.Edit.ReceiveHold = True;
    const bool recalled = scene >= 1 && scene <= SceneCount;
    if (recalled) {
        const SceneRecord& record = image.SceneHeader.SceneTable[static_cast<std::size_t>(scene - 1)];
        for (int section = SectionInputFunction; section <= SectionGroupFader; ++section)
            if (isTrue(record.RecallFilter[static_cast<std::size_t>(section)]))
                RecallSceneSection(image, section, scene);
        image.SceneHeader.CurrentScene = scene;
        flags.RecallFilterState = record.RecallFilter;
        flags.SceneNameEdit = record.Name;
    } else {
        flags.LastRecalledScene = 0;
    }
    DeviceShadowRecords& shadow = session.Store.DeviceShadow;
    CopyMixRecords(image, shadow);
    // A recall leaves the device's projector model as it was.
    const Integer projectorCode = shadow.RemoteSetup.Projector.Code;
    shadow.RemoteSetup = image.RemoteSetup;
    shadow.RemoteSetup.Projector.Code = projectorCode;
    shadow.SceneHeader.InfoText = image.SceneHeader.InfoText;
    shadow.SceneHeader.CurrentScene = image.SceneHeader.CurrentScene;
    shadow.SceneHeader.PowerOnSetting = image.SceneHeader.PowerOnSetting;
    // Whether the device took what was sent lately before the recall or
    // after it, only the device can tell: the link reads it back.
    if (recalled)
        session.Link.State().ReadBack.RecallApplied();
    Redraw(session, shown);
    session.Edit.ReceiveHold = False;
    session.Replies.PrevSceneNo = scene;
}

} // namespace

void RedrawAfterReadBack(LinkSession& session, EditorScreen* shown)
{
    Redraw(session, shown);
}

void RefreshFromStatus(LinkSession& session, EditorScreen* shown, int kind)
{
    if (kind != ReadKind::Status || isTrue(session.Replies.StartupPending))
        return;
    if (shown) {
        shown->RefreshFromStatus();
        if (session.Replies.PanelLockChanged)
            shown->RenewPanelLock();
    }
    BringShadowLevel(session.Store.Image, session.Store.DeviceShadow);
    TakeGroupNames(session.Store.Image, session.Store.DeviceShadow);
    ApplyDeviceRecall(session, shown);
}

} // namespace kdm
