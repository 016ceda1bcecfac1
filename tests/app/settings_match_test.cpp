// The title is told what the settings match as soon as it listens, and again
// whenever their file name comes or goes.

#include "app/settings_match.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace kdm {
namespace {

struct MatchCase {
    const char* Name;
    std::function<void(SettingsMatch&)> Operation;
    const char* Told; // what the title is told after it began to listen; empty for nothing
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.Name; }

const QString Opened = QStringLiteral("/jobs/show.q4t");

const MatchCase Cases[] = {
    {"FileTaken", [](SettingsMatch& m) { m.MatchFile(QStringLiteral("/jobs/hall.q4t")); }, "hall.q4t"},
    {"FreshStart", [](SettingsMatch& m) { m.MatchFreshStart(); }, "New File"},
    {"DeviceRead", [](SettingsMatch& m) { m.MatchDevice(); }, "New File"},
    {"TransferCutOff", [](SettingsMatch& m) { m.MatchNothing(); }, "New File"},
    {"Edited", [](SettingsMatch& m) { m.Edited(); }, ""},
    {"SaveFailed", [](SettingsMatch& m) { m.SaveFailed(Opened); }, ""},
};

class SettingsMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SettingsMatchTest, TheTitleIsToldTheCaptionWheneverTheFileNameChanges)
{
    SystemStatus status{};
    SettingsMatch match(status);
    match.MatchFile(Opened); // before the title listens
    QStringList told;
    match.ShowCaptionWith([&told](const QString& caption) { told << caption; });
    ASSERT_EQ(told.join(u'|').toStdString(), "show.q4t") << "not told at once";

    GetParam().Operation(match);
    EXPECT_EQ(told.mid(1).join(u'|').toStdString(), GetParam().Told);
    EXPECT_EQ(told.last().toStdString(), match.Caption().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Operations, SettingsMatchTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
