#include "app/factory_preset.h"

#include "app/messages.h"
#include "app/parameter_file.h"
#include "app/startup.h"
#include "app/transfer_report.h"
#include "link/dirty_categories.h"
#include "link/read_commands.h"
#include "link/read_protocol.h"
#include "link/shadow_of_image.h"
#include "link/status_poll_pause.h"
#include "model/scene_sections.h"
#include "platform/event_wait.h"
#include "platform/greyed_during_wait.h"

#include <QDir>

#include <optional>

namespace kdm {

FactoryPreset::FactoryPreset(LinkSession& session, BulkTransfers& transfers, TransferDisplay& display,
                             QString programDir)
    : session_(session), transfers_(transfers), display_(display), programDir_(std::move(programDir))
{
}

PresetOutcome FactoryPreset::LoadFactoryPreset(Integer screenId)
{
    if (!isTrue(NewFileBusy)
        && ShowMessage(session_.Box, Message::FactoryPresetQuestion, QString(), session_.OnLine()) != MsgOk)
        return PresetOutcome::Unchanged;
    return session_.OnLine() ? ResetDevice(screenId) : LoadFactoryFile();
}

PresetOutcome FactoryPreset::LoadFactoryFile()
{
    ImageStore& store = session_.Store;
    const NameText& version = session_.Replies.DeviceVersion;
    const CodeTables codes{session_.Tables, QByteArray(reinterpret_cast<const char*>(version.data()), version.size())};
    const QString path = QDir(programDir_).filePath(QString::fromLatin1(FactoryFileName));
    // Without the factory file there is no factory preset: as with New, the
    // settings, their scenes and their file all stay.
    if (const auto error = LoadParameterFile(store, codes, true, path)) {
        session_.Box.Show(error->text(), MessageStyle{MessageButtons::Ok, MessageIcon::None}, QString());
        return PresetOutcome::Unchanged;
    }

    ParameterImage& image = store.Image;
    RecallCurrentScene(image);
    session_.Replies.SceneStored.fill(False);
    // The scene memories are the factory's now: none of them was recalled.
    session_.Flags.LastRecalledScene = 0;
    image.SystemStatus.StartFileFlag = False;
    session_.Match.MatchFreshStart();
    return PresetOutcome::Replaced;
}

PresetOutcome FactoryPreset::ShowUnreadReset()
{
    // The device took its reset, so it holds its factory preset, which is the
    // factory file's too; only the read that would have shown it failed.
    if (LoadFactoryFile() != PresetOutcome::Replaced) {
        ShowMessage(session_.Box, Message::ResetUnreadSettingsKept, QString(), true);
        return PresetOutcome::Unread;
    }
    ImageStore& store = session_.Store;
    // The next edit is judged against what the device holds now.
    ShadowWholeImage(store.Image, store.DeviceShadow, GenerationOf(TrimDeviceVersion(session_.Replies.DeviceVersion)));
    ShowMessage(session_.Box, Message::ResetUnread, QString(), true);
    return PresetOutcome::Replaced;
}

void FactoryPreset::WaitForRestart()
{
    LinkController& link = session_.Link;
    // The bar shows 100 on the tick after the one that counted the last step.
    int ticks = 0;
    const auto counting = QObject::connect(&link.Timer2, &QTimer::timeout, [&ticks] { ++ticks; });
    ProcessEventsUntil([&] { return ticks > ProgressFullTicks || link.IsEnding(); });
    QObject::disconnect(counting);
}

PresetOutcome FactoryPreset::ResetDevice(Integer screenId)
{
    LinkController& link = session_.Link;
    LinkState& state = link.State();
    ReplyState& replies = session_.Replies;
    // Without a version the device is not read; a link still up (a reply that
    // failed its check) keeps being polled.
    StatusPollPause pause{link};
    replies.PresetBusy = True;

    // The reset is sent, not edited: what it does to the settings is read back.
    const Exchange reset = session_.SendUnchanged(DirtyReset);
    // Put off while the device refuses, it goes once the device answers again,
    // before the restart wait; if nothing can send it, it must not go after
    // the version read.
    link.WaitUntilSent(reset);
    if (reset.PutOff())
        session_.Withdraw(DirtyReset);
    // A restarting device may never answer its reset: nothing waits for that
    // answer, and the link sends nothing meanwhile.
    link.Timer2.start();
    state.ProgressTicks = 0;
    // Whatever the device was showing is gone with the reset.
    session_.Flags.LastRecalledScene = 0;

    std::optional<GreyedDuringWait> editor;
    if (screenId != ScreenAutomix)
        editor.emplace([this](bool greyed) { display_.SetEditorEnabled(!greyed); });
    display_.ShowProgress();
    WaitForRestart();
    link.Timer2.stop();
    display_.HideProgress();

    // The restarting device gets ten transmissions of the version read,
    // whether or not it answered its reset.
    state.MaxRetries = ResetMaxRetries;
    Exchange read;
    if (PlaceReadCommand(link, ReadKind::Version, 0))
        read = link.SendCommand();
    // Ends also when the link is lost, after which nothing can answer.
    const ExchangeOutcome version = link.WaitFor(read);
    state.MaxRetries = NormalMaxRetries;
    replies.SceneStored.fill(False);

    // Unanswered, the link has gone off line (or the user kept it): nothing is read.
    const bool answered = version == ExchangeOutcome::Answered;
    if (answered)
        ReadWholeDevice(session_, transfers_);
    replies.PresetBusy = False;
    editor.reset();
    if (answered)
        pause.SetRestart(PollRestart::Always);
    // What the device did with a reset it never acknowledged is unknown; what
    // the editor shows is what it holds now. Off line, the link has said that
    // the device cannot be reached.
    if (answered && !reset.Answered() && session_.OnLine())
        ShowMessage(session_.Box, Message::ResetUnanswered, QString(), true);
    if (answered)
        return PresetOutcome::Replaced;
    if (reset.Answered())
        return session_.OnLine() ? ShowUnreadReset() : PresetOutcome::Unread;
    // A device kept on line that answered nothing has, as far as anyone
    // knows, kept its settings; so has the editor.
    if (session_.OnLine())
        ShowMessage(session_.Box, Message::ResetNotDone, QString(), true);
    return PresetOutcome::Unanswered;
}

} // namespace kdm
