/*
 * Lays out the file dialog and keeps its controls in step with logic_, which holds the drive,
 * folder, file, scene and name chosen. Each user action is passed to logic_ first; the lists it
 * affects are then refilled and ShowChoice copies the remaining state back into the controls. The
 * mode is read once, during construction, and decides which controls are visible. OK closes the
 * dialog only when logic_ reports that it has finished, while every form of cancelling goes
 * through reject.
 */
#include "app/ui/frm_open.h"

#include "app/file_listing.h"
#include "app/option_lists.h"
#include "app/ui/file_browser_lists.h"
#include "platform/ui/title_width.h"
#include "platform/ui/widget_list_targets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kdm {

namespace {

constexpr int ListWidth = 200;
constexpr int ListHeight = 180;

} // namespace

// Link() is dereferenced here, so the session needs a link before this constructor is used; the
// other one takes its reader from the caller.
frmOpen::frmOpen(LinkSession& session, QWidget* parent)
    : frmOpen(session, *session.Protocol.Link(), AvailableDrives(), StartFolder(session.Match),
              parent)
{
}

// The mode must be set before construction: caption, OK text and visible controls are taken from
// logic_ here and not refreshed later.
frmOpen::frmOpen(LinkSession& session, ProjectorFormatReader& projector, QStringList drives, const QString& folder,
                 QWidget* parent)
    : QDialog(parent), logic_(session, projector, std::move(drives), folder)
{
    setWindowTitle(logic_.Caption());
    setModal(true);
    BuildControls();
    // Comes before the size is fixed, because hidden controls take no room in a layout and the
    // dialog is to fit only those of its mode.
    ShowControlsOfMode();
    FillDrives();
    FillFolders();
    FillFiles();
    ShowChoice();
    // At the size of the controls of its mode, kept whatever the lists and
    // boxes show later, so that nothing moves under the pointer.
    FixSizeForContentsAndTitle(*this);
}

void frmOpen::BuildControls()
{
    Drive1 = new QComboBox(this);
    Dir1 = new QListWidget(this);
    File1 = new QListWidget(this);
    Frame1 = new QGroupBox(QStringLiteral("Infomation"), this);
    Label1 = new QLabel(Frame1);
    Label2 = new QLabel(QStringLiteral("SCENE No."), this);
    Combo1 = new QComboBox(this);
    Label3 = new QLabel(QStringLiteral("INDEX"), this);
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Combo2 = new QComboBox(this);
    Command1 = new QPushButton(logic_.OkCaption(), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    const std::pair<QWidget*, const char*> names[] = {
        {Drive1, "Drive1"}, {Dir1, "Dir1"},     {File1, "File1"},   {Frame1, "Frame1"},
        {Label1, "Label1"}, {Label2, "Label2"}, {Combo1, "Combo1"}, {Label3, "Label3"},
        {Text1, "Text1"},   {Text2, "Text2"},   {Combo2, "Combo2"}, {Command1, "Command1"},
        {Command2, "Command2"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    for (QListWidget* list : {Dir1, File1})
        list->setFixedSize(ListWidth, ListHeight);
    Label1->setTextFormat(Qt::PlainText); // an information text is never markup
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A box of the text's four lines, as wide as the dialog: the text of the
    // file clicked never resizes it, and an overlong line ends at its edge.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Label1->setMinimumWidth(ListWidth);
    Label1->setFixedHeight(Label1->fontMetrics().lineSpacing() * 4);
    Combo1->setMinimumContentsLength(3);
    (new QVBoxLayout(Frame1))->addWidget(Label1);
    Text1->setReadOnly(true);
    Text2->setValidator(NewFileNameValidator(Text2));
    // Filled once; ShowChoice and Combo1_Click work with positions in this list, so its order has
    // to agree with the scene numbers logic_ uses.
    ComboBoxList scenes(*Combo1);
    SetComboList(QStringLiteral("SCENE NO"), scenes);
    Combo2->addItems(logic_.FileTypes());
    // No button is pressed by Enter elsewhere: Enter in the name box only moves
    // on to the button, and a button takes Enter while it has the focus.
    for (QWidget* control : {static_cast<QWidget*>(Text2), static_cast<QWidget*>(Command1),
                             static_cast<QWidget*>(Command2)})
        control->installEventFilter(this);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    auto* lists = new QGridLayout;
    lists->addWidget(Text2, 0, 0);
    lists->addWidget(File1, 1, 0);
    lists->addWidget(Combo2, 2, 0);
    lists->addWidget(Drive1, 0, 1);
    lists->addWidget(Dir1, 1, 1); // level with the file list
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* scene = new QHBoxLayout;
    scene->addWidget(Label2);
    scene->addWidget(Combo1);
    scene->addWidget(Label3);
    scene->addWidget(Text1);
    auto* top = new QHBoxLayout;
    top->addLayout(lists);
    top->addLayout(buttons);
    auto* window = new QVBoxLayout(this);
    window->addLayout(top);
    window->addWidget(Frame1);
    window->addLayout(scene);

    // The combo boxes use activated and the name box textEdited, signals sent only for the user's
    // own actions. ShowChoice and the refills can therefore set these controls without calling the
    // handlers back.
    connect(Drive1, &QComboBox::activated, this, &frmOpen::Drive1_Change);
    // toString() yields a string of its own, so the path stays valid while Dir1_Change refills the
    // list that held the item.
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Dir1_Change(item->data(FolderPathRole).toString()); });
    connect(File1, &QListWidget::itemSelectionChanged, this, &frmOpen::File1_Click);
    connect(Combo1, &QComboBox::activated, this, &frmOpen::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &frmOpen::Combo2_Click);
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString& text) { logic_.SetSaveName(text); });
    connect(Command1, &QPushButton::clicked, this, &frmOpen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmOpen::reject);
}

