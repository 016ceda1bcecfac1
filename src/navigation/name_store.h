#pragma once

// Names and the information text as the records hold them: a typed name
// stored into the working records and every scene block, the command that
// carries it, and the forms the boxes show.

#include "app/link_session.h"
#include "platform/code_page.h"

namespace kdm {

// The write command that carries the name of BLOCK box `box` (0..24) or of
// GROUP FADER box `box` (0..7), to the current settings.
WriteTarget BlockNameRecord(int box);
WriteTarget GroupNameRecord(int box);

// What committing a typed name did: whether the stored name changed, and the
// name as stored (trimmed), which its box shows once it is committed.
struct StoredName {
    bool Changed = false;
    QString Shown;
};

// Stores a typed name as the records hold it (trimmed, "?" for a character the
// code page cannot hold, cut to 8 bytes, blank-padded) into BLOCK box `box`
// (0..24) of the working records and of all 21 scene blocks. It is compared
// in that stored form: a name that stores as it stands changes nothing unless
// evenUnchanged. A box that is not one of BLOCK's changes nothing.
StoredName StoreBlockName(ParameterImage& image, int box, const QString& text, CodePage page,
                          bool evenUnchanged = false);

// The same for GROUP FADER box `box` (0..7), the name of fader group `box`.
StoredName StoreGroupName(ParameterImage& image, int box, const QString& text, CodePage page,
                          bool evenUnchanged = false);

// The information text as it is stored, for its box to show: trimmed, "?" for
// a character the code page cannot hold, cut to 128 bytes on a character boundary.
QString FitInfoText(const QString& text, CodePage page);
// Stores the text in that form, blank-padded, as InfoText; returns whether the
// stored text changed. An unchanged text is left alone unless evenUnchanged.
bool CommitInfoText(ParameterImage& image, const QString& text, CodePage page, bool evenUnchanged = false);

// A typed name as the records hold it: trimmed, cut to 8 code-page bytes and blank-padded.
NameText EncodedName(const QString& text, CodePage page);
// A stored name as its box shows it: decoded and trimmed.
QString ShownName(const NameText& name, CodePage page);

// A name without its leading and trailing blanks (never-set names hold zero bytes, which count as blanks).
QString TrimmedName(const QString& text);

} // namespace kdm
