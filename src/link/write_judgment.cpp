#include "link/write_judgment.h"

#include "link/device_projector_code.h"
#include "link/read_commands.h"
#include "link/write_commands.h"
#include "model/scene_sections.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace kdm {

namespace {

// Every write is answered by 'A' and the carriage return.
constexpr Integer WriteReplyCount = 1;

Integer LowestMark(const LinkState& link)
{
    const auto& flags = link.DirtyFlags;
    const auto it = std::ranges::find_if(flags, [](Boolean flag) { return isTrue(flag); });
    return it == flags.end() ? Integer{-1} : static_cast<Integer>(it - flags.begin());
}

// The record's command for scene memory `memory`, from that scene's block.
QByteArray StoredSceneCommand(const ParameterImage& image, int memory, const WriteTarget& record)
{
    ParameterImage scene = image;
    for (int section = SectionInputFunction; section <= SectionGroupFader; ++section)
        RecallSceneSection(scene, section, memory);
    return SetWriteCommand(scene, record.Kind, static_cast<Integer>(memory), record.Sub);
}

// The fields the machine and projector set-up's command carries.
bool SameMachineSetup(const RemoteSetup& a, const RemoteSetup& b)
{
    return a.Machine.Port == b.Machine.Port && a.Machine.CtrlSOut == b.Machine.CtrlSOut && a.Projector == b.Projector;
}

} // namespace

void PlaceWriteCommand(LinkState& link, const QByteArray& command, const Exchange& putOff)
{
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(command.size()), link.SendBuffer.size());
    link.SendBuffer.fill(0);
    std::copy_n(command.begin(), length, link.SendBuffer.begin());
    CommRecord& send = link.Send();
    send.Length = static_cast<Integer>(length);
    send.Kind = ReadKind::WriteAck;
    send.Sub = 0;
    send.Active = True;
    link.Reply().Length = WriteReplyCount;
    link.InFlight.Open(putOff);
}

bool FindChangedParameter(ImageStore& store, LinkState& link, const EditContext& context,
                          const std::function<void(const QString&)>& note)
{
    const Integer category = LowestMark(link);
    if (category < 0)
        return false;
    link.DirtyFlags[category] = False;
    link.Reply().Retries = 0;
    PutOffSlot& putOff = link.PutOff[static_cast<std::size_t>(category)];

    const ParameterImage& image = store.Image;
    DeviceShadowRecords& shadow = store.DeviceShadow;
    ClickedMutes& clicked = link.MutesClicked;
    const auto target = CategoryCommand(category, image, shadow, context, clicked);
    if (!target) {
        clicked.DropSettled(image, shadow);
        putOff.Drop();
        return false;
    }
    const QByteArray command = SetWriteCommand(image, shadow, target->Kind, target->Selector, target->Sub);
    if (command.isEmpty()) {
        // Nothing went: the shadow keeps what the device holds, and the
        // difference waits for a command that can carry it.
        if (note) {
            const QByteArray code = WriteCommandCode(target->Kind, target->Sub);
            note(QStringLiteral("NOT SENT %1: a value has no device code")
                     .arg(code.isEmpty() ? QString::number(target->Kind) : QString::fromLatin1(code)));
        }
        putOff.Drop();
        return false;
    }
    CopySentFields(*target, image, shadow);
    clicked.DropSettled(image, shadow);
    link.ReadBack.Sent(*target);
    if (CategoryCompares(category) && CategoryCommand(category, image, shadow, context, clicked))
        link.DirtyFlags[category] = True;
    PlaceWriteCommand(link, command, putOff.Take());
    return true;
}

WriteJudge::WriteJudge(ImageStore& store, LinkState& link, WriteLink& port, EditContext& context)
    : store_(store), link_(link), port_(port), context_(context)
{
}

void WriteJudge::WriteJudgment()
{
    // The running loop sends what was marked meanwhile; a second one inside
    // its wait would take a mark the first has not built yet.
    if (running_)
        return;
    if (isTrue(context_.ReceiveHold)) {
        if (const Integer category = LowestMark(link_); category >= 0)
            ForgetEdit(link_, static_cast<std::size_t>(category));
        return;
    }
    SendWhatIsDue();
}

void WriteJudge::SendWhatIsDue()
{
    const QScopedValueRollback<bool> running(running_, true);
    while (SendNext()) {
    }
    // Off line or with the link down nothing goes: a connect writes every block.
    storedScenesDue_.clear();
}

