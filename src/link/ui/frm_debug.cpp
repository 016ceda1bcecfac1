/*
 * Shows the communication log in a window that keeps no log data of its own: CommLog holds the
 * lines, the time labels and the hide flag, and its signals make the window redraw the list or
 * labels concerned. The buttons act on the log and not on the widgets. Opening the window starts
 * the log afresh.
 */
#include "link/ui/frm_debug.h"

#include "platform/ui/qt_colour.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kdm {

// The log is held by reference and must outlive the window. The widgets belong to their Qt parent,
// so nothing here deletes them.
frmDebug::frmDebug(CommLog& log, const QString& portPath, QWidget* parent)
    : QWidget(parent)
    , CommPortLabel(new QLabel(this))
    , StartTimeLabel(new QLabel(this))
    , EndTimeLabel(new QLabel(this))
    , Close(new QPushButton(QStringLiteral("Close"), this))
    , AllStatus(new QPushButton(QStringLiteral("ALL STATUS"), this))
    , Clear(new QPushButton(QStringLiteral("CLEAR"), this))
    , log_(log)
{
    setWindowTitle(QStringLiteral("Debug From"));

    auto* labels = new QHBoxLayout;
    for (QLabel* label : {CommPortLabel, StartTimeLabel, EndTimeLabel})
        labels->addWidget(label);
    auto* lists = new QGridLayout;
    for (int list = 0; list < CommLogListCount; ++list) {
        List1[list] = new QListWidget(this);
        // Two lists to a row: list 1 goes to row 0, column 1, and list 2 to row 1, column 0.
        lists->addWidget(List1[list], list / 2, list % 2); // sent above, received below
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Close, AllStatus, Clear})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(760, 520);

    // Connected before ClearLists runs below, so that a change it signals reaches the widgets.
    connect(&log_, &CommLog::listChanged, this, &frmDebug::ShowList);
    connect(&log_, &CommLog::labelsChanged, this, &frmDebug::ShowLabels);
    connect(AllStatus, &QPushButton::clicked, this, [this] {
        log_.DebugHideStatus = !log_.DebugHideStatus;
        ColourAllStatus();
    });
    connect(Clear, &QPushButton::clicked, &log_, &CommLog::ClearLists);
    connect(Close, &QPushButton::clicked, this, &QWidget::close);

    move(0, 0);
    log_.ClearLists();
    ColourAllStatus();
    CommPortLabel->setText(QStringLiteral("NOW PORT : ") + portPath);
    log_.SetStartTimeLabel(QStringLiteral("START TIME: ") + LogTimeStamp());
    // Called directly, so the labels are filled even without a signal from the log.
    ShowLabels();
}

void frmDebug::ShowList(int list)
{
    QListWidget* widget = List1.at(static_cast<std::size_t>(list));
    const QStringList& lines = log_.List(list);
    // A list one longer than the widget is taken as an append, so the log must not alter older
    // lines in the same step. The other cases, such as a cleared list, are rebuilt. The test also
    // proves the list is not empty before last() is called.
    if (lines.size() == widget->count() + 1) {
        widget->addItem(lines.last()); // the usual case: one line added
    } else {
        widget->clear();
        widget->addItems(lines);
    }
    widget->scrollToBottom();
}

void frmDebug::ShowLabels()
{
    StartTimeLabel->setText(log_.StartTimeLabel());
    EndTimeLabel->setText(log_.EndTimeLabel());
}

void frmDebug::ColourAllStatus()
{
    QPalette palette = AllStatus->palette();
    // The sense is inverted: the button is lit while DebugHideStatus is false.
    palette.setColor(QPalette::Button, ToQColor(log_.DebugHideStatus ? ButtonFaceColour : OnColour));
    AllStatus->setPalette(palette);
    AllStatus->setAutoFillBackground(true);
}

} // namespace kdm
