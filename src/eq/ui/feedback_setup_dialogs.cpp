/*
 * Lets the user tick channels and then steps a set-up run over them from a timer, all inside
 * nested modal loops. RunFeedbackSetup opens FrmSet, whose OK stores the ticks in the session
 * flags, closes the window and calls back to build the link and the run. frmSetup then calls Tick
 * on that run until the outcome is no longer Running. Cancel, Esc and the close box end a running
 * set-up early through CancelRun.
 */
#include "eq/ui/feedback_setup_dialogs.h"

#include "app/messages.h"
#include "eq/feedback_setup_link.h"
#include "platform/ui/title_width.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kdm {

namespace {

constexpr int TickMs = 100;

const char* const CheckCaptions[FeedbackChannels] = {"MIC 1/WL 1", "MIC 2/WL 2", "MIC 3",
                                                     "MIC 4",      "MIC 5/LINE1", "MIC 6/LINE 2"};

} // namespace

FrmSet::FrmSet(LinkSession& session, std::function<void()> runSetup, QWidget* parent)
    : QDialog(parent), session_(session), runSetup_(std::move(runSetup))
{
    setObjectName(QStringLiteral("FrmSet"));
    setWindowTitle(MessageTitle.toString());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Please choose channels for setting up feed back reduser."), this);
    label->setObjectName(QStringLiteral("Label7"));
    layout->addWidget(label);
    for (int channel = 0; channel < FeedbackChannels; ++channel) {
        auto* box = new QCheckBox(QString::fromLatin1(CheckCaptions[channel]), this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(channel));
        layout->addWidget(box);
        Check1[static_cast<std::size_t>(channel)] = box; // cleared, as every load leaves them
    }
    auto* buttons = new QHBoxLayout;
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    CANCEL = new QPushButton(QStringLiteral("CANCEL"), this);
    CANCEL->setObjectName(QStringLiteral("CANCEL"));
    buttons->addWidget(OK);
    buttons->addWidget(CANCEL);
    layout->addLayout(buttons);
    // Esc anywhere in the dialog is CANCEL: QDialog rejects on it.
    connect(CANCEL, &QPushButton::clicked, this, &QDialog::reject);
    connect(OK, &QPushButton::clicked, this, &FrmSet::OkClick);
    FixSizeForContentsAndTitle(*this);
}

void FrmSet::OkClick()
{
    std::array<Boolean, FeedbackChannels> ticked{};
    bool any = false;
    for (std::size_t channel = 0; channel < ticked.size(); ++channel) {
        // A box in the grey state counts as not ticked.
        ticked[channel] = Check1[channel]->checkState() == Qt::Checked ? True : False;
        any = any || isTrue(ticked[channel]);
    }
    // Off line or with nothing ticked, OK acts as CANCEL, and the channel selection in the session
    // keeps its old value.
    if (!session_.OnLine() || !any) {
        reject();
        return;
    }
    session_.Flags.FbrChannelSelected = ticked;
    // The window closes before the run starts, so it does not stay open behind the progress
    // window. Its exec() still returns only after runSetup_ has finished, as this slot runs inside
    // that loop.
    accept();
    if (runSetup_)
        runSetup_();
}

frmSetup::frmSetup(FeedbackSetupRun& run, QWidget* parent) : QDialog(parent), run_(run)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(MessageTitle.toString());
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Now Processing......"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1_0"));
    layout->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, &frmSetup::CancelRun);
    Timer1 = new QTimer(this);
    Timer1->setInterval(TickMs);
    connect(Timer1, &QTimer::timeout, this, &frmSetup::TimerTick);
    setFixedSize(360, sizeHint().height());
    FitToTitle(*this);
    Timer1->start();
}

void frmSetup::TimerTick()
{
    // The window may be destroyed before Tick returns; no member, run_ included, may be touched
    // then, so only this local is tested.
    const QPointer<frmSetup> alive(this);
    const FeedbackSetupRun::Outcome outcome = run_.Tick();
    if (!alive)
        return;
    // Shown before the outcome is tested, so the last step's text and bar value reach the window
    // before it closes.
    Show();
    if (outcome != FeedbackSetupRun::Outcome::Running) {
        Timer1->stop();
        accept();
    }
}

void frmSetup::Show()
{
    Label2->setText(run_.ChannelText());
    ProgressBar1->setValue(static_cast<int>(run_.Bar()));
}

void frmSetup::CancelRun()
{
    // The timer stops first, so no further Tick can follow once the run is being cancelled.
    Timer1->stop();
    run_.Cancel();
    Show();
    accept();
}

void frmSetup::closeEvent(QCloseEvent* event)
{
    // The close box stops the run as Cancel does.
    if (run_.Result() == FeedbackSetupRun::Outcome::Running)
        CancelRun();
    event->accept();
}

void frmSetup::reject()
{
    // Esc arrives here and not at closeEvent, so it needs the same test; with the run already
    // over, the dialog is simply rejected.
    if (run_.Result() == FeedbackSetupRun::Outcome::Running)
        CancelRun();
    else
        QDialog::reject();
}

void RunFeedbackSetup(LinkSession& session, QWidget* parent, const std::function<void()>& refreshInputEq)
{
    session.Store.Image.SystemStatus.FbrSetupMode = -1;
    FrmSet choose(session,
                  [&] {
                      // The window keeps a reference to the run, and the run is built on the link,
                      // so this order of declaration destroys the window first and the link last.
                      // The captured references stay valid because choose.exec() does not return
                      // before this callback has.
                      ControllerFeedbackLink link(session.Link, session.Store.Image.SystemStatus);
                      FeedbackSetupRun run(session, link, refreshInputEq);
                      frmSetup progress(run, parent);
                      progress.exec();
                  },
                  parent);
    choose.exec();
}

} // namespace kdm