bool WriteJudge::SendNext()
{
    if (!storedScenesDue_.empty()) {
        const WriteTarget record = storedScenesDue_.front();
        storedScenesDue_.pop_front();
        return WriteEachStoredScene(record);
    }
    if (!AnyEditPending(link_) || !isTrue(store_.Image.SystemStatus.OnLineFlag))
        return false;
    if (isTrue(link_.NakRecovery)) {
        // The link sends what is marked once the device answers again.
        for (std::size_t category = 0; category < sent_.size(); ++category)
            if (isTrue(link_.DirtyFlags[category]))
                sent_[category] = link_.PutOff[category].PutOff();
        return false;
    }
    if (!port_.WaitForFreeLink())
        return false;
    port_.SetStatusPoll(true);
    if (!LearnProjectorCodeWhenDue())
        return false;
    const Integer category = LowestMark(link_);
    if (FindChangedParameter(store_, link_, context_, [this](const QString& line) { port_.Note(line); }))
        sent_[static_cast<std::size_t>(category)] = port_.SendCommand();
    return true;
}

bool WriteJudge::LearnProjectorCodeWhenDue()
{
    if (LowestMark(link_) != DirtyRemote)
        return true;
    const RemoteSetup& edited = store_.Image.RemoteSetup;
    const auto due = CategoryCommand(DirtyRemote, store_.Image, store_.DeviceShadow, context_);
    if (!due || due->Kind != WriteKind::MachineProjector || MachineSetupCarried(edited, store_.DeviceShadow))
        return true;
    // Told already: the set-up stays unsent until the user changes it or a
    // new connection may know the device's code.
    if (setupNotSent_ && SameMachineSetup(*setupNotSent_, edited))
        return true;
    const bool canGo = LearnDeviceProjectorCode(store_, [this] { return port_.ReadMachineSetup(); });
    // Off line the link has told why; the edit waits for the next connection.
    if (!isTrue(store_.Image.SystemStatus.OnLineFlag))
        return false;
    if (!canGo) {
        setupNotSent_ = edited;
        if (TellSetupNotSent)
            TellSetupNotSent();
    }
    return port_.WaitForFreeLink();
}

Exchange WriteJudge::SentFor(Integer category) const
{
    return category >= 0 && category < DirtyCategoryCount ? sent_[static_cast<std::size_t>(category)] : Exchange{};
}

void WriteJudge::ForgetSent(Integer category)
{
    if (category >= 0 && category < DirtyCategoryCount)
        sent_[static_cast<std::size_t>(category)] = {};
}

void WriteJudge::Withdraw(Integer category)
{
    if (category >= 0 && category < DirtyCategoryCount)
        ForgetEdit(link_, static_cast<std::size_t>(category));
}

void WriteJudge::WriteToStoredScenes(const WriteTarget& record)
{
    // What the device reported is its own already.
    if (isTrue(context_.ReceiveHold))
        return;
    storedScenesDue_.push_back(record);
    if (!running_)
        SendWhatIsDue();
}

void WriteJudge::NewConnection()
{
    ForgetDeviceProjectorCode(store_.DeviceShadow);
    setupNotSent_.reset();
}

bool WriteJudge::WriteEachStoredScene(const WriteTarget& record)
{
    // A recall on the device of a scene this write has not reached yet
    // takes the scene's old name into the current settings: read back after
    // that recall, they get the user's name again.
    link_.ReadBack.NamesStored(record);
    for (int memory = 1; memory <= SceneCount; ++memory) {
        if (isTrue(store_.Image.SceneEmpty[static_cast<std::size_t>(memory - 1)]))
            continue;
        if (!isTrue(store_.Image.SystemStatus.OnLineFlag) || !port_.WaitForFreeLink())
            return false;
        const QByteArray command = StoredSceneCommand(store_.Image, memory, record);
        if (command.isEmpty()) {
            port_.Note(QStringLiteral("NOT SENT %1 to scene %2: a value has no device code")
                           .arg(QString::fromLatin1(WriteCommandCode(record.Kind, record.Sub))).arg(memory));
            continue;
        }
        port_.SetStatusPoll(true);
        PlaceWriteCommand(link_, command);
        port_.SendCommand();
    }
    return true;
}

} // namespace kdm
