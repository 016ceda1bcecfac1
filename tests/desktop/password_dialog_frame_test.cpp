// On a desktop with a window manager, both password dialogs stand whole as
// they were widened for their title: the screen shows every pixel of the
// dialog as the dialog paints itself, and the window manager's frame adds
// no strip below it (the grip it gives a window the user may resize).

#include "app/startup.h"
#include "app/ui/password_dialogs.h"
#include "support/fake_message_box.h"
#include "support/framed_window.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kdm {
namespace {

struct PasswordDialog {
    const char* Name;
    std::function<std::unique_ptr<QDialog>(MessageBox& box, const QString& folder)> Make;
};

const PasswordDialog Dialogs[] = {
    {"StartUpPrompt",
     [](MessageBox& box, const QString&) -> std::unique_ptr<QDialog> {
         return std::make_unique<FrmProtectStyleA>(std::nullopt, box);
     }},
    {"PasswordSetting",
     [](MessageBox& box, const QString& folder) -> std::unique_ptr<QDialog> {
         return std::make_unique<FrmProtect>(folder + QStringLiteral("/Protect.i4t"), box);
     }},
};

void PrintTo(const PasswordDialog& dialog, std::ostream* os) { *os << dialog.Name; }

class PasswordDialogOnTheDesktop : public ::testing::TestWithParam<PasswordDialog> {};

TEST_P(PasswordDialogOnTheDesktop, StandsWholeWithoutAStripBelow)
{
    const AppFontChoice font = AppFontFor(1);
    QApplication::setFont(QFont(font.Family, font.PointSize));
    QTemporaryDir dir;
    FakeMessageBox box;
    const std::unique_ptr<QDialog> dialog = GetParam().Make(box, dir.path());
    dialog->show();
    const std::optional<QRect> managed = test::ManagedFrame(*dialog);
    ASSERT_TRUE(managed.has_value()) << "the window manager framed no dialog";

    const QRect inside = dialog->geometry();
    const QRect frame = *managed;
    EXPECT_EQ(frame.bottom() - inside.bottom(), inside.left() - frame.left())
        << "frame " << frame.width() << "x" << frame.height() << " around " << inside.width() << "x" << inside.height();

    // What the screen shows of the dialog, once it has painted (the dialog
    // may still paint itself anew as it becomes active).
    QImage painted;
    QImage shown;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect at = dialog->geometry();
            painted = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
            shown = dialog->screen()->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
            return shown.convertToFormat(QImage::Format_RGB32) == painted;
        },
        20000))
        << "the screen shows " << shown.width() << "x" << shown.height() << " of a dialog painted "
        << painted.width() << "x" << painted.height();
}

INSTANTIATE_TEST_SUITE_P(Both, PasswordDialogOnTheDesktop, ::testing::ValuesIn(Dialogs),
                         [](const ::testing::TestParamInfo<PasswordDialog>& info) { return info.param.Name; });

} // namespace
} // namespace kdm
