/*
 * Builds the dialog's widgets once and keeps them in step with choice_, which holds the chosen
 * source and the ticks. A tick made by the user goes straight into choice_, while a new source
 * goes through ChooseSource, after which ShowChoice writes the resulting ticks back to the boxes.
 * OK hands choice_ to RunChannelCopy together with callbacks that hide the dialog and redraw the
 * screen behind it.
 */
#include "screens/ui/frm_copy.h"

#include "app/messages.h"
#include "platform/ui/title_width.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>

namespace kdm {

namespace {

// The target boxes fill one column downwards before the next begins: box 5 stands in row 5 % 4 = 1
// of column 5 / 4 = 1.
constexpr int BoxesPerColumn = 4;

} // namespace

frmCopy::frmCopy(LinkSession& session, std::function<void()> redrawScreen, QWidget* parent)
    : QDialog(parent), session_(session), redrawScreen_(std::move(redrawScreen)),
      choice_(session.Store.Image.SystemStatus)
{
    setWindowTitle(MessageTitle.toString());
    auto* layout = new QVBoxLayout(this);

    auto* source = new QHBoxLayout;
    auto* Label1 = new QLabel(QStringLiteral("Copy from"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    source->addWidget(Label1);
    Copy_from = new QComboBox(this);
    Copy_from->setObjectName(QStringLiteral("Copy_from"));
    Copy_from->addItems(choice_.Entries());
    source->addWidget(Copy_from);
    layout->addLayout(source);

    auto* Frame1 = new QGroupBox(QStringLiteral("To"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* boxes = new QGridLayout(Frame1);
    for (int i = 0; i < CopyChannelCount; ++i) {
        // A source list shorter than CopyChannelCount leaves the remaining boxes without a
        // caption; at() would be out of range for them.
        auto* box = new QCheckBox(i < choice_.Entries().size() ? choice_.Entries().at(i) : QString(), Frame1);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        // Each box keeps its caption's width: the stretch of a wider dialog would take no click.
        boxes->addWidget(box, i % BoxesPerColumn, i / BoxesPerColumn, Qt::AlignLeft);
        connect(box, &QCheckBox::toggled, this, [this, i](bool ticked) { choice_.SetTicked(i, ticked); });
        Check1[static_cast<std::size_t>(i)] = box;
    }
    layout->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    auto* Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* Command2 = new QPushButton(QStringLiteral("CANCEL"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    // A choice, even of the entry already shown, starts the ticks afresh.
    connect(Copy_from, &QComboBox::activated, this, &frmCopy::Copy_from_Click);
    connect(Command1, &QPushButton::clicked, this, &frmCopy::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // A negative source keeps the combo box's own selection. setCurrentIndex emits no activated
    // signal, so Copy_from_Click does not run here.
    if (choice_.Source() >= 0)
        Copy_from->setCurrentIndex(choice_.Source());
    ShowChoice();
    FixSizeForContentsAndTitle(*this);
}

void frmCopy::Copy_from_Click(int index)
{
    try {
        choice_.ChooseSource(index);
        ShowChoice();
    } catch (const std::exception& error) {
        ShowRunTimeError(session_.Box, error);
    }
}

void frmCopy::ShowChoice()
{
    for (int i = 0; i < CopyChannelCount; ++i) {
        QCheckBox* box = Check1[static_cast<std::size_t>(i)];
        // setChecked emits toggled, which would write back into choice_ while its ticks are still
        // being shown.
        const QSignalBlocker quiet(box);
        box->setChecked(choice_.Ticked(i));
        box->setEnabled(choice_.CanTick(i));
    }
}

void frmCopy::Command1_Click()
{
    try {
        RunChannelCopy(session_, choice_, {[this] { hide(); }, redrawScreen_});
        // Reached only when the copy returns normally; an exception skips it and goes to the
        // message below.
        accept();
    } catch (const std::exception& error) {
        ShowRunTimeError(session_.Box, error);
    }
}

} // namespace kdm
