/*
 * Builds a dialog for editing projector commands, waits and port format, with editor_ holding the
 * entries behind the widgets. An entry that is left, or confirmed with Return, goes through
 * Commit: its text is copied into editor_.Entries(), the editor takes or refuses it, and commands
 * and waits are shown again as the editor left them. The File menu actions and closing first copy
 * the texts with TakeTexts, since an entry may still hold uncommitted typing. In the other
 * direction subEdit refills the editor and the widgets, at construction, after a file is opened
 * and when the window is shown again.
 */
#include "scenes/ui/frm_userdefine.h"

#include "app/messages.h"
#include "app/ui/form_scaling.h"
#include "model/state_colours.h"
#include "platform/ui/entry_keys.h"
#include "platform/ui/frame_lines.h"
#include "scenes/ui/byte_scale.h"
#include "scenes/ui/frm_open_user_define.h"
#include "scenes/user_define.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace kdm {

namespace {

constexpr int DesignWidth = 616;
constexpr int DesignHeight = 518;
constexpr MessageStyle PlainOk{MessageButtons::Ok, MessageIcon::None};

// Pixels below the menu bar. Every command row has its entry, wide enough for
// 48 digits of the fixed-pitch font, in one column and its wait in another.
constexpr int CommandLeft = 28;
// Ends at 28 + 356 = 384, which leaves 16 pixels before the wait column at 400.
constexpr int CommandWidth = 356;
constexpr int WaitLeft = 400;
constexpr int TestLeft = 520;
constexpr int RowHeight = 20;
constexpr int ScaleHeight = 18;
constexpr int FrameLeft = 8;
constexpr int FrameWidth = 600;
// The tops of the power-on and standby frames, and of the input-select frame.
constexpr int PowerFrameTop[2] = {56, 152};
// The frames are spaced 12 apart: the first ends at 56 + 84 = 140 and the next starts at 152; the
// second ends at 236 and the select frame starts at 248.
constexpr int PowerFrameHeight = 84;
constexpr int SelectFrameTop = 248;
constexpr int SelectFrameHeight = 196;
// Within a frame: the column captions, then the entry row.
constexpr int CaptionOffset = 8;
constexpr int ColumnCaptionHeight = 14;
constexpr int RowOffset = 24;
constexpr int GroupRowOffset = 14;
// The first row has to clear the group buttons, which end at 248 + 14 + 22 = 284, and the column
// captions, which take 294 to 308.
constexpr int SelectRowTop[2] = {310, 360};

const char* const GroupCaptions[UserInputGroupCount] = {"VIDEO", "S VIDEO", "RGB", "COMPONENT", "LAN"};

QString ColourSheet(RgbColour c)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c.Red).arg(c.Green).arg(c.Blue);
}

// Capitals only; FilterKey accepts a to f separately and turns them into capitals.
bool IsHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

} // namespace

// The editor is built from links_ and not from the parameter, which has already been moved from.
frmUserdefine::frmUserdefine(UserDefineWindowLinks links, QWidget* parent)
    : QDialog(parent), links_(std::move(links)),
      editor_(links_.Store, links_.State, links_.Edit, links_.Box, links_.CommitEdit)
{
    setModal(true);
    // On every locale: the frames are laid out for it.
    setFont(QFont(QStringLiteral("Arial"), 8));
    // Kept as a replaceable function; Open, Save and SaveAs reach the file dialog only through it.
    ShowFileDialog = [this](Integer mode) { return RunFileDialog(mode); };
    BuildControls();
    // Needs the widgets that BuildControls makes, and fills them before the form is adjusted to
    // the screen.
    subEdit();
    AdjustFormToScreen(*this, DesignWidth, DesignHeight);
}

frmUserdefine::~frmUserdefine()
{
    // The entries outlive the editor while the base class deletes them; a
    // focus change then must not reach a commit.
    for (QObject* child : findChildren<QWidget*>())
        child->removeEventFilter(this);
}

