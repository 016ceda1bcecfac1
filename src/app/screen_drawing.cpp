/*
 * Draws a screen under WriteHold and renews the on-line marks.
 */
#include "app/screen_drawing.h"

namespace kdm {

// The hold is cleared, not put back to its earlier value, so a draw nested in another would end
// the outer hold early.
void DrawWithWriteHold(LinkState& link, const std::function<void()>& draw)
{
    link.WriteHold = True;
    try {
        draw();
    } catch (...) {
        link.WriteHold = False;
        throw;
    }
    link.WriteHold = False;
}

void RenewOnLineMarks(ViewState& view, bool onLine)
{
    view.SetColour({ControlArray::Shape10, 0}, onLine ? OnColour : InactiveColour);
    view.SetChecked({ControlArray::MenuOnLine, 0}, onLine);
    view.SetChecked({ControlArray::MenuOffLine, 0}, !onLine);
}

} // namespace kdm
