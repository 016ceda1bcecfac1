#pragma once

// Whether a window is wide enough for a window manager to show its title
// whole: the title in a bold font a fifth larger than the program's, beside
// the title bar's icon and its three buttons, each as wide as the bar is high
// (a line and a half of that font).

#include <gtest/gtest.h>

#include <functional>

class QWidget;

namespace kdm::test {

// The window is shown first and looked at as it then stands on the screen:
// a window takes its size when it is shown, and may take another after.
::testing::AssertionResult ShowsItsTitleWhole(QWidget& window);

// Runs show, which opens a modal window, and tells the same of that window as
// it stands once shown; the window is then closed with Escape.
::testing::AssertionResult ModalShowsItsTitleWhole(const std::function<void()>& show);

} // namespace kdm::test
