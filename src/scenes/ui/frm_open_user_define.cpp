/*
 * Puts widgets round logic_, which holds the drive, folder, file name, preview and result.
 * BuildControls makes the widgets and connects them, and the Fill methods, which write into those
 * widgets, run only after it. A choice in a list goes to logic_ first; the lists it may have
 * changed are then refilled, and ShowChoice copies the preview and the name back. The dialog
 * closes through ActionCommand_Click once the logic's action reports that it is finished, or
 * through reject, which tells the logic before closing.
 */
#include "scenes/ui/frm_open_user_define.h"

#include "app/file_listing.h"
#include "app/messages.h"
#include "app/ui/file_browser_lists.h"
#include "platform/ui/frame_lines.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kdm {

namespace {

constexpr int ListWidth = 180;
constexpr int ListHeight = 160;

} // namespace

frmOpenUserDefine::frmOpenUserDefine(ImageStore& store, LinkState& link, UserDefineState& state,
                                     MessageBox& box, Integer mode, QWidget* parent)
    : frmOpenUserDefine(store, link, state, box, mode, AvailableDrives(), QDir::homePath(), parent)
{
}

frmOpenUserDefine::frmOpenUserDefine(ImageStore& store, LinkState& link, UserDefineState& state,
                                     MessageBox& box, Integer mode, QStringList drives, const QString& folder,
                                     QWidget* parent)
    : QDialog(parent), logic_(store, link, state, box, mode, std::move(drives), folder)
{
    setWindowTitle(MessageTitle.toString());
    setModal(true);
    BuildControls();
    FillDrives();
    FillFolders();
    FillFiles();
    ShowChoice();
}

void frmOpenUserDefine::BuildControls()
{
    Drive1 = new QComboBox(this);
    Dir1 = new QListWidget(this);
    File1 = new QListWidget(this);
    InputText = new QLineEdit(this);
    ActionCommand = new QPushButton(logic_.ActionCaption(), this);
    CancelCommand = new QPushButton(QStringLiteral("Cancel"), this);
    Label1 = new QLabel(QStringLiteral("INDEX"), this);
    IndexLabel = new FramedLabel(this); // the box round the preview
    const std::pair<QWidget*, const char*> names[] = {
        {Drive1, "Drive1"},       {Dir1, "Dir1"},     {File1, "File1"},          {InputText, "InputText"},
        {ActionCommand, "ActionCommand"}, {CancelCommand, "CancelCommand"}, {Label1, "Label1"},
        {IndexLabel, "IndexLabel"},
    };
    // The object names let findChild reach a widget by its name.
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    for (QListWidget* list : {Dir1, File1})
        list->setFixedSize(ListWidth, ListHeight);
    // The preview is shown literally: by default QLabel renders text that looks like HTML as rich
    // text.
    IndexLabel->setTextFormat(Qt::PlainText);
    IndexLabel->setAlignment(Qt::AlignCenter);
    // Room for ten wide letters, so a short preview does not shrink the box and the dialog with
    // it.
    IndexLabel->setMinimumWidth(IndexLabel->fontMetrics().horizontalAdvance(QString(10, u'W')));
    InputText->setValidator(NewFileNameValidator(InputText));
    // When opening, the name cannot be typed; it still shows the file picked in the list, through
    // ShowChoice.
    InputText->setEnabled(!logic_.Opens());
    // eventFilter casts whatever is not InputText to QPushButton, so add only push buttons here.
    for (QWidget* control : {static_cast<QWidget*>(InputText), static_cast<QWidget*>(ActionCommand),
                             static_cast<QWidget*>(CancelCommand)})
        control->installEventFilter(this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a list could
    // then click one.
    ActionCommand->setAutoDefault(false);
    CancelCommand->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Drive1, 0, 0);
    grid->addWidget(Dir1, 1, 0);
    grid->addWidget(InputText, 0, 1);
    grid->addWidget(File1, 1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(ActionCommand);
    right->addWidget(CancelCommand);
    right->addWidget(Label1);
    right->addWidget(IndexLabel);
    right->addStretch();
    grid->addLayout(right, 0, 2, 2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Each call puts its second widget right after its first, so the chain must be built from
    // front to back.
    setTabOrder(Drive1, InputText);
    setTabOrder(InputText, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, ActionCommand);
    setTabOrder(ActionCommand, CancelCommand);

    // `activated` comes only from the user, so refilling the drives in code does not call this
    // handler again.
    connect(Drive1, &QComboBox::activated, this, &frmOpenUserDefine::Drive1_Change);
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Dir1_Change(item->data(FolderPathRole).toString()); });
    connect(File1, &QListWidget::itemSelectionChanged, this, &frmOpenUserDefine::File1_Click);
    // textEdited, unlike textChanged, stays silent when ShowChoice sets the text, so the logic's
    // own name is not fed back to it.
    connect(InputText, &QLineEdit::textEdited, this, [this](const QString& text) { logic_.SetName(text); });
    connect(ActionCommand, &QPushButton::clicked, this, &frmOpenUserDefine::ActionCommand_Click);
    connect(CancelCommand, &QPushButton::clicked, this, &frmOpenUserDefine::reject);
}

void frmOpenUserDefine::ActionCommand_Click()
{
    if (logic_.Action()) {
        // Any result but UserDefineOpened closes as Rejected, so the caller must read OpenResult
        // to tell the results apart. done() does not pass through reject(), so Cancel is not
        // called here.
        done(logic_.OpenResult() == UserDefineOpened ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    ShowChoice();
}

bool frmOpenUserDefine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Enter in the name only moves on to the action; it never acts by itself.
    if (watched == InputText)
        ActionCommand->setFocus();
    else
        static_cast<QPushButton*>(watched)->click();
    // The key stops here; the field and the dialog do not handle it a second time.
    return true;
}

void frmOpenUserDefine::reject()
{
    logic_.Cancel();
    QDialog::reject();
}

void frmOpenUserDefine::Drive1_Change(int index)
{
    if (logic_.ChangeDrive(Drive1->itemText(index))) {
        FillFolders();
        FillFiles();
    }
    FillDrives(); // back on the last drive that could be read, when this one could not
    ShowChoice();
}

void frmOpenUserDefine::Dir1_Change(const QString& folder)
{
    if (logic_.ChangeFolder(folder)) {
        FillFolders();
        FillFiles();
    }
    ShowChoice();
}

void frmOpenUserDefine::File1_Click()
{
    const QList<QListWidgetItem*> selected = File1->selectedItems();
    // The signal also comes when a selection is cleared; the logic then keeps its last name.
    if (selected.isEmpty())
        return;
    logic_.ClickFile(selected.front()->text());
    ShowChoice();
}

void frmOpenUserDefine::FillDrives()
{
    FillDriveList(*Drive1, logic_.Drives(), logic_.Drive());
}

void frmOpenUserDefine::FillFolders()
{
    FillFolderList(*Dir1, logic_.FolderTrail(), logic_.Folder(), logic_.SubFolders());
}

void frmOpenUserDefine::FillFiles()
{
    FillFileList(*File1, logic_.Files());
}

void frmOpenUserDefine::ShowChoice()
{
    IndexLabel->setText(logic_.Preview());
    // Setting the same text again would throw the cursor to the end while the user types in the
    // middle.
    if (InputText->text() != logic_.Name())
        InputText->setText(logic_.Name());
}

} // namespace kdm
