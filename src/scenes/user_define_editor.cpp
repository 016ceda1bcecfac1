/*
 * Carries the user's typed texts and choices from entries_ into store_.Image and marks them for
 * the device. The commit of a typed entry checks the text, writes the image, calls commitEdit_ and
 * only then copies the value to DeviceShadow, so during the call the shadow still holds the old
 * value. Enter commits even an unchanged value; Leave skips one that already matches. RenewText
 * handles the typed entries together, comparing them with the image instead of the shadow and
 * marking each category at most once.
 */
#include "scenes/user_define_editor.h"

#include "app/messages.h"
#include "link/dirty_categories.h"
#include "scenes/user_define.h"

#include <utility>

namespace kdm {

UserDefineEditor::UserDefineEditor(ImageStore& store, UserDefineState& state, EditContext& edit, MessageBox& box,
                                   std::function<void(Integer)> commitEdit)
    : store_(store), state_(state), edit_(edit), box_(box), commitEdit_(std::move(commitEdit))
{
}

void UserDefineEditor::Fill()
{
    const ParameterImage& image = store_.Image;
    entries_.Index = TrimmedFieldText(image.defPJ_Format.Index);
    for (int i = 0; i < UserWaitEntryCount; ++i)
        entries_.Waits[i] = QString::number(WaitSecondsOf(i, image.defPJ_Format.Time[i]));
    // The first two commands are the same for each input group; the others come from the slots of
    // the group in UserInputSelect.
    for (int i = 0; i < UserCommandEntryCount; ++i)
        entries_.Commands[i] = TrimmedFieldText(image.UserCommands[UserCommandSlot(i, image.UserInputSelect)]);
    entries_.BpsPosition = image.defPJ_Format.Bps - UserCodeBase;
    entries_.ParityPosition = image.defPJ_Format.Parity - UserCodeBase;
}

void UserDefineEditor::Refuse()
{
    ShowMessage(box_, Message::IncorrectCommand, QString(), isTrue(store_.Image.SystemStatus.OnLineFlag));
}

bool UserDefineEditor::CommitCommand(int entry, CommitWay way)
{
    QString& text = entries_.Commands[entry];
    if (!CheckCommandText(text)) {
        Refuse();
        return false;
    }
    // Padded after the check and before the store: ABC becomes AB0C, so the image gets whole hex
    // pairs and the entry takes the same text.
    text = EvenCommandText(text);
    const int slot = UserCommandSlot(entry, store_.Image.UserInputSelect);
    store_.Image.UserCommands[slot] = PaddedField<UserCommandTextLength>(text);
    // The image is already written here; a text that matches the shadow only saves marking the
    // category.
    if (way == CommitWay::Leave && text == TrimmedFieldText(store_.DeviceShadow.UserCommands[slot]))
        return true;
    commitEdit_(DirtyUserCommands);
    store_.DeviceShadow.UserCommands[slot] = store_.Image.UserCommands[slot];
    return true;
}

bool UserDefineEditor::CommitIndex(CommitWay way)
{
    const QString& text = entries_.Index;
    if (way == CommitWay::Leave && text.trimmed() == TrimmedFieldText(store_.DeviceShadow.defPJ_Format.Index))
        return true;
    if (!CheckIndexText(text)) {
        Refuse();
        return false;
    }
    store_.Image.defPJ_Format.Index = PaddedField<UserIndexTextLength>(text);
    commitEdit_(DirtyUserFormat);
    store_.DeviceShadow.defPJ_Format.Index = store_.Image.defPJ_Format.Index;
    return true;
}

bool UserDefineEditor::CommitWait(int entry, CommitWay way)
{
    QString& text = entries_.Waits[entry];
    if (!CheckWaitText(text)) {
        Refuse();
        return false;
    }
    // The exact code is a fraction for a value between two steps: 65 in a long wait gives
    // UserCodeBase + 5.5, equals no stored code, and so goes on to be rounded and committed.
    if (way == CommitWay::Leave
        && WaitCodeExact(entry, WaitTextNumber(text)) == store_.DeviceShadow.defPJ_Format.Time[entry])
        return true;
    const WaitCommit commit = CommitWaitText(entry, text);
    store_.Image.defPJ_Format.Time[entry] = commit.Code;
    text = QString::number(commit.Seconds);
    commitEdit_(DirtyUserFormat);
    store_.DeviceShadow.defPJ_Format.Time[entry] = commit.Code;
    return true;
}

bool UserDefineEditor::StepWait(int entry, bool up)
{
    // The kdm:: is needed: the bare name would find this method and not the function that computes
    // the step.
    const std::optional<WaitCommit> step = kdm::StepWait(entry, WaitTextNumber(entries_.Waits[entry]), up);
    if (!step)
        return false;
    entries_.Waits[entry] = QString::number(step->Seconds);
    store_.Image.defPJ_Format.Time[entry] = step->Code;
    commitEdit_(DirtyUserFormat);
    store_.DeviceShadow.defPJ_Format.Time[entry] = step->Code;
    return true;
}

void UserDefineEditor::SetListField(Integer& field, Integer& shadowField, ValueRange codes, int position, CommitWay way)
{
    const Integer code = static_cast<Integer>(UserCodeBase + position);
    // A negative position, as a combo box gives with nothing selected, or a code outside the range
    // is ignored without a message. Leave compares with the image's field here, not with the
    // shadow.
    if (position < 0 || !codes.Holds(code) || (way == CommitWay::Leave && code == field))
        return;
    field = code;
    commitEdit_(DirtyUserFormat);
    shadowField = code;
}

void UserDefineEditor::ChooseBps(int position, CommitWay way)
{
    entries_.BpsPosition = position;
    SetListField(store_.Image.defPJ_Format.Bps, store_.DeviceShadow.defPJ_Format.Bps, Ranges().ProtocolSpeed, position, way);
}

void UserDefineEditor::ChooseParity(int position, CommitWay way)
{
    entries_.ParityPosition = position;
    SetListField(store_.Image.defPJ_Format.Parity, store_.DeviceShadow.defPJ_Format.Parity, Ranges().ProtocolParity,
                 position, way);
}

void UserDefineEditor::SelectGroup(int group)
{
    if (group < 0 || group >= UserInputGroupCount)
        return;
    store_.Image.UserInputSelect = static_cast<Integer>(group);
    // Starts at 2 because entries 0 and 1 belong to no group. Text typed in the others but not yet
    // committed is replaced.
    for (int entry = 2; entry < UserCommandEntryCount; ++entry)
        entries_.Commands[entry] = TrimmedFieldText(store_.Image.UserCommands[UserCommandSlot(entry, group)]);
}

void UserDefineEditor::Test(int button)
{
    edit_.UserTestCode = UserTestCodeFor(button, store_.Image.UserInputSelect);
    commitEdit_(DirtyUserTest);
}

// Stores each typed entry that differs from the image and stops at the first refused one. The list
// positions are not looked at, since ChooseBps and ChooseParity store them when chosen.
std::optional<UserDefineEntry> UserDefineEditor::RenewText()
{
    ParameterImage& image = store_.Image;
    bool commandsChanged = false;
    bool formatChanged = false;
    // What was stored before a refused entry is marked all the same: leaving
    // it unmarked would keep it from the device while the image holds it.
    const auto settle = [&] {
        if (commandsChanged) {
            commitEdit_(DirtyUserCommands);
            store_.DeviceShadow.UserCommands = image.UserCommands;
        }
        if (formatChanged) {
            commitEdit_(DirtyUserFormat);
            store_.DeviceShadow.defPJ_Format = image.defPJ_Format;
        }
    };
    const auto refuse = [&](UserDefineEntry entry) {
        Refuse();
        settle();
        return entry;
    };

    // Padded before the comparison, so that a typed ABC counts as equal to a stored AB0C.
    for (QString& text : entries_.Commands)
        text = EvenCommandText(text);
    for (int i = 0; i < UserCommandEntryCount; ++i) {
        QString& text = entries_.Commands[i];
        const int slot = UserCommandSlot(i, store_.Image.UserInputSelect);
        if (text == TrimmedFieldText(image.UserCommands[slot]))
            continue;
        if (!CheckCommandText(text))
            return refuse({UserDefineEntry::Command, i});
        image.UserCommands[slot] = PaddedField<UserCommandTextLength>(text);
        commandsChanged = true;
    }
    if (entries_.Index.trimmed() != TrimmedFieldText(image.defPJ_Format.Index)) {
        if (!CheckIndexText(entries_.Index))
            return refuse({UserDefineEntry::Index, 0});
        image.defPJ_Format.Index = PaddedField<UserIndexTextLength>(entries_.Index);
        formatChanged = true;
    }
    for (int i = 0; i < UserWaitEntryCount; ++i) {
        const QString& text = entries_.Waits[i];
        const int seconds = WaitTextNumber(text);
        // Waits are compared as codes, not as texts, so 010 equals a stored 10 and is left alone.
        if (WaitCodeExact(i, seconds) == image.defPJ_Format.Time[i])
            continue;
        if (!CheckWaitText(text))
            return refuse({UserDefineEntry::Wait, i});
        image.defPJ_Format.Time[i] = RoundedWaitCode(i, seconds);
        formatChanged = true;
    }
    settle();
    return std::nullopt;
}

// Catches what RenewText passes over because the number matches: 10x reads as 10 there, but its
// third character is refused here. CheckCommandText also capitalises a to f, so the entries can
// change during this check.
std::optional<UserDefineEntry> UserDefineEditor::CheckAll()
{
    for (int i = 0; i < UserCommandEntryCount; ++i)
        if (!CheckCommandText(entries_.Commands[i]))
            return UserDefineEntry{UserDefineEntry::Command, i};
    for (int i = 0; i < UserWaitEntryCount; ++i)
        if (!CheckWaitText(entries_.Waits[i]))
            return UserDefineEntry{UserDefineEntry::Wait, i};
    if (!CheckIndexText(entries_.Index))
        return UserDefineEntry{UserDefineEntry::Index, 0};
    return std::nullopt;
}

} // namespace kdm
