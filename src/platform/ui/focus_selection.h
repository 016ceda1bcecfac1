#pragma once

class QWidget;

namespace kdm {

// Shows a text box's selection only while the box has the focus, as text
// boxes that hide their selection on losing the focus do. The box keeps its
// selection, unseen, whatever selects in it meanwhile (the commit of what was
// typed in it), and shows it again when the focus comes back. Nor does it
// draw its text cursor without the focus. A pop-up menu or the menu bar
// taking the focus is no leaving: they act on the selection.
void ShowSelectionOnlyWithFocus(QWidget& box);

} // namespace kdm
