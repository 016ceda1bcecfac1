#pragma once

// The command line: an optional parameter file to open and the debug flags
// "D"/"d" (communication log) and "1d"/"1D" (log and the first standard port).

#include <QString>
#include <QStringList>

#include <array>

namespace kdm {

inline constexpr int MaxCommandWords = 31;

struct CommandLine {
    std::array<QString, MaxCommandWords> CommandArgs;
    int Count = 0; // words found, before rejoining
};

// Splits the raw command-line text at every single blank (two blanks give an
// empty word), keeps at most 31 words, and joins the words after the first
// non-flag word back onto it so that a path with blanks is whole again.
CommandLine ParseCommandLine(const QString& raw);

// The raw text as the program was started with it: its words joined by single blanks.
QString RawCommandLine(const QStringList& argumentsAfterProgram);

bool IsFlagWord(const QString& word);
bool IsPortOverrideFlag(const QString& word);

// What start-up makes of the command line.
struct StartupRequest {
    bool LoadStartupFile = true; // fewer than two words
    bool StartFileFlag = false;
    QString FileName; // the parameter file to open
    bool DebugMode = false;
    bool ForceFirstPort = false; // "1d"/"1D"
};

StartupRequest InterpretCommandLine(const CommandLine& line);

} // namespace kdm
