// The projector command set's editor on line: a wait typed off the step of
// its spin buttons (65 s after power on, where the steps are tens) and then
// stepped with an arrow, while the focus stays in the box: the arrow goes to
// the next step in its direction, or from beyond an end of the range to that
// end, and the box shows the wait whose code the device was sent, not a value
// between the codes or outside them; leaving the box then sends nothing more.

#include "program/editor_application.h"
#include "scenes/ui/frm_userdefine.h"
#include "scenes/user_define_entries.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace kdm {
namespace {

constexpr qsizetype PowerOnWaitByte = 10; // after the index (8) and the port's speed and parity

struct SpinCase {
    const char* Name;
    const char* Typed;
    bool Up;
    int Seconds; // the step the arrow goes to
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.Name; }

class WaitSpinTest : public test::ProgramFixture, public ::testing::WithParamInterface<SpinCase> {
protected:
    WaitSpinTest() : ProgramFixture(true) {}

    char DevicePowerOnWait() { return simulator.block(QStringLiteral("UDF"), '-').at(PowerOnWaitByte); }
};

TEST_P(WaitSpinTest, GoesToTheNextStepAndShowsTheWaitTheDeviceWasSent)
{
    const SpinCase& row = GetParam();
    InUserDefineEditor([&](frmUserdefine& userDefine, test::ModalAnswers&) {
        QLineEdit& wait = *userDefine.TimeText[0];
        wait.setFocus(Qt::MouseFocusReason);
        wait.selectAll();
        QTest::keyClicks(&wait, QString::fromLatin1(row.Typed));
        QTest::mouseClick(row.Up ? userDefine.TimeUp[0] : userDefine.TimeDown[0], Qt::LeftButton);
        EXPECT_TRUE(wait.hasFocus());
        EXPECT_EQ(wait.text().toStdString(), std::to_string(row.Seconds));
        EXPECT_TRUE(WaitFor([&] { return WaitSecondsOf(0, DevicePowerOnWait()) == row.Seconds; }, Patience))
            << "the device holds the code " << DevicePowerOnWait();

        LetTheLinkCatchUp();
        const qsizetype stepped = ReceivedFrames().size();
        QTest::mouseClick(userDefine.TimeText[1], Qt::LeftButton);
        EXPECT_FALSE(wait.hasFocus());
        LetTheLinkCatchUp();
        const QList<QByteArray> writes = WritesReceivedSince(stepped);
        EXPECT_TRUE(writes.isEmpty()) << "leaving sent " << writes.join(' ').toStdString();
        EXPECT_EQ(wait.text().toStdString(), std::to_string(row.Seconds));
    });
}

INSTANTIATE_TEST_SUITE_P(Arrows, WaitSpinTest,
                         ::testing::Values(SpinCase{"Up", "65", true, 70}, SpinCase{"Down", "65", false, 60},
                                           SpinCase{"UpFromAnOddTen", "75", true, 80},
                                           SpinCase{"DownFromAnOddTen", "85", false, 80},
                                           SpinCase{"UpFromAboveTheTop", "205", true, 200},
                                           SpinCase{"DownFromBelowTheBottom", "5", false, 10}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
