#pragma once

// Walking the drive and folder lists of the program's file dialogs (the
// parameter files' and the projector command sets') as the user does.

#include <QString>

class QComboBox;
class QListWidget;

namespace kdm::test {

// The drive that holds folder, then one folder after another down to it, each
// opened by a double click. Fails the test when the lists do not lead there.
void GoToFolder(QComboBox& drives, QListWidget& folders, const QString& folder);

} // namespace kdm::test
