// A bulk step that finds another command still placed sends nothing and
// handles no user input: a click that arrives then is handled after the
// step, not inside the transfer.

#include "link/bulk_fixture.h"
#include "link/bulk_link.h"
#include "support/queued_input.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kdm {
namespace {

constexpr int Patience = 20000;

TEST(BulkLink, AReadThatFindsACommandPlacedLeavesAClickForAfterIt)
{
    test::BulkRig rig;
    rig.Connect();
    BulkLink bulk{rig.session.Parts()};
    QPushButton button(QStringLiteral("button"));
    button.show();
    button.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&button, Patience));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });

    rig.State().Send().Active = True; // placed, not yet sent
    test::QueueClick(button);
    bulk.Read(ReadKind::Status, 0, '0');
    EXPECT_EQ(clicks, 0) << "the step handled the click";
    EXPECT_TRUE(rig.port.Frames.isEmpty()) << "the step sent a command";

    rig.State().Send().Active = False;
    EXPECT_TRUE(QTest::qWaitFor([&clicks] { return clicks > 0; }, Patience)) << "the click was lost";
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace kdm
