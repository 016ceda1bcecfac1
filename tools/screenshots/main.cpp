// kdm-screenshots OUTDIR: starts the editor against the device named in
// KDM_Q410T_PORT (tools/screenshots.sh starts the simulator for it) and writes
// a PNG of every screen and dialog into OUTDIR. Exit code 1 when a picture is
// missing, 2 when the editor did not come on line.

#include "modal_grab.h"
#include "picture_folder.h"
#include "tour.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int OnLineWaitMs = 30000;
constexpr int OnLinePollMs = 100;

// The editor writes its password file beside itself: it runs from a copy of
// the files it reads there, so the build folder stays as it was.
bool CopyProgramFiles(const QDir& from, const QDir& to)
{
    for (const char* name : {"Initial.i4t", "factory.i4t"}) {
        const QString file = QString::fromLatin1(name);
        if (!QFile::copy(from.filePath(file), to.filePath(file))) {
            QTextStream(stderr) << "kdm-screenshots: cannot copy " << from.filePath(file) << '\n';
            return false;
        }
    }
    return true;
}

bool WaitOnLine(kdm::EditorApplication& editor)
{
    const QDeadlineTimer deadline(OnLineWaitMs);
    while (!deadline.hasExpired()) {
        if (editor.Session().OnLine() && editor.ShownScreen() && editor.ShownScreen()->Id() == kdm::ScreenBlock)
            return true;
        kdm::screenshots::Settle(OnLinePollMs);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KDM-Q410T Manager"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: kdm-screenshots OUTDIR\n";
        return 2;
    }
    const QString outDir = app.arguments().at(1);
    QTemporaryDir programDir;
    if (!QDir().mkpath(outDir) || !programDir.isValid()
        || !CopyProgramFiles(QDir(QApplication::applicationDirPath()), QDir(programDir.path()))) {
        err << "kdm-screenshots: cannot prepare " << outDir << " and a program folder\n";
        return 2;
    }

    kdm::EditorApplication editor(programDir.path(), programDir.path());
    if (!editor.Start({}) || !WaitOnLine(editor)) {
        err << "kdm-screenshots: the editor did not come on line with BLOCK shown (KDM_Q410T_PORT="
            << qEnvironmentVariable("KDM_Q410T_PORT") << ")\n";
        return 2;
    }
    kdm::screenshots::PictureFolder pictures{QDir(outDir)};
    kdm::screenshots::TakeTour(editor, pictures);
    editor.Session().Link.EndLink();

    for (const QString& file : pictures.Written())
        out << file << '\n';
    return pictures.Complete() ? 0 : 1;
}
