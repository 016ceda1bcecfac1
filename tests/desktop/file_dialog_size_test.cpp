// On a desktop with a window manager, the file dialog keeps the size it was
// shown at in each of its modes: asked for the user to make it larger, the
// window manager leaves it as it was. A dialog the user could enlarge would
// keep its controls in a corner of an empty area.

#include "app/file_dialog_fixture.h"
#include "app/ui/frm_open.h"
#include "support/framed_window.h"

#include <string>

namespace kdm {
namespace {

std::string Describe(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

class FileDialogOnTheDesktop : public test::FileDialogFixture, public ::testing::WithParamInterface<Integer> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

TEST_P(FileDialogOnTheDesktop, KeepsItsSizeWhenTheWindowManagerIsAskedToEnlargeIt)
{
    session.Flags.OpenMode = GetParam();
    frmOpen dialog(session, projector, {folder()}, folder());
    dialog.show();
    ASSERT_TRUE(test::ManagedFrame(dialog).has_value()) << "the window manager framed no dialog";
    const std::optional<QRect> shown = test::NativeClientArea(dialog);
    ASSERT_TRUE(shown.has_value());

    const std::optional<QRect> after =
        test::NativeClientAreaAfterResizeRequest(dialog, shown->size() + QSize(200, 150));
    ASSERT_TRUE(after.has_value()) << "the window manager did not handle the request";
    EXPECT_EQ(Describe(after->size()), Describe(shown->size()));
}

INSTANTIATE_TEST_SUITE_P(Modes, FileDialogOnTheDesktop, ::testing::ValuesIn(test::DialogModes), test::DialogModeName);

} // namespace
} // namespace kdm
