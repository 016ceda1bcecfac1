// Every command's exchange ends once, with what happened to that command,
// and keeps that outcome whatever the link does next: the sender reads it
// there, not in the reply record, which tells only of the latest command.

#include "link/link_fixture.h"

#include <functional>

namespace kdm::test {
namespace {

// Sends one command through the link, ends its exchange in one of several ways and checks the
// outcome that the Exchange handle reports. The rows pair an action on the port or link with the
// expected outcome, and the parameterised test runs them against a fresh fixture. Two further
// tests check that a finished outcome survives the next command, and that sending with nothing
// placed counts as not sent.
class ExchangeOutcomeTest;

struct Ending {
    const char* Name;
    // Takes the fixture by reference, which is why that class is declared ahead of its definition.
    std::function<void(ExchangeOutcomeTest&)> End;
    ExchangeOutcome Outcome;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const Ending& row, std::ostream* os) { *os << row.Name; }

// The using declarations make the fixture's members public, since the lambdas in the table are not
// members of the class.
class ExchangeOutcomeTest : public LinkTest, public ::testing::WithParamInterface<Ending> {
public:
    using LinkTest::link;
    using LinkTest::port;
    using LinkTest::state;

    void TimeOut(int times)
    {
        // Calls the time-out handler directly, so no real time passes.
        for (int i = 0; i < times; ++i)
            link.ReplyTimeout();
    }
};

const Ending Endings[] = {
    {"Answered", [](ExchangeOutcomeTest& t) { t.port.Arrive("A\r"); }, ExchangeOutcome::Answered},
    {"AnsweredAfterARefusal", [](ExchangeOutcomeTest& t) { t.port.Arrive("N"); t.port.Arrive("A\r"); },
     ExchangeOutcome::Answered},
    {"AnsweredAfterATimeOut", [](ExchangeOutcomeTest& t) { t.TimeOut(1); t.port.Arrive("A\r"); },
     ExchangeOutcome::Answered},
    {"Unanswered", [](ExchangeOutcomeTest& t) { t.TimeOut(3); }, ExchangeOutcome::GivenUp},
    {"RefusedPastTheLimit",
     [](ExchangeOutcomeTest& t) {
         // Runs one past the limit: MaxRefusals refusals are still tolerated, and the next ends
         // the exchange.
         for (int refusal = 0; refusal <= MaxRefusals; ++refusal)
             t.port.Arrive("N");
     },
     ExchangeOutcome::Refused},
    {"PortGone", [](ExchangeOutcomeTest& t) { t.port.Vanish(); }, ExchangeOutcome::Lost},
    {"LineError", [](ExchangeOutcomeTest& t) { emit t.port.lineEvent(SerialLineEvent::LineError); },
     ExchangeOutcome::Lost},
    {"UserGoesOffLine", [](ExchangeOutcomeTest& t) { t.link.DisconnectForOffLine(); }, ExchangeOutcome::Lost},
    {"NewConnection", [](ExchangeOutcomeTest& t) { ResetLinkState(t.state()); }, ExchangeOutcome::Lost},
    {"AnotherCommandPlaced", [](ExchangeOutcomeTest& t) { t.link.PlaceCommand(Bytes("CLCK1"), 0, 0, 1); },
     ExchangeOutcome::Lost},
};

TEST_P(ExchangeOutcomeTest, EndsWithWhatHappenedToItsCommand)
{
    PlaceWrite();
    const Exchange sent = link.SendCommand();
    // Shows that the exchange was still open, so the outcome below comes from the row's action.
    ASSERT_EQ(sent.Outcome(), ExchangeOutcome::Awaited);

    GetParam().End(*this);

    EXPECT_EQ(sent.Outcome(), GetParam().Outcome);
}

INSTANTIATE_TEST_SUITE_P(EachEnding, ExchangeOutcomeTest, ::testing::ValuesIn(Endings),
                         [](const auto& info) { return std::string(info.param.Name); });

using ExchangeKeptTest = LinkTest;

// A transfer goes on past a command given up; the next one is answered.
TEST_F(ExchangeKeptTest, ACommandGivenUpStaysGivenUpOnceTheNextIsAnswered)
{
    // With a transfer running, giving up one command leaves the link on line, so another can be
    // sent.
    state().BulkBusy = True;
    SendWrite();
    // Takes the handle while the command is in flight, before the time-outs end it.
    const Exchange givenUp = state().InFlight.Current();
    for (int time = 0; time < NormalMaxRetries; ++time)
        link.ReplyTimeout();
    ASSERT_EQ(givenUp.Outcome(), ExchangeOutcome::GivenUp);
    ASSERT_TRUE(isTrue(image.SystemStatus.OnLineFlag));

    PlaceWrite("CLCK1");
    const Exchange next = link.SendCommand();
    port.Arrive("A\r");

    EXPECT_EQ(next.Outcome(), ExchangeOutcome::Answered);
    // Read again after the later answer: the old handle must not follow the new command.
    EXPECT_EQ(givenUp.Outcome(), ExchangeOutcome::GivenUp);
}

TEST_F(ExchangeKeptTest, NothingPlacedIsNothingSent)
{
    EXPECT_EQ(link.SendCommand().Outcome(), ExchangeOutcome::NotSent);
    // A default Exchange belongs to no command, so waiting for it reports that instead of an
    // answer.
    EXPECT_EQ(link.WaitFor(Exchange{}), ExchangeOutcome::NotSent);
}

} // namespace
} // namespace kdm::test
