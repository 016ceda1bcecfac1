// On a desktop with a window manager, a message box opens centred over its
// parent window (over the screen when it has none) and wholly on the screen,
// every time it is shown: the user finds it where the window manager placed
// it and can drag it by its title. Over a window dragged to the screen's
// corner it stands as near that centre as the screen allows, frame included:
// where the program puts it as well as where the window manager leaves it.

#include "app/start_password.h"
#include "app/ui/password_dialogs.h"
#include "support/framed_window.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace kdm {
namespace {

constexpr int Rounds = 20;
// Frames are read in the screen's pixels and given in the program's, so a
// centre may lie a pixel or two off at a fractional scale.
constexpr qreal Tolerance = 2;

std::string Describe(const QRect& frame)
{
    return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x" +
           std::to_string(frame.height());
}

// What the box stands over.
enum class Over {
    // The main window where the window manager placed it.
    MainWindow,
    // The main window dragged down and right until its centre stands on the
    // screen's lower right corner: a box centred over it would leave the
    // screen.
    MainWindowInTheCorner,
    // The screen: at start-up, before the main window, a box has no parent.
    ScreenAtStartUp,
};

// Where the program put the message box it showed last, as it showed it:
// before the window manager had its say, which the event loop handles after
// the box is shown. A window manager may pull a dialog that would leave the
// screen back onto it (openbox does) or leave it where the program put it.
class PlaceAsShown : public QObject {
public:
    PlaceAsShown() { qApp->installEventFilter(this); }
    // The box's inside; none before a box is shown.
    std::optional<QRect> Of(const QWidget& box) const
    {
        return box_ == &box ? std::optional<QRect>(place_) : std::nullopt;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent to a window from within show(), once it has been shown.
        if (event->type() == QEvent::ShowToParent)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                box_ = box;
                place_ = box->geometry();
            }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> box_;
    QRect place_;
};

// A password dialog that shows the mismatch message, a box of the program's
// message box, when two passwords differ: at start-up the prompt for the
// password, else Options > Password Setting.
struct MismatchCase {
    const char* Name;
    Over Parent;
};

void PrintTo(const MismatchCase& c, std::ostream* os) { *os << c.Name; }

class MessageBoxPlacementOnTheDesktop : public test::ProgramFixture,
                                        public ::testing::WithParamInterface<MismatchCase> {
protected:
    void SetUp() override { InstallProgramFiles(); }

    // Where the box must stand: centred over this as far as it can be, wholly
    // inside the screen's area.
    QRect over;
    QRect area;
    int checked = 0;
    PlaceAsShown shownAt;

    // Centred over `over` as far as the screen allows a box of that framed
    // size: one that would leave the screen moves in until it is on it.
    QPointF WantedCentre(QSize box) const
    {
        const QPointF centre = QRectF(over).center();
        const QRectF free = QRectF(area).marginsRemoved(
            QMarginsF(box.width() / 2.0, box.height() / 2.0, box.width() / 2.0, box.height() / 2.0));
        return {std::clamp(centre.x(), free.left(), free.right()), std::clamp(centre.y(), free.top(), free.bottom())};
    }

    // Looks at the box as the window manager placed it, once it is active as
    // a box just opened is (the program then does what it does on that), and
    // closes it.
    void CheckThenOk(QWidget& box)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box, Patience)) << "round " << checked << ": the box is not active";
        const std::optional<QRect> frame = test::PlacedFrame(box);
        if (!frame) {
            ADD_FAILURE() << "round " << checked << ": the window manager framed no box";
        } else {
            const QPointF centre = QRectF(*frame).center();
            const QPointF wanted = WantedCentre(frame->size());
            if (GetParam().Parent == Over::MainWindowInTheCorner) {
                QRect centred = *frame;
                centred.moveCenter(over.center());
                EXPECT_FALSE(area.contains(centred))
                    << "round " << checked << ": a box centred over " << Describe(over) << " would stand on the screen";
            }
            EXPECT_LE(std::abs(centre.x() - wanted.x()), Tolerance)
                << "round " << checked << ": box " << Describe(*frame) << " over " << Describe(over);
            EXPECT_LE(std::abs(centre.y() - wanted.y()), Tolerance)
                << "round " << checked << ": box " << Describe(*frame) << " over " << Describe(over);
            EXPECT_TRUE(area.contains(*frame))
                << "round " << checked << ": box " << Describe(*frame) << " on " << Describe(area);
            // The same frame where the program put the box.
            const std::optional<QRect> shown = shownAt.Of(box);
            if (!shown) {
                ADD_FAILURE() << "round " << checked << ": the box was not seen as it was shown";
            } else {
                const QRect asked = frame->translated(shown->topLeft() - box.geometry().topLeft());
                EXPECT_TRUE(area.contains(asked))
                    << "round " << checked << ": box put at " << Describe(asked) << " on " << Describe(area);
            }
        }
        ++checked;
        QTest::keyClick(&box, Qt::Key_Return);
    }

    // Types the differing passwords into the dialog and presses Enter, as the
    // user does, Rounds times; each mismatch box is checked and closed.
    void MismatchRounds(test::ModalAnswers& answers, QDialog& dialog, const std::function<void()>& typeMismatch)
    {
        // The user types into the dialog once it stands on the screen, framed.
        ASSERT_TRUE(test::ManagedFrame(dialog).has_value()) << "the window manager framed no dialog";
        for (int round = 0; round < Rounds; ++round) {
            answers.Then([this](QWidget& box) { CheckThenOk(box); });
            typeMismatch();
            test::QueueKeyClick(dialog, Qt::Key_Return);
            ASSERT_TRUE(WaitFor([&] { return checked > round && QApplication::activeModalWidget() == &dialog; },
                                Patience))
                << "round " << round << " showed no box";
        }
    }
};

