#pragma once

// Which list a control port's function takes its parameter from, and the
// compact entry a port shows for its function and parameter ("LVL+ Mic2",
// "LINE3 Play", "PJ PowerOn").

#include "model/primitives.h"

#include <QString>

namespace kdm {

inline constexpr int FirstOutputPort = 20; // Combo1 index of control output 1

bool IsInputPort(int combo);
bool IsOutputPort(int combo);
// "INPUT" for a control input's combo, "OUTPUT" for an output's.
QString FunctionListKey(int combo);
// True when the function takes a parameter from a list.
bool PortHasParameter(int combo, int function);
// The parameter list's key; empty for a function without one.
QString ParameterListKey(int combo, int function);
// A control input's machine functions shorten to "LINE3 " and "LINE4 ".
QString CompactFunctionText(int combo, const QString& functionText);
// A text that still carries the long machine-function name.
bool HasLongMachineName(const QString& text);
// "LINE3 Control Play" -> "LINE3 Play".
QString ShortenMachineName(const QString& text);

} // namespace kdm
