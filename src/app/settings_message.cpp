/*
 * Redraws the editor first, so that the message stands over current settings.
 */
#include "app/settings_message.h"

namespace kdm {

Integer ShowOverSettings(LinkSession& session, Message message, const QString& text)
{
    session.Events.RedrawActiveEditor();
    return ShowMessage(session.Box, message, text, session.OnLine());
}

} // namespace kdm
