#pragma once

// The communication log window, shown in debug mode: the four lists of the
// log (sent and received frames, hexadecimal and text), the port and the
// connection's start and end times, and the ALL STATUS, CLEAR and Close buttons.

#include "link/comm_log.h"

#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;

namespace kdm {

class frmDebug : public QWidget {
    Q_OBJECT
public:
    // portPath is the port the link talks on, named as the system names it.
    frmDebug(CommLog& log, const QString& portPath, QWidget* parent = nullptr);

    QLabel* CommPortLabel;
    QLabel* StartTimeLabel;
    QLabel* EndTimeLabel;
    std::array<QListWidget*, CommLogListCount> List1{};
    QPushButton* Close;
    QPushButton* AllStatus;
    QPushButton* Clear;

private:
    void ShowList(int list);
    void ShowLabels();
    void ColourAllStatus();

    CommLog& log_;
};

} // namespace kdm
