#pragma once

class QLineEdit;

namespace kdm {

// Selects a box's whole text whenever it gains the focus, so that typing
// replaces the value instead of adding to it.
void SelectAllOnFocus(QLineEdit& edit);

} // namespace kdm
