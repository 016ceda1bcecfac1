// On line, a value typed into a box and taken with Enter, then a click on a
// button: the click moves the focus, leaving the box commits it again, and
// that commit waits for the link while a status reply comes in at the wire's
// pace. The click must still do what it does at any other time, every time,
// with its release already waiting when the press arrives, as a display
// server delivers a click.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int Rounds = 12;

struct ClickAfterEntry {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    std::array<QString, 2> Entries; // typed in turn, so that each is an edit
    ControlRef Button;
    Single (*Effect)(const ParameterImage&); // what the click changes
    const char* DeviceBlock;                  // where the device holds it
    // Typed into its box first, so that every click has a step to take.
    std::optional<std::pair<ControlRef, QString>> Start = std::nullopt;
};

const ClickAfterEntry Cases[] = {
    {"OutputSevenDelayThenMuting", ScreenOutput, {Text6, 6}, {QStringLiteral("20"), QStringLiteral("40")},
     {Command5, 6},
     [](const ParameterImage& image) { return Single(image.OutputBlock.Channel[6].Switch[SwOutMuting]); }, "MTS"},
    {"MicFourGainLimitThenMuting", ScreenInput, {Text3, MIC4}, {QStringLiteral("5"), QStringLiteral("-7")},
     {Command8, MIC4},
     [](const ParameterImage& image) { return Single(image.InputBlock.Channel[MIC4].Switch[SwMuting]); }, "MTS"},
    {"OutputSevenDelayThenSpeakerOnePlus", ScreenOutput, {Text6, 6}, {QStringLiteral("20"), QStringLiteral("40")},
     {Command9, 0}, [](const ParameterImage& image) { return image.OutputBlock.Speaker[0].Att; }, "OSP",
     std::pair{ControlRef{Text5, 0}, QStringLiteral("30")}},
};

void PrintTo(const ClickAfterEntry& row, std::ostream* os) { *os << row.Name; }

// Whether a widget has had a press and a release since it was made.
class ClickSeen : public QObject {
public:
    explicit ClickSeen(QWidget& widget) { widget.installEventFilter(this); }
    bool Both() const { return pressed_ && released_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        pressed_ |= event->type() == QEvent::MouseButtonPress;
        released_ |= event->type() == QEvent::MouseButtonRelease;
        return false;
    }

private:
    bool pressed_ = false;
    bool released_ = false;
};

class ClickAfterEntryTest : public test::ProgramFixture, public ::testing::WithParamInterface<ClickAfterEntry> {
protected:
    ClickAfterEntryTest() : ProgramFixture(DefaultOptions() << QStringLiteral("--pace")) {}

    template <typename Widget>
    Widget* Control(ControlRef control) const
    {
        return Frame().findChild<Widget*>(ControlObjectName(control));
    }
    QByteArray Device(const ClickAfterEntry& row) { return simulator.block(QString::fromLatin1(row.DeviceBlock)); }

    // Types text into box and takes it with Enter; false when the box never
    // selected its text.
    bool Enter(QLineEdit& box, const QString& text)
    {
        if (!test::TypeOverName(box, text))
            return false;
        QTest::keyClick(&box, Qt::Key_Return);
        return true;
    }
};

TEST_P(ClickAfterEntryTest, EveryClickCounts)
{
    const ClickAfterEntry& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    auto* box = Control<QLineEdit>(row.Box);
    auto* button = Control<QAbstractButton>(row.Button);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(button, nullptr);
    if (row.Start) {
        auto* start = Control<QLineEdit>(row.Start->first);
        ASSERT_NE(start, nullptr);
        const QByteArray held = Device(row);
        ASSERT_TRUE(Enter(*start, row.Start->second));
        ASSERT_TRUE(WaitFor([&] { return Device(row) != held; }, Patience));
    }

    int lost = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Enter(*box, row.Entries[static_cast<std::size_t>(round % 2)]));
        ASSERT_TRUE(box->hasFocus());
        const Single before = row.Effect(Image());
        const QByteArray held = Device(row);
        ASSERT_TRUE(WaitFor([this] { return StatusReplyOnItsWay(); }, Patience));

        const ClickSeen seen(*button);
        test::QueueClick(*button);
        ASSERT_TRUE(WaitFor([&] { return seen.Both(); }, Patience));
        EXPECT_TRUE(button->hasFocus());
        if (row.Effect(Image()) == before) {
            ++lost;
            continue;
        }
        EXPECT_TRUE(WaitFor([&] { return Device(row) != held; }, Patience)) << "the device got nothing";
    }
    EXPECT_EQ(lost, 0) << lost << " of " << Rounds << " clicks did nothing";
}

INSTANTIATE_TEST_SUITE_P(EntryThenButton, ClickAfterEntryTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ClickAfterEntry>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
} // namespace kdm
