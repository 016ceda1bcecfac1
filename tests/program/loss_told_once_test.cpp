// The link lost while a status read awaits its answer: the port reports a
// line error, and while the user reads that the device cannot be reached,
// the read's time-out ticks and finds the port gone. The loss is one, and
// so is its message.

#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

#include <algorithm>

namespace kdm {
namespace {

class LossToldOnceTest : public test::ProgramFixture {
protected:
    bool AwaitsStatus()
    {
        const LinkState& state = Session().Link.State();
        return isTrue(state.Reply().Active)
            && QByteArrayView(reinterpret_cast<const char*>(state.SendBuffer.data()), 4) == "RAST";
    }
};

TEST_F(LossToldOnceTest, ATimeOutDuringTheMessageOfALineErrorTellsNothingMore)
{
    ASSERT_TRUE(simulator.silence("RAST"));
    ASSERT_TRUE(WaitFor([&] { return AwaitsStatus(); }, Patience));

    LinkController& link = Session().Link;
    test::ModalAnswers answers;
    answers.Then([&](QWidget& box) {
        // The read's time-out still runs: its tick comes during the box's
        // wait, here at once unless a slow machine brought it already.
        if (link.Timer1.isActive())
            link.ReplyTimeout();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    link.OnLineEvent(SerialLineEvent::LineError);

    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(std::ranges::count_if(answers.Seen(),
                                    [](const QString& text) {
                                        return text.startsWith(QStringLiteral("Unable to connect to KDM-Q410T."));
                                    }),
              1)
        << answers.Seen().join(u'|').toStdString();
    EXPECT_FALSE(Session().OnLine());
    // The tick found the port gone and forgot the read.
    EXPECT_FALSE(isTrue(link.State().Reply().Active));
    EXPECT_FALSE(link.Timer1.isActive());
}

} // namespace
} // namespace kdm
