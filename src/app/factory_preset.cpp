#include "app/factory_preset.h"

#include "app/messages.h"
#include "app/settings_message.h"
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

PresetOutcome FactoryPreset::LoadFactoryPreset(Integer screenId, const ParameterImage* newSet)
{
    if (!isTrue(NewFileBusy)
        && ShowMessage(session_.Box, Message::FactoryPresetQuestion, QString(), session_.OnLine()) != MsgOk)
        return PresetOutcome::Unchanged;
    return session_.OnLine() ? ResetDevice(screenId, newSet) : LoadFactoryFile();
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

namespace {

// The running state (on-line flag, screen, file name) is the run's, not the set's.
void PutInKeepingRunningState(ParameterImage& image, const ParameterImage& set)
{
    const SystemStatus running = image.SystemStatus;
    image = set;
    image.SystemStatus = running;
}

} // namespace

void FactoryPreset::WaitForRestart()
{
    LinkController& link = session_.Link;
    ProcessEventsUntil([&] { return link.RestartWaitOver() || !session_.OnLine() || link.IsEnding(); });
}

void FactoryPreset::JudgeEditsAgainstTheImage()
{
    ImageStore& store = session_.Store;
    ShadowWholeImage(store.Image, store.DeviceShadow, GenerationOf(TrimDeviceVersion(session_.Replies.DeviceVersion)));
}

PresetOutcome FactoryPreset::KeepSettingsShown(const Exchange& reset)
{
    // Whatever the device holds now, it is not known to be these.
    session_.Match.MarkChanged();
    ShowOverSettings(session_, reset.Answered() ? Message::ResetUnread : Message::ResetOutcomeUnknown);
    return PresetOutcome::Unread;
}

PresetOutcome FactoryPreset::ResetDevice(Integer screenId, const ParameterImage* newSet)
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
    // before the restart wait; if nothing can send it, it must not go later.
    link.WaitUntilSent(reset);
    if (reset.PutOff())
        session_.Withdraw(DirtyReset);

    std::optional<GreyedDuringWait> editor;
    if (reset.Outcome() != ExchangeOutcome::NotSent) {
        if (screenId != ScreenAutomix)
            editor.emplace([this](bool greyed) { display_.SetEditorEnabled(!greyed); });
        // A restarting device may never answer its reset: nothing waits for
        // that answer. The link sends the reset again after each refusal, and
        // the device restarts from the one it takes.
        link.StartRestartWait();
        display_.ShowProgress();
        WaitForRestart();
        link.Timer2.stop();
        display_.HideProgress();
    }
    // Never sent, or refused until the link gave it up: the device kept its
    // settings, and the editor keeps those it showed.
    if (reset.Outcome() == ExchangeOutcome::NotSent || reset.Outcome() == ExchangeOutcome::Refused) {
        replies.PresetBusy = False;
        editor.reset();
        ShowOverSettings(session_, Message::ResetNotDone);
        return PresetOutcome::Unchanged;
    }

    // The device took its reset, or may have: nothing it held before is known
    // any more, neither its scene nor its settings. Until it is read, the
    // editor's settings stand for them.
    session_.Flags.LastRecalledScene = 0;
    JudgeEditsAgainstTheImage();

    // The restarting device gets ten transmissions of the version read,
    // whether or not it answered its reset.
    state.MaxRetries = ResetMaxRetries;
    Exchange read;
    if (session_.OnLine() && PlaceReadCommand(link, ReadKind::Version, 0))
        read = link.SendCommand();
    // Ends also when the link is lost, after which nothing can answer.
    const ExchangeOutcome version = link.WaitFor(read);
    state.MaxRetries = NormalMaxRetries;
    replies.SceneStored.fill(False);

    const bool answered = version == ExchangeOutcome::Answered;
    if (answered) {
        // New's set goes in only now: a device lost before leaves the editor
        // the settings shown, as the screen and the messages show them.
        if (newSet) {
            PutInKeepingRunningState(session_.Store.Image, *newSet);
            JudgeEditsAgainstTheImage();
        }
        ReadWholeDevice(session_, transfers_);
    }
    replies.PresetBusy = False;
    editor.reset();
    if (!answered)
        return KeepSettingsShown(reset);
    pause.SetRestart(PollRestart::Always);
    // What the device did with a reset it never acknowledged is unknown; what
    // the editor shows is what it holds now. Off line, the link has said that
    // the device cannot be reached.
    if (!reset.Answered() && session_.OnLine())
        ShowOverSettings(session_, Message::ResetUnanswered);
    return PresetOutcome::Replaced;
}

} // namespace kdm