// Opening shows the information frame, saving the name box and the file type in its place. The
// scene row depends on a separate question to logic_, as not every mode chooses a scene.
void frmOpen::ShowControlsOfMode()
{
    const bool opens = logic_.OpensFiles();
    const bool scene = logic_.ChoosesScene();
    Frame1->setVisible(opens);
    for (QWidget* widget : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Combo1),
                            static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text1)})
        widget->setVisible(scene);
    Text2->setVisible(!opens);
    Combo2->setVisible(!opens);
}

void frmOpen::Command1_Click()
{
    // True means the dialog has finished, not that the operation succeeded; Result() tells that.
    // On false the dialog stays open and shows what logic_ now holds.
    if (logic_.Ok()) {
        done(logic_.Result() == OpenResultDone ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    ShowChoice();
}

bool frmOpen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter; both count.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == Text2)
        Command1->setFocus();
    else
        static_cast<QPushButton*>(watched)->click();
    // Swallows the key press, so neither the control nor the dialog handles it a second time.
    return true;
}

void frmOpen::reject()
{
    // Recorded before the base class ends the modal loop, so the caller finds the result settled.
    // Command1_Click closes with done(), which does not pass through here, so a finished operation
    // is not cancelled afterwards.
    logic_.Cancel();
    QDialog::reject();
}

void frmOpen::Drive1_Change(int index)
{
    if (logic_.ChangeDrive(Drive1->itemText(index))) {
        FillFolders();
        FillFiles();
    }
    FillDrives(); // back on the last drive that could be read, when this one could not
    ShowChoice();
}

void frmOpen::Dir1_Change(const QString& folder)
{
    // When the folder cannot be taken, both lists keep showing the previous one.
    if (logic_.ChangeFolder(folder)) {
        FillFolders();
        FillFiles();
    }
    ShowChoice();
}

void frmOpen::File1_Click()
{
    const QList<QListWidgetItem*> selected = File1->selectedItems();
    // The selection signal also comes when a selection is cleared, as a refill of the list can do;
    // there is no file to report then, and the choice in logic_ stays.
    if (selected.isEmpty())
        return;
    logic_.ClickFile(selected.front()->text());
    ShowChoice();
}

void frmOpen::Combo1_Click(int index)
{
    logic_.ChooseScene(index);
    ShowChoice();
}

void frmOpen::Combo2_Click(int index)
{
    // The type has to change before the refill, since Files() is asked again for the new list;
    // drive and folders are not affected.
    logic_.ChangeFileType(index);
    FillFiles();
    ShowChoice();
}

void frmOpen::FillDrives()
{
    FillDriveList(*Drive1, logic_.Drives(), logic_.Drive());
}

void frmOpen::FillFolders()
{
    FillFolderList(*Dir1, logic_.FolderTrail(), logic_.Folder(), logic_.SubFolders());
}

void frmOpen::FillFiles()
{
    FillFileList(*File1, logic_.Files());
}

// Run after each action handled here, whether it succeeded or not, so that a control the user has
// moved falls back to the value logic_ accepted.
void frmOpen::ShowChoice()
{
    Label1->setText(logic_.Information());
    Combo1->setEnabled(logic_.SceneChoiceEnabled());
    Text1->setEnabled(logic_.SceneChoiceEnabled());
    Combo1->setCurrentIndex(logic_.ChosenScene());
    Text1->setText(logic_.SceneName());
    // setText moves the cursor to the end and clears the undo history, so an unchanged name is
    // left alone.
    if (Text2->text() != logic_.SaveName())
        Text2->setText(logic_.SaveName());
    Combo2->setCurrentIndex(logic_.FileType());
}

} // namespace kdm
