#pragma once

// The two windows of the feedback-reducer set-up: FrmSet, where the channels
// are ticked, and frmSetup, which runs the set-up over them and shows its
// progress. RunFeedbackSetup is what INPUT EQ's SETUP button calls.

#include "eq/feedback_setup.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kdm {

class FrmSet : public QDialog {
    Q_OBJECT
public:
    // runSetup shows frmSetup modally over the ticked channels.
    FrmSet(LinkSession& session, std::function<void()> runSetup, QWidget* parent = nullptr);

    std::array<QCheckBox*, FeedbackChannels> Check1{};
    QPushButton* OK = nullptr;
    QPushButton* CANCEL = nullptr;

private:
    void OkClick();

    LinkSession& session_;
    std::function<void()> runSetup_;
};

class frmSetup : public QDialog {
    Q_OBJECT
public:
    frmSetup(FeedbackSetupRun& run, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command1 = nullptr;
    QTimer* Timer1 = nullptr;

    // One step of the run, as the timer makes it.
    void TimerTick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Show();
    void CancelRun();

    FeedbackSetupRun& run_;
};

// The SETUP button: FbrSetupMode -1, FrmSet, and frmSetup when channels
// were ticked on line. refreshInputEq redraws INPUT EQ at a normal end.
void RunFeedbackSetup(LinkSession& session, QWidget* parent, const std::function<void()>& refreshInputEq);

} // namespace kdm
