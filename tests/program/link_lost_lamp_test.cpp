// However the link is lost while the program idles on line, the screen
// already shows it off line when "Unable to connect" comes up: the lamp is
// grey behind the message.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/lamp.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <functional>

namespace kdm {
namespace {

using enum ControlArray;

class LinkLostLampTest;

struct Loss {
    const char* Name;
    std::function<void(LinkLostLampTest&)> Cut;
};

void PrintTo(const Loss& row, std::ostream* os) { *os << row.Name; }

class LinkLostLampTest : public test::ProgramFixture, public ::testing::WithParamInterface<Loss> {
public:
    using ProgramFixture::dir;
    using ProgramFixture::Session;
    using ProgramFixture::simulator;

    // The status read goes unanswered from now on, each given up after three
    // half-second time-outs.
    void SilenceTheStatusRead()
    {
        ASSERT_TRUE(simulator.silence("RAST"));
        Session().Link.Timer1.setInterval(ReplyTimeoutMs); // the time-out is the point here
    }
};

const Loss Losses[] = {
    {"CablePulled", [](LinkLostLampTest& t) { ASSERT_TRUE(t.simulator.pullCable()); }},
    // The port cannot be opened again after the give-up.
    {"PortGoneAtGiveUp",
     [](LinkLostLampTest& t) {
         t.Session().Link.SetPortPath(t.dir.filePath(QStringLiteral("ttyUSB9")));
         t.SilenceTheStatusRead();
     }},
    {"StatusReadGivenUp", [](LinkLostLampTest& t) { t.SilenceTheStatusRead(); }},
    // The port reports a write that failed on a line that is still there.
    {"WriteFailed", [](LinkLostLampTest& t) { t.Session().Link.OnLineEvent(SerialLineEvent::LineError); }},
};

TEST_P(LinkLostLampTest, TheLampIsGreyWhenTheMessageComesUp)
{
    const auto* lamp = Frame().findChild<Lamp*>(ControlObjectName({Shape10, 0}));
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->Colour(), OnColour);
    std::optional<RgbColour> behindTheMessage;
    test::ModalAnswers answers;
    answers.Then([&](QWidget& window) {
        behindTheMessage = lamp->Colour();
        qobject_cast<QMessageBox*>(&window)->button(QMessageBox::Ok)->click();
    });
    GetParam().Cut(*this);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(WaitFor([&] { return answers.Pending() == 0 && !Session().OnLine(); }, Patience))
        << "seen: " << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 1);
    EXPECT_TRUE(answers.Seen()[0].startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")))
        << answers.Seen()[0].toStdString();
    ASSERT_TRUE(behindTheMessage.has_value());
    EXPECT_EQ(*behindTheMessage, InactiveColour) << "the lamp still showed the program on line";
}

INSTANTIATE_TEST_SUITE_P(EachLoss, LinkLostLampTest, ::testing::ValuesIn(Losses),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
