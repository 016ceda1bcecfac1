#include "platform/sleep_notifier.h"

#include <gtest/gtest.h>


namespace kdm {
namespace {

TEST(SleepNotifierTest, OnlyTheAnnouncementBeforeSleepStopsTheLink)
{
    SleepNotifier notifier; // subscribes where a system bus exists; harmless where none does
    int suspending = 0;
    QObject::connect(&notifier, &SleepNotifier::systemSuspending, [&] { ++suspending; });

    notifier.OnPrepareForSleep(false);
    EXPECT_EQ(suspending, 0);

    notifier.OnPrepareForSleep(true);
    EXPECT_EQ(suspending, 1);
}

} // namespace
} // namespace kdm
