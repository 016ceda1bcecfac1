// KDM-Q410T Manager: the editor of the KDM-Q410T mixer's parameters.

#include "program/editor_application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KDM-Q410T Manager"));
    // Closing a dialog with no other window shown must not end the program:
    // only the link window's unloading does.
    QApplication::setQuitOnLastWindowClosed(false);

    kdm::EditorApplication editor(QApplication::applicationDirPath());
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!editor.Start(arguments))
        return editor.EndStatus();
    return QApplication::exec();
}
