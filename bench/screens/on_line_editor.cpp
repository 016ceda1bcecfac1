/*
 * Brings up the simulator, then the whole editor against it, and lets a benchmark push replies
 * through the link's own decoder. The constructor stops at the first stage that fails and leaves
 * ready_ false, so Ready() must be checked before the session is used. Waits keep handling events
 * meanwhile.
 */
#include "screens/on_line_editor.h"

#include "link/read_commands.h"
#include "link/reply_decoder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdio>

namespace kdm::bench {

bool RunUntil(const std::function<bool()>& condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met by the last events counts even when the time is up.
    return condition();
}

OnLineEditor::OnLineEditor(const QString& simulatorPath, const QStringList& simulatorOptions)
    : simulator_(simulatorPath, simulatorOptions)
{
    if (simulator_.PortPath().isEmpty()) {
        std::fprintf(stderr, "the device simulator did not start\n");
        return;
    }
    qputenv("KDM_Q410T_PORT", simulator_.PortPath().toLocal8Bit());
    editor_ = std::make_unique<EditorApplication>(QCoreApplication::applicationDirPath(), lock_.path());
    if (!editor_->Start({}))
        return;
    LinkSession& session = editor_->Session();
    ready_ = RunUntil([&] { return session.OnLine() && !isTrue(session.Replies.StartupPending); }, 120000);
    if (!ready_)
        std::fprintf(stderr, "the editor did not go on line\n");
}

OnLineEditor::~OnLineEditor()
{
    // Null when the simulator did not start. The simulator still runs here, as members are
    // destroyed after this body.
    if (editor_)
        editor_->Session().Link.EndLink();
}

void OnLineEditor::TakeOverStatus()
{
    LinkSession& session = Session();
    session.Link.StopStatusPoll();
    // A poll's reply still under way would otherwise mix with the benchmark's own.
    RunUntil([&] { return !isTrue(session.Link.State().Reply().Active); }, 2000);
}

void OnLineEditor::StoreStatus(const QByteArray& reply)
{
    LinkSession& session = Session();
    ReplyTargets targets{session.Store, session.Tables, session.Replies, session.Link.State(),
                         session.Protocol.RefreshFromStatus, session.Protocol.RedrawAfterReadBack};
    StoreReply(ReadKind::Status, 0,
               ReplyBytes(reinterpret_cast<const std::uint8_t*>(reply.constData()), static_cast<std::size_t>(reply.size())),
               targets);
}

} // namespace kdm::bench
