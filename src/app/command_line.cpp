/*
 * Splits the start-up text into words, joins a path with blanks together again and derives which
 * file to open and which debug flags hold. InterpretCommandLine relies on the layout
 * ParseCommandLine leaves: the path stands in word 0, or in word 1 after a flag word.
 */
#include "app/command_line.h"

#include <algorithm>

namespace kdm {

bool IsFlagWord(const QString& word)
{
    return word == QLatin1String("D") || word == QLatin1String("d") || IsPortOverrideFlag(word);
}

bool IsPortOverrideFlag(const QString& word)
{
    return word == QLatin1String("1d") || word == QLatin1String("1D");
}

CommandLine ParseCommandLine(const QString& raw)
{
    CommandLine line;
    // Splitting an empty text would give one empty word, which would later count as a named file;
    // Count must stay 0 here.
    if (raw.isEmpty())
        return line;
    const QStringList words = raw.split(QLatin1Char(' '));
    line.Count = static_cast<int>(std::min<qsizetype>(words.size(), MaxCommandWords));
    for (int i = 0; i < line.Count; ++i)
        line.CommandArgs[i] = words[i];

    // The joined words also stay in their own places.
    const int target = IsFlagWord(line.CommandArgs[0]) ? 1 : 0;
    // For "d my file" target is 1: word 1 becomes "my file", word 2 still holds "file" and Count
    // stays 3.
    for (int i = target + 1; i < line.Count; ++i)
        line.CommandArgs[target] += QLatin1Char(' ') + line.CommandArgs[i];
    return line;
}

QString RawCommandLine(const QStringList& argumentsAfterProgram)
{
    return argumentsAfterProgram.join(QLatin1Char(' '));
}

namespace {

// A path given between quotes arrives with them; they become blanks and go.
QString StripQuotes(QString name)
{
    // The length holds for both tests because a quote is replaced by a blank, not removed. A name
    // of a single quote ends up empty.
    const qsizetype length = name.size();
    if (length > 0 && name.front() == QLatin1Char('"'))
        name[0] = QLatin1Char(' ');
    if (length > 0 && name[length - 1] == QLatin1Char('"'))
        name[length - 1] = QLatin1Char(' ');
    return name.trimmed();
}

} // namespace

StartupRequest InterpretCommandLine(const CommandLine& line)
{
    StartupRequest request;
    const auto& words = line.CommandArgs;
    request.LoadStartupFile = line.Count < 2;
    if (line.Count == 1 && !IsFlagWord(words[0])) {
        request.StartFileFlag = true;
        request.FileName = words[0];
    } else if (line.Count >= 2) {
        request.StartFileFlag = true;
        request.FileName = IsFlagWord(words[0]) ? words[1] : words[0];
    }
    // The first flag word decides both the log and the port.
    const auto flag = std::find_if(words.begin(), words.end(), IsFlagWord);
    request.DebugMode = flag != words.end();
    request.ForceFirstPort = request.DebugMode && IsPortOverrideFlag(*flag);
    request.FileName = StripQuotes(request.FileName);
    return request;
}

} // namespace kdm
