#include "dialog_shots.h"

#include "app/view_state.h"
#include "eq/input_eq_screen.h"
#include "modal_grab.h"
#include "scenes/ui/frm_remote.h"
#include "tour.h"

#include <QAbstractButton>
#include <QTextStream>

namespace kdm::screenshots {

namespace {

using Opener = std::function<void(EditorApplication&)>;

struct DialogShot {
    const char* Name;
    Integer Screen; // the screen that opens it
    const char* WindowClass;
    Opener Open;
    Answer Reply = Answer::Close;
};

Opener Menu(MenuCommand command)
{
    return [command](EditorApplication& editor) { editor.Commands().Run(*editor.ShownScreen(), command); };
}

Opener Click(ControlRef button)
{
    return [button](EditorApplication& editor) {
        const QString name = ControlObjectName(button);
        auto* target = editor.ShownScreen()->findChild<QAbstractButton*>(name);
        if (!target || !target->isEnabled()) {
            QTextStream(stderr) << "kdm-screenshots: no enabled button " << name << " on the screen\n";
            return;
        }
        target->click();
    };
}

// REMOTE's USER DEFINE button is enabled only while a projector format of
// that name is chosen; its handler opens the editor as the click would.
void OpenUserDefine(EditorApplication& editor)
{
    if (auto* remote = qobject_cast<frmRemote*>(editor.ShownScreen()))
        remote->ShowUserDefineEditor();
}

// In this order: on line for all but the last two, which go off line and
// leave the connect dialog with Cancel.
const DialogShot Dialogs[] = {
    {"03-automix", ScreenRouting, "kdm::frmAutomix", Click({ControlArray::SetupButton, 0})},
    {"12-about", ScreenBlock, "kdm::frmAbout", Menu(MenuCommand::About)},
    {"13-password-setting", ScreenBlock, "kdm::FrmProtect", Menu(MenuCommand::PasswordSetting)},
    {"14-file-open", ScreenBlock, "kdm::frmOpen", Menu(MenuCommand::Open)},
    {"15-file-open-scene", ScreenScene, "kdm::frmOpen", Menu(MenuCommand::OpenScene)},
    {"16-file-save-as", ScreenBlock, "kdm::frmOpen", Menu(MenuCommand::SaveAs)},
    // The copy dialog has no class name of its own.
    {"17-copy", ScreenInput, "QDialog", Menu(MenuCommand::Copy)},
    {"18-feedback-setup", ScreenInputEq, "kdm::FrmSet", Click({ControlArray::Command2, InputSetupButton})},
    {"19-user-define", ScreenRemote, "kdm::frmUserdefine", OpenUserDefine},
    {"20-new-question", ScreenBlock, "QMessageBox", Menu(MenuCommand::New)},
    {"21-disconnect-question", ScreenBlock, "QMessageBox", Menu(MenuCommand::OffLine), Answer::Confirm},
    {"22-connect", ScreenBlock, "kdm::frmOnLine", Menu(MenuCommand::OnLine)},
};

} // namespace

void TakeDialogs(EditorApplication& editor, PictureFolder& pictures)
{
    for (const DialogShot& shot : Dialogs) {
        const QString name = QLatin1String(shot.Name);
        if (!ShowAndSettle(editor, shot.Screen)) {
            pictures.Missing(name, QStringLiteral("the screen that opens it was not shown"));
            continue;
        }
        const ModalPicture grab = GrabModal([&] { shot.Open(editor); }, shot.WindowClass, shot.Reply);
        if (grab.Problem.isEmpty())
            pictures.Save(name, grab.Picture);
        else
            pictures.Missing(name, grab.Problem);
    }
}

} // namespace kdm::screenshots
