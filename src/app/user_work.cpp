#include "app/user_work.h"

namespace kdm {

WorkRule RuleOf(UserCommand command)
{
    using enum TypedTextRule;
    using enum ReplacedSettings;
    switch (command) {
    case UserCommand::Save:
    case UserCommand::SaveAs:
    case UserCommand::Copy:
    case UserCommand::OffLine:
    case UserCommand::Upload:
    case UserCommand::ScreenSwitch:
    case UserCommand::SceneStore:
    case UserCommand::SceneRecall:
    case UserCommand::SceneClear:
        return {EnterFirst, Nothing, false};
    case UserCommand::Exit:
    case UserCommand::CloseBox:
        return {EnterFirst, Nothing, true};
    case UserCommand::New:
    case UserCommand::Open:
    case UserCommand::FactoryPreset:
    case UserCommand::Download:
        return {DropOnceReplaced, Everything, true};
    // Settings taken from another file's scene are a change to be saved, not a loss.
    case UserCommand::OpenScene:
        return {DropOnceReplaced, SceneSections, false};
    // Connect leaves it to the dialog's buttons; Cancel, the password and
    // About touch no setting; REMOTE has no box to type into, and the
    // projector set's editor, modal, enters its own.
    case UserCommand::OnLine:
    case UserCommand::ConnectCancel:
    case UserCommand::PasswordSetting:
    case UserCommand::About:
    case UserCommand::ProjectorSetOpen:
        return {Leave, Nothing, false};
    }
    return {Leave, Nothing, false};
}

CommandOnWork::CommandOnWork(UserCommand command, TypedTextHolder* holder) : rule_(RuleOf(command)), holder_(holder) {}

bool UserWork::Start(const CommandOnWork& work) const
{
    const WorkRule& rule = work.rule_;
    if (work.holder_ && rule.TypedText == TypedTextRule::EnterFirst) {
        if (!work.holder_->EnterTypedText())
            return false;
        if (waitForDevice_)
            waitForDevice_();
    }
    return !rule.AsksToSave || !AskToSave || AskToSave(work.holder_);
}

void CommandOnWork::Replaced()
{
    if (holder_ && rule_.TypedText == TypedTextRule::DropOnceReplaced)
        holder_->DropTypedText(rule_.Replaces);
}

} // namespace kdm