void frmUserdefine::BuildControls()
{
    // A plain child, not part of a layout, so LayOut places it and moves everything else down by
    // its height.
    MenuBar = new QMenuBar(this);
    QMenu* file = MenuBar->addMenu(QStringLiteral("File"));
    connect(file->addAction(QStringLiteral("Open")), &QAction::triggered, this, &frmUserdefine::Open);
    connect(file->addAction(QStringLiteral("Save")), &QAction::triggered, this, &frmUserdefine::Save);
    connect(file->addAction(QStringLiteral("Save As")), &QAction::triggered, this, &frmUserdefine::SaveAs);

    IndexText = new QLineEdit(this);
    IndexText->setMaxLength(UserIndexTextLength);
    bitsCombo = new QComboBox(this);
    ParityCombo = new QComboBox(this);
    const QFont fixedPitch(QStringLiteral("Courier New"), 9);
    for (int i = 0; i < UserCommandEntryCount; ++i) {
        CommandText[i] = new QLineEdit(this);
        CommandText[i]->setMaxLength(UserCommandTextLength);
        CommandText[i]->setFont(fixedPitch); // the byte scale under the entry counts fixed-width pairs
        CommandScale[i] = new ByteScale(*CommandText[i], this);
    }
    for (int i = 0; i < UserWaitEntryCount; ++i) {
        TimeText[i] = new QLineEdit(this);
        // The power-on and standby waits take three digits, up to 999; the two input-select waits
        // take two, up to 99.
        TimeText[i]->setMaxLength(i < 2 ? 3 : 2);
        TimeUp[i] = new QToolButton(this);
        TimeUp[i]->setArrowType(Qt::UpArrow);
        TimeDown[i] = new QToolButton(this);
        TimeDown[i]->setArrowType(Qt::DownArrow);
        connect(TimeUp[i], &QToolButton::clicked, this, [this, i] { Step(i, true); });
        connect(TimeDown[i], &QToolButton::clicked, this, [this, i] { Step(i, false); });
    }
    for (int g = 0; g < UserInputGroupCount; ++g) {
        SelectButton[g] = new QPushButton(QLatin1String(GroupCaptions[g]), this);
        // The choice of group can change what the entries hold, so they are shown afresh along
        // with the button colours.
        connect(SelectButton[g], &QPushButton::clicked, this, [this, g] {
            editor_.SelectGroup(g);
            ShowEntries();
            ShowGroupColours();
        });
    }
    for (int t = 0; t < 3; ++t) {
        testButton[t] = new QPushButton(QStringLiteral("TEST"), this);
        connect(testButton[t], &QPushButton::clicked, this, [this, t] { editor_.Test(t); });
    }
    ExitButton = new QPushButton(QStringLiteral("EXIT"), this);
    // A close asked for by the program is not spontaneous, and closeEvent treats it differently
    // from the window's own close box.
    connect(ExitButton, &QPushButton::clicked, this, &QDialog::close);

    connect(bitsCombo, &QComboBox::activated, this, [this](int position) { editor_.ChooseBps(position, CommitWay::Enter); });
    connect(ParityCombo, &QComboBox::activated, this,
            [this](int position) { editor_.ChooseParity(position, CommitWay::Enter); });

    for (QWidget* entry : {static_cast<QWidget*>(IndexText), static_cast<QWidget*>(bitsCombo),
                           static_cast<QWidget*>(ParityCombo)})
        entry->installEventFilter(this);
    for (QLineEdit* entry : CommandText)
        entry->installEventFilter(this);
    for (QLineEdit* entry : TimeText)
        entry->installEventFilter(this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return could then
    // press one of them.
    for (QPushButton* button : SelectButton)
        button->setAutoDefault(false);
    for (QPushButton* button : testButton)
        button->setAutoDefault(false);
    ExitButton->setAutoDefault(false);

    LayOut();

    // The select frame's TEST comes after both of its command rows, although it stands above them.
    // The up and down arrows are not in the chain.
    QWidget* order[] = {IndexText,    bitsCombo,     ParityCombo,   CommandText[0], TimeText[0], testButton[0],
                        CommandText[1], TimeText[1], testButton[1], SelectButton[0], SelectButton[1],
                        SelectButton[2], SelectButton[3], SelectButton[4], CommandText[2], TimeText[2],
                        CommandText[3], TimeText[3], testButton[2], ExitButton};
    // Each call links one pair, so the pairs must be made from first to last for the whole chain
    // to hold.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmUserdefine::LayOut()
{
    const int top = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, DesignWidth, top);
    // Vertical positions given to place, and so to the helpers built on it, count from below the
    // menu bar.
    const auto place = [top](QWidget* control, int left, int y, int width, int height) {
        control->setGeometry(left, top + y, width, height);
    };
    const auto caption = [this, &place](const char* text, int left, int y, int width, int height = RowHeight) {
        auto* label = new QLabel(QLatin1String(text), this);
        place(label, left, y, width, height);
        return label;
    };
    // A section's frame, its title cutting the frame's top line.
    const auto section = [this, &place, &caption](const char* title, QRect area) {
        auto* frame = new FramePanel(this);
        frame->setForegroundRole(QPalette::Mid);
        place(frame, area.x(), area.y(), area.width(), area.height());
        // The frame is created after the entries and would cover them if it stayed on top.
        frame->lower();
        // Starts half a row above the frame, so the filled background hides the line behind the
        // title. The width of 0 is provisional; adjustSize sets the real one.
        QLabel* label = caption(title, area.x() + 8, area.y() - RowHeight / 2, 0);
        label->setAutoFillBackground(true);
        label->adjustSize();
    };
    const auto waitEntry = [&place, this](int i, int y) {
        place(TimeText[i], WaitLeft, y, 40, RowHeight);
        place(TimeUp[i], WaitLeft + 42, y, 16, RowHeight / 2);
        // The two arrows share one row, each half its height.
        place(TimeDown[i], WaitLeft + 42, y + RowHeight / 2, 16, RowHeight / 2);
    };
    const auto commandEntry = [&place, this](int i, int y) {
        place(CommandText[i], CommandLeft, y, CommandWidth, RowHeight);
        // One pixel below the entry and of the same left edge and width, so that the scale lines
        // up with the digits above it.
        place(CommandScale[i], CommandLeft, y + RowHeight + 1, CommandWidth, ScaleHeight);
    };

    caption("INDEX", 12, 18, 40);
    place(IndexText, 56, 18, 96, RowHeight);
    // The width works out at 444, which puts the right edge at 608, level with the frames below.
    section("PORT SETTINGS", {164, 10, FrameWidth + FrameLeft - 164, 36});
    caption("BITS PER SECOND", 174, 18, 104);
    place(bitsCombo, 282, 18, 76, RowHeight);
    caption("PARITY BIT", 384, 18, 60);
    place(ParityCombo, 448, 18, 72, RowHeight);

    const char* const powerTitles[2] = {"PROJECTOR POWER ON", "PROJECTOR POWER STANDBY"};
    for (int i = 0; i < 2; ++i) {
        const int frameTop = PowerFrameTop[i];
        section(powerTitles[i], {FrameLeft, frameTop, FrameWidth, PowerFrameHeight});
        caption("COMMAND", CommandLeft, frameTop + CaptionOffset, 80, ColumnCaptionHeight);
        caption("WAIT [SEC.]", WaitLeft, frameTop + CaptionOffset, 80, ColumnCaptionHeight);
        commandEntry(i, frameTop + RowOffset);
        waitEntry(i, frameTop + RowOffset);
        place(testButton[i], TestLeft, frameTop + RowOffset, 76, RowHeight + 2);
    }

    section("PROJECTOR INPUT SELECT", {FrameLeft, SelectFrameTop, FrameWidth, SelectFrameHeight});
    for (int g = 0; g < UserInputGroupCount; ++g)
        place(SelectButton[g], CommandLeft + 78 * g, SelectFrameTop + GroupRowOffset, 74, RowHeight + 2);
    place(testButton[2], TestLeft, SelectFrameTop + GroupRowOffset, 76, RowHeight + 2);
    // The same distance from captions to entries as in the power frames: 310 - 24 + 8 = 294.
    const int captionTop = SelectRowTop[0] - RowOffset + CaptionOffset;
    caption("COMMAND", CommandLeft, captionTop, 80, ColumnCaptionHeight);
    caption("WAIT", WaitLeft, captionTop, 40, ColumnCaptionHeight);
    for (int row = 0; row < 2; ++row) {
        const int y = SelectRowTop[row];
        const char* mark = row == 0 ? "1" : "2";
        caption(mark, CommandLeft - 12, y, 10);
        // Entries 0 and 1 belong to the power frames, so the select rows use 2 and 3 for commands
        // and waits alike.
        commandEntry(2 + row, y);
        caption(mark, WaitLeft - 12, y, 10);
        waitEntry(2 + row, y);
        caption("[SEC.]", WaitLeft + 62, y, 40);
    }
    caption("COMMAND SEQUENCE: COMMAND 1, WAIT 1, COMMAND 2, LINE 4 SELECT, WAIT 2", CommandLeft,
            SelectFrameTop + SelectFrameHeight - RowHeight - 8, FrameWidth - 2 * CommandLeft);

    place(ExitButton, TestLeft, SelectFrameTop + SelectFrameHeight + 12, 76, RowHeight + 4);
    setFixedSize(DesignWidth, DesignHeight);
}

// The lists are filled before ShowEntries, which sets their current positions; a position in an
// empty list would be lost.
void frmUserdefine::subEdit()
{
    for (auto [combo, key] : {std::pair{bitsCombo, "defPJ_Format.Bps"}, std::pair{ParityCombo, "defPJ_Format.Parity"}}) {
        const QSignalBlocker quiet(combo); // filling is no choice
        combo->clear();
        // A key without entries leaves the list empty.
        combo->addItems(FormatComboEntries(QLatin1String(key)).value_or(QStringList()));
    }
    editor_.Fill();
    ShowEntries();
    ShowGroupColours();
    ShowTitle();
}

void frmUserdefine::ShowAgainModal()
{
    // As a fresh window: what is typed now commits on closing.
    openInProgress_ = false;
    subEdit();
    // Qt applies a change of modality when the window is next shown, so this has to come before
    // show().
    setWindowModality(Qt::ApplicationModal);
    // Blocks the caller until the dialog finishes. A close that closeEvent ignores does not finish
    // it, and the wait goes on.
    QEventLoop closed;
    connect(this, &QDialog::finished, &closed, &QEventLoop::quit);
    show();
    closed.exec();
}

// Copies the editor's entries into the widgets and overwrites whatever is typed there, so callers
// that want to keep typed text must take it first.
void frmUserdefine::ShowEntries()
{
    const UserDefineEntries& e = editor_.Entries();
    IndexText->setText(e.Index);
    for (int i = 0; i < UserCommandEntryCount; ++i)
        CommandText[i]->setText(e.Commands[i]);
    for (int i = 0; i < UserWaitEntryCount; ++i)
        TimeText[i]->setText(e.Waits[i]);
    // Setting the positions from the editor must not look like a choice by the user.
    const QSignalBlocker quietBits(bitsCombo);
    const QSignalBlocker quietParity(ParityCombo);
    bitsCombo->setCurrentIndex(e.BpsPosition);
    ParityCombo->setCurrentIndex(e.ParityPosition);
}

void frmUserdefine::ShowGroupColours()
{
    for (int g = 0; g < UserInputGroupCount; ++g)
        SelectButton[g]->setStyleSheet(g == editor_.InputSelect() ? ColourSheet(SelectedModeColour) : ColourSheet(ButtonFaceColour));
}

// Finds the entry by comparing pointers, so one call commits one entry. The texts are written into
// the editor's own entries, which the commit may change before they are shown again.
void frmUserdefine::Commit(QObject* entry, CommitWay way)
{
    UserDefineEntries& e = editor_.Entries();
    bool taken = true;
    QLineEdit* box = qobject_cast<QLineEdit*>(entry);
    if (entry == IndexText) {
        e.Index = IndexText->text();
        taken = editor_.CommitIndex(way);
    }
    for (int i = 0; i < UserCommandEntryCount; ++i)
        if (entry == CommandText[i]) {
            e.Commands[i] = CommandText[i]->text();
            taken = editor_.CommitCommand(i, way);
            CommandText[i]->setText(e.Commands[i]); // the capitals and the even length
        }
    for (int i = 0; i < UserWaitEntryCount; ++i)
        if (entry == TimeText[i]) {
            e.Waits[i] = TimeText[i]->text();
            taken = editor_.CommitWait(i, way);
            TimeText[i]->setText(e.Waits[i]);
        }
    // The lists arrive here only by losing the focus; a choice made in one goes to the editor
    // through its activated signal.
    if (entry == bitsCombo)
        editor_.ChooseBps(bitsCombo->currentIndex(), CommitWay::Leave);
    if (entry == ParityCombo)
        editor_.ChooseParity(ParityCombo->currentIndex(), CommitWay::Leave);
    // Only a text box that refuses its text on leaving gets the focus back. After Return it still
    // has the focus.
    if (!taken && way == CommitWay::Leave && box)
        box->setFocus();
}

bool frmUserdefine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Opening the File menu or a list's pop-up is no leaving: the user
        // has not finished the entry.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // A refused entry takes the focus back; not while a message about it
        // is what took the focus away.
        if (QApplication::activeModalWidget() == this || !QApplication::activeModalWidget())
            Commit(watched, CommitWay::Leave);
        // False lets the widget handle its own loss of focus as well.
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return FilterKey(watched, static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// Returns true to swallow the key and false to let the widget have it.
bool frmUserdefine::FilterKey(QObject* watched, QKeyEvent* key)
{
    if (watched == bitsCombo || watched == ParityCombo) {
        // Only the arrows choose; moving between controls stays the window's.
        const int code = key->key();
        return code != Qt::Key_Up && code != Qt::Key_Down && code != Qt::Key_Tab && code != Qt::Key_Backtab;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Return is used up here, so it never reaches the dialog as a request to press a button.
        Commit(watched, CommitWay::Enter);
        return true;
    }
    if (!TypesText(*key))
        return false; // moving about and editing is no typing
    // Taking the first character needs a text that is not empty, so the test above must stay ahead
    // of this line.
    const QChar typed = key->text().front();
    const bool isIndex = watched == IndexText;
    const bool isWait = std::find(TimeText.begin(), TimeText.end(), box) != TimeText.end();
    // The index takes printable ASCII, a wait takes decimal digits, and what remains is a command,
    // which takes hexadecimal digits in either case.
    bool take = false;
    if (isIndex)
        take = typed >= u' ' && typed <= u'~';
    else if (isWait)
        take = typed >= u'0' && typed <= u'9';
    else
        take = IsHexDigit(typed) || (typed >= u'a' && typed <= u'f');
    // Selected text does not count, because typing replaces it: a two-digit wait holding 15 with
    // both digits selected still takes a new digit.
    const bool full = TextBesideSelection(*box).size() >= box->maxLength();
    if (!take || full) {
        // The index refuses silently; commands and waits beep.
        if (!isIndex)
            QApplication::beep();
        return true;
    }
    if (!isIndex && !isWait && typed.isLower()) {
        // The capital is inserted in place of the typed letter, so the key itself must be
        // swallowed or the letter would appear twice.
        box->insert(typed.toUpper());
        return true;
    }
    return false;
}

void frmUserdefine::Step(int entry, bool up)
{
    // A click on an arrow does not take the focus from the entry, so typed text may not have been
    // committed; the step must start from what is shown.
    editor_.Entries().Waits[entry] = TimeText[entry]->text();
    if (!editor_.StepWait(entry, up))
        QApplication::beep();
    // Shown after a refused step too, so the box and the editor agree.
    TimeText[entry]->setText(editor_.Entries().Waits[entry]);
}

void frmUserdefine::FocusEntry(const UserDefineEntry& entry)
{
    switch (entry.What) {
    case UserDefineEntry::Command:
        CommandText[entry.Number]->setFocus();
        break;
    case UserDefineEntry::Wait:
        TimeText[entry.Number]->setFocus();
        break;
    case UserDefineEntry::Index:
        IndexText->setFocus();
        break;
    }
}

Integer frmUserdefine::RunFileDialog(Integer mode)
{
    frmOpenUserDefine dialog(links_.Store, links_.Link, links_.State, links_.Box, mode, this);
    dialog.exec();
    // Read after exec() has returned, while the dialog object still exists.
    return dialog.OpenResult();
}

// Needed wherever all entries are used at once, because opening the File menu does not commit the
// one being typed in. The two lists are left out: their choices reach the editor when they are
// made.
void frmUserdefine::TakeTexts()
{
    UserDefineEntries& e = editor_.Entries();
    e.Index = IndexText->text();
    for (int i = 0; i < UserCommandEntryCount; ++i)
        e.Commands[i] = CommandText[i]->text();
    for (int i = 0; i < UserWaitEntryCount; ++i)
        e.Waits[i] = TimeText[i]->text();
}

void frmUserdefine::Open()
{
    TakeTexts();
    // CheckAll yields the refused entry or nothing, so a value here means that opening stops
    // before the file dialog.
    if (editor_.CheckAll()) {
        ShowMessage(links_.Box, Message::IncorrectCommand, QString(), isTrue(links_.Store.Image.SystemStatus.OnLineFlag));
        return;
    }
    // While this is set, closeEvent does not renew the entries, so old texts are not committed
    // during the open.
    openInProgress_ = true;
    if (ShowFileDialog(UserDefineModeOpen) == UserDefineOpened) {
        // The callback is optional and runs before the widgets are refilled. When nothing was
        // opened, the entries stay as typed.
        if (links_.TakeLoadedSet)
            links_.TakeLoadedSet();
        subEdit();
    }
    openInProgress_ = false;
}

// True only when the renewal refused nothing and the check that follows finds nothing either.
bool frmUserdefine::EntriesReadyToSave()
{
    TakeTexts();
    const auto refused = editor_.RenewText();
    // Comes before the refusal is handled, so the boxes show the editor's entries in both cases.
    ShowEntries();
    if (refused) {
        FocusEntry(*refused);
        return false;
    }
    return !editor_.CheckAll();
}

// Without a known path the file dialog asks for one; with a path the user must confirm overwriting
// that file. The title is shown again in either case, even after a declined question or a failed
// write.
void frmUserdefine::Save()
{
    if (!EntriesReadyToSave())
        return;
    if (links_.State.UserDefinePath.isEmpty()) {
        ShowFileDialog(UserDefineModeSave);
    } else if (ShowMessage(links_.Box, Message::OverwriteQuestion, QString(), isTrue(links_.Store.Image.SystemStatus.OnLineFlag))
               == MsgOk) {
        // The file is written from the store's image and not from the boxes, so EntriesReadyToSave
        // has to come first. A returned error means the write failed, and its text is shown.
        if (const auto error = WriteUserDefineFile(links_.Store.Image, links_.State.UserDefinePath))
            links_.Box.Show(error->text(), PlainOk, MessageTitle.toString());
    }
    ShowTitle();
}

void frmUserdefine::SaveAs()
{
    if (!EntriesReadyToSave())
        return;
    // Asks for a file even when a path is already known.
    ShowFileDialog(UserDefineModeSaveAs);
    ShowTitle();
}

void frmUserdefine::keyPressEvent(QKeyEvent* event)
{
    // The editor has no Cancel: Esc would close it past the commit on closing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmUserdefine::closeEvent(QCloseEvent* event)
{
    TakeTexts();
    // Only the close box may keep the window open over a refused entry.
    if (const auto refused = editor_.CheckAll()) {
        ShowMessage(links_.Box, Message::IncorrectCommand, QString(), isTrue(links_.Store.Image.SystemStatus.OnLineFlag));
        // Spontaneous means the close came from the window system. EXIT with a refused entry shows
        // the message too, but then goes on closing.
        if (event->spontaneous()) {
            FocusEntry(*refused);
            event->ignore();
            return;
        }
    }
    // Closing is the last chance to commit, except during an open. A refusal by RenewText is not
    // looked at here and does not stop the close.
    if (!openInProgress_) {
        editor_.RenewText();
        ShowEntries();
    }
    // The base class rejects the dialog, which emits finished and so ends the wait in
    // ShowAgainModal.
    QDialog::closeEvent(event);
}

QString frmUserdefine::UserdefineButtonCaption() const
{
    // Uses the index in the store, so text typed but not yet committed does not show in the
    // caption.
    return UserDefineButtonCaption(links_.Store.Image.defPJ_Format.Index);
}

} // namespace kdm
