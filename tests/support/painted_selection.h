#pragma once

class QWidget;

namespace kdm::test {

// The pixels of a widget, painted as it stands, in the program's selection
// colour, of an active or an inactive window.
int SelectionPixels(QWidget& widget);

} // namespace kdm::test
