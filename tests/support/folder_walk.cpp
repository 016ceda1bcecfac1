/*
 * Picks the drive entry that leads closest to the wanted folder, then opens one sub-folder per
 * pass until the current item's path equals it. A failed check returns from the function at once
 * but not from its caller.
 */
#include "support/folder_walk.h"

#include "app/ui/file_browser_lists.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kdm::test {

void GoToFolder(QComboBox& drives, QListWidget& folders, const QString& folder)
{
    // The slash added keeps "/home/ab" from counting as inside "/home/a".
    const auto holds = [&](const QString& path) {
        return folder == path || folder.startsWith(path.endsWith(u'/') ? path : path + u'/');
    };
    int drive = -1;
    // Drives can nest: of "/" and "/media/usb", the longer wins for "/media/usb/x".
    for (int i = 0; i < drives.count(); ++i)
        if (holds(drives.itemText(i)) && (drive < 0 || drives.itemText(i).size() > drives.itemText(drive).size()))
            drive = i;
    ASSERT_GE(drive, 0) << folder.toStdString();
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand.
    if (drive != drives.currentIndex()) {
        drives.setCurrentIndex(drive);
        emit drives.activated(drive);
    }
    const auto pathOf = [](const QListWidgetItem* item) { return item->data(FolderPathRole).toString(); };
    while (pathOf(folders.currentItem()) != folder) {
        // The sub-folders are listed after the current folder.
        QListWidgetItem* next = nullptr;
        // The current folder passes holds too, so the search starts below it.
        for (int row = folders.currentRow() + 1; row < folders.count() && !next; ++row)
            if (holds(pathOf(folders.item(row))))
                next = folders.item(row);
        ASSERT_NE(next, nullptr) << pathOf(folders.currentItem()).toStdString() << " does not lead to "
                                 << folder.toStdString();
        // Copied before the clicks, since opening a folder may refill the list and delete the
        // item.
        const QString step = pathOf(next);
        folders.scrollToItem(next);
        const QPoint at = folders.visualItemRect(next).center();
        QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, at);
        // Each pass must land on the longer path, or the loop might never end.
        ASSERT_EQ(pathOf(folders.currentItem()), step);
    }
}

} // namespace kdm::test
