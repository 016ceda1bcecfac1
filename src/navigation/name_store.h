#pragma once

// Names and the information text the user may still be typing when a file is
// saved or the program is left: committed into the image (names into every
// scene block as well), marked and, on line, sent.

#include "app/link_session.h"
#include "navigation/editor_screen.h"
#include "platform/code_page.h"

#include <vector>

namespace kdm {

// By CurrentScreen: BLOCK's boxes 0..24 (inputs 0..12, outputs 13..22,
// speaker outputs 23..24), GROUP FADER's boxes 0..7, SCENE's information text
// (box 0). A box whose trimmed text equals the trimmed stored text changes
// nothing. When something changed, the screen's dirty category is marked and
// the write judgment runs; returns whether it did. Any other screen, and
// boxes beyond the screen's, are left alone.
bool NameStore(LinkSession& session, const std::vector<PendingTextBox*>& boxes);

// Stores a typed name, trimmed, cut to 8 code-page bytes and blank-padded,
// into BLOCK box `box` (0..24) of the working records and of all 21 scene
// blocks, and returns whether it differed from the trimmed stored name. An
// unchanged name is left alone unless evenUnchanged; a box that is not one of
// BLOCK's changes nothing.
bool StoreBlockName(ParameterImage& image, int box, const QString& text, CodePage page, bool evenUnchanged = false);

// The same for GROUP FADER box `box` (0..7), the name of fader group `box`.
bool StoreGroupName(ParameterImage& image, int box, const QString& text, CodePage page, bool evenUnchanged = false);

// The information text as the box is to show it: trimmed, and cut to 128
// code-page bytes on a character boundary.
QString FitInfoText(const QString& text, CodePage page);
// Stores the fitted text, blank-padded, as InfoText; returns whether its
// trimmed text differed. An unchanged text is left alone unless evenUnchanged.
bool CommitInfoText(ParameterImage& image, const QString& text, CodePage page, bool evenUnchanged = false);

// A typed name as the records hold it: trimmed, cut to 8 code-page bytes and blank-padded.
NameText EncodedName(const QString& text, CodePage page);

// A name without its leading and trailing blanks (never-set names hold zero bytes, which count as blanks).
QString TrimmedName(const QString& text);

} // namespace kdm
