#pragma once

// The user-defined command editor without its window: the texts of the
// entries, their commits into the image (marked, judged and copied to the
// device's shadow), the spin buttons, the lists, the input groups, TEST, and
// the commit of everything before a save or close. The window shows the
// entries and passes the user's actions on.

#include "app/run_flags.h"
#include "link/change_finder.h"
#include "model/parameter_image.h"
#include "model/value_ranges.h"
#include "platform/message_box.h"
#include "scenes/user_define_entries.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace kdm {

// The entries as the window shows them.
struct UserDefineEntries {
    QString Index;
    std::array<QString, UserCommandEntryCount> Commands;
    std::array<QString, UserWaitEntryCount> Waits;
    int BpsPosition = 0;
    int ParityPosition = 0;
};

// An entry that a check refused, for the window to focus.
struct UserDefineEntry {
    enum Kind { Command, Wait, Index } What = Command;
    int Number = 0;

    bool operator==(const UserDefineEntry&) const = default;
};

enum class CommitWay { Enter, Leave };

class UserDefineEditor {
public:
    // commitEdit marks a dirty category and runs the write judgment.
    UserDefineEditor(ImageStore& store, UserDefineState& state, EditContext& edit, MessageBox& box,
                     std::function<void(Integer)> commitEdit);

    const UserDefineEntries& Entries() const { return entries_; }
    UserDefineEntries& Entries() { return entries_; }

    // Fills the entries from the set. The shadow keeps what the device
    // holds: a set that differs from it is still to be sent.
    void Fill();
    QString Title() const { return UserDefineEditorTitle(state_.UserDefineTitle); }
    Integer InputSelect() const { return store_.Image.UserInputSelect; }

    // Each commit returns false after "Incorrect command." when the entry is
    // refused; the record keeps its value and the entry its text.
    bool CommitCommand(int entry, CommitWay way);
    bool CommitIndex(CommitWay way);
    bool CommitWait(int entry, CommitWay way);
    // False when the entry is at the end of its range (the window beeps).
    bool StepWait(int entry, bool up);
    // A list chosen, or left (only a position that differs from the field
    // then counts).
    void ChooseBps(int position, CommitWay way);
    void ChooseParity(int position, CommitWay way);
    // Shows the command pair of input group g; nothing is sent.
    void SelectGroup(int group);
    // Asks the device to play the command of TEST button 0, 1 or 2.
    void Test(int button);

    // Commits every entry whose text differs from the record, as before a
    // save or on closing. Stops at the first refused entry, after reporting
    // it, and returns it; what was stored before it is still marked.
    std::optional<UserDefineEntry> RenewText();
    // The first entry whose text is refused, without a message.
    std::optional<UserDefineEntry> CheckAll();

private:
    void Refuse();
    void SetListField(Integer& field, Integer& shadowField, ValueRange codes, int position, CommitWay way);

    ImageStore& store_;
    UserDefineState& state_;
    EditContext& edit_;
    MessageBox& box_;
    std::function<void(Integer)> commitEdit_;
    UserDefineEntries entries_;
};

} // namespace kdm
