#include "platform/ui/line_edit_entry.h"
#include "platform/ui/pending_entry.h"

#include <QDialog>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kdm {
namespace {

class Box final : public LineEditEntry {
public:
    using LineEditEntry::LineEditEntry;
    void TakeTyped() override {}
};

// A dialog over a screen, a child of it, holds boxes of its own: they are
// entered, dropped and kept by the dialog, not by the screen's commands.
TEST(EntriesIn, ListsTheBoxesOfTheAreasWindowAndNotThoseOfADialogOverIt)
{
    QWidget area;
    auto* own = new Box(&area);
    auto* nested = new Box(new QWidget(&area));
    auto* dialog = new QDialog(&area);
    new Box(dialog);
    new Box(new QWidget(dialog));

    EXPECT_THAT(EntriesIn(area), ::testing::UnorderedElementsAre(own, nested));
}

} // namespace
} // namespace kdm
