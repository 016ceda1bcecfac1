/*
 * Feeds raw command lines through ParseCommandLine and InterpretCommandLine and compares the
 * startup request that results. Words are split at single blanks and counted; the count decides
 * whether the startup file is loaded, and flag words set the debug and port options. Two further
 * tests cover the word limit and the exact spelling of flags.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

struct CommandLineCase {
    const char* raw;
    int count;
    bool loadStartupFile;
    bool startFile;
    const char* fileName;
    bool debug;
    bool firstPort;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, GivesTheStartupRequest)
{
    const CommandLineCase& c = GetParam();
    const CommandLine line = ParseCommandLine(QString::fromUtf8(c.raw));
    EXPECT_EQ(line.Count, c.count);
    const StartupRequest request = InterpretCommandLine(line);
    EXPECT_EQ(request.LoadStartupFile, c.loadStartupFile);
    EXPECT_EQ(request.StartFileFlag, c.startFile);
    EXPECT_EQ(request.FileName, QString::fromUtf8(c.fileName));
    EXPECT_EQ(request.DebugMode, c.debug);
    EXPECT_EQ(request.ForceFirstPort, c.firstPort);
}

// In these rows the startup file is loaded for up to one word and not beyond. Quotes are dropped
// but do not hold words together, so the quoted path with a blank counts as 2. A leading flag is
// taken off the name, whereas flags after the name stay in it, as in the last row.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"", 0, true, false, "", false, false},
        CommandLineCase{"D", 1, true, false, "", true, false},
        CommandLineCase{"d", 1, true, false, "", true, false},
        CommandLineCase{"1D", 1, true, false, "", true, true},
        CommandLineCase{"/home/site/a.q4t", 1, true, true, "/home/site/a.q4t", false, false},
        CommandLineCase{"/home/my files/a.q4t", 2, false, true, "/home/my files/a.q4t", false, false},
        CommandLineCase{"D /home/my files/a.q4t", 3, false, true, "/home/my files/a.q4t", true, false},
        CommandLineCase{"1d file.q4t", 2, false, true, "file.q4t", true, true},
        CommandLineCase{"\"/home/my files/a.q4t\"", 2, false, true, "/home/my files/a.q4t", false, false},
        CommandLineCase{"\"/home/a.q4t\"", 1, true, true, "/home/a.q4t", false, false},
        // Two blanks make an empty word, joined back as two blanks.
        CommandLineCase{"/home/my  files.q4t", 3, false, true, "/home/my  files.q4t", false, false},
        // The first flag word decides the port.
        CommandLineCase{"a.q4t D 1d", 3, false, true, "a.q4t D 1d", true, false}));

TEST(CommandLine, KeepsAtMost31WordsAndTheJoinedOnesInPlace)
{
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QString::number(i);
    const CommandLine line = ParseCommandLine(RawCommandLine(words));
    // Words 0 to 30 are kept. Element 0 holds them joined by blanks in place of the first word.
    EXPECT_EQ(line.Count, 31);
    EXPECT_EQ(line.CommandArgs[0], words.mid(0, 31).join(QLatin1Char(' ')));
    EXPECT_EQ(line.CommandArgs[30], QStringLiteral("30"));
}

TEST(CommandLine, FlagsAreCaseSensitiveExactWords)
{
    // A leading blank is not trimmed, and 1 without D is no flag.
    for (const char* word : {"DD", "1", "debug", "1dd", " D"})
        EXPECT_FALSE(IsFlagWord(QString::fromLatin1(word))) << word;
}

} // namespace
} // namespace kdm