TEST_P(MessageBoxPlacementOnTheDesktop, OpensCentredAndOnTheScreenEveryTime)
{
    test::ModalAnswers answers;
    area = QGuiApplication::primaryScreen()->availableGeometry();
    const bool atStartUp = GetParam().Parent == Over::ScreenAtStartUp;
    if (atStartUp) {
        QFile protect(dir.filePath(QLatin1String(ProtectFileName)));
        ASSERT_TRUE(protect.open(QIODevice::WriteOnly));
        protect.write("#TRUE#,\"abc\"\r\n"); // an earlier installation's plain form
        protect.close();
        over = area;
        answers.Then([&](QWidget& window) {
            auto* prompt = qobject_cast<FrmProtectStyleA*>(&window);
            ASSERT_NE(prompt, nullptr) << window.windowTitle().toStdString();
            MismatchRounds(answers, *prompt, [prompt] { prompt->Password1->setText(QStringLiteral("abd")); });
            answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
            prompt->Password1->setText(QStringLiteral("abc"));
            prompt->cmdOK_Click();
        });
    } else {
        answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    }
    StartOffLine({});
    ASSERT_FALSE(HasFatalFailure());

    if (!atStartUp) {
        frmMain& main = editor->MainWindow();
        std::optional<QRect> parent = test::PlacedFrame(main);
        ASSERT_TRUE(parent.has_value()) << "the window manager framed no main window";
        if (GetParam().Parent == Over::MainWindowInTheCorner) {
            // Where the user may drag it; move() places the frame.
            main.move(area.bottomRight() + QPoint(1, 1) - QPoint(parent->width() / 2, parent->height() / 2));
            parent = test::PlacedFrame(main);
            ASSERT_TRUE(parent.has_value()) << "the window manager did not place the moved main window";
        }
        over = *parent;
        answers.Then([&](QWidget& window) {
            auto* setting = qobject_cast<FrmProtect*>(&window);
            ASSERT_NE(setting, nullptr) << window.windowTitle().toStdString();
            MismatchRounds(answers, *setting, [setting] {
                setting->textPassword1->setText(QStringLiteral("abc"));
                setting->textPassword2->setText(QStringLiteral("abd"));
            });
            setting->reject();
        });
        RunMenu("PasswordSetting");
    }
    EXPECT_EQ(checked, Rounds);
    EXPECT_EQ(answers.Pending(), 0U);
}

const MismatchCase Cases[] = {{"OverTheMainWindow", Over::MainWindow},
                              {"OverTheMainWindowInTheScreensCorner", Over::MainWindowInTheCorner},
                              {"OverTheScreenAtStartUp", Over::ScreenAtStartUp}};

// The first box over the main window comes as the program starts, while the
// window manager may still be framing and placing the window.
class StartUpMessageOnTheDesktop : public test::ProgramFixture {
protected:
    void SetUp() override { InstallProgramFiles(); }
};

TEST_F(StartUpMessageOnTheDesktop, OpensCentredOverTheMainWindow)
{
    test::ModalAnswers answers;
    std::optional<QRect> box;
    std::optional<QRect> main;
    answers.Then([&](QWidget& window) { // "Unable to connect to KDM-Q410T."
        box = test::PlacedFrame(window);
        main = test::PlacedFrame(editor->MainWindow());
        QTest::keyClick(&window, Qt::Key_Return);
    });
    StartOffLine({});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(box.has_value()) << "the window manager framed no box";
    ASSERT_TRUE(main.has_value()) << "the window manager framed no main window";
    const QPointF offCentre = QRectF(*box).center() - QRectF(*main).center();
    EXPECT_LE(std::abs(offCentre.x()), Tolerance) << "box " << Describe(*box) << " over " << Describe(*main);
    EXPECT_LE(std::abs(offCentre.y()), Tolerance) << "box " << Describe(*box) << " over " << Describe(*main);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(*box)) << Describe(*box);
}

INSTANTIATE_TEST_SUITE_P(PasswordMismatch, MessageBoxPlacementOnTheDesktop, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<MismatchCase>& info) { return info.param.Name; });

} // namespace
} // namespace kdm
