#pragma once

// A message about the settings (what a command or a transfer left of them, or
// what it could not do to them) stands over a screen that shows them: the
// screen shown is redrawn from the image before the message appears, whatever
// the command redraws after it. What those settings match (the title, the
// changed mark) is settled by the caller before, for the same reason.

#include "app/link_session.h"
#include "app/messages.h"

#include <QString>

namespace kdm {

// Redraws the editor screen shown from the image, then shows message with
// text, as ShowMessage does; the button pressed.
Integer ShowOverSettings(LinkSession& session, Message message, const QString& text = QString());

} // namespace kdm
