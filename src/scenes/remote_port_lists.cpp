/*
 * Maps a port's combo index and function number to the option list its parameter comes from, and
 * shortens machine function names. The functions keep no state; the keys are worked out from the
 * two range tests for inputs and outputs.
 */
#include "scenes/remote_port_lists.h"

namespace kdm {

namespace {

constexpr int LongNameLength = 13;  // "LINE3 Control"
constexpr int ShortNameLength = 5;  // "LINE3"

} // namespace

bool IsInputPort(int combo) { return combo >= 0 && combo < 12; }
bool IsOutputPort(int combo) { return combo >= FirstOutputPort && combo < FirstOutputPort + 10; }

QString FunctionListKey(int combo)
{
    // An index that is no port also gives OUTPUT, so callers test the index first.
    return IsInputPort(combo) ? QStringLiteral("INPUT") : QStringLiteral("OUTPUT");
}

bool PortHasParameter(int combo, int function)
{
    if (IsInputPort(combo))
        return function >= 1 && function <= 8;
    return IsOutputPort(combo) && function >= 1 && function <= 6;
}

QString ParameterListKey(int combo, int function)
{
    if (!PortHasParameter(combo, function))
        return {};
    if (IsInputPort(combo)) {
        // Function 4 falls in the 2 to 5 band and gives INPUT SUB-2; the check above leaves only 1
        // to 8 here.
        const int list = function == 1 ? 1 : function <= 5 ? 2 : function == 6 ? 3 : 4;
        return QStringLiteral("INPUT SUB-%1").arg(list);
    }
    switch (function) {
    case 1: return QStringLiteral("INPUT SUB-1");
    case 2:
    case 3: return QStringLiteral("OUTPUT SUB-1");
    case 4: return QStringLiteral("INPUT SUB-3");
    default: return QStringLiteral("OUTPUT SUB-2");
    }
}

QString CompactFunctionText(int combo, const QString& functionText)
{
    if (IsInputPort(combo) && HasLongMachineName(functionText))
        return ShortenMachineName(functionText);
    return functionText;
}

bool HasLongMachineName(const QString& text)
{
    return text.startsWith(u"LINE3 Control") || text.startsWith(u"LINE4 Control");
}

QString ShortenMachineName(const QString& text)
{
    // Keeps the first 5 characters and all after the 13th, so the space before "Play" survives.
    return text.left(ShortNameLength) + text.mid(LongNameLength);
}

} // namespace kdm
