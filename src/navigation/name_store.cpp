/*
 * Converts typed text to fixed-size, blank-padded code-page fields and back, and stores names and
 * the information text in the parameter image. The two name functions check the box number, then
 * give StoreName a lambda that picks the record to edit in the working records or a scene block.
 * Comparisons use the decoded, trimmed form, so padding by blanks or by zero bytes makes no
 * difference. The record functions only name the write command for a box; nothing is sent from
 * here.
 */
#include "navigation/name_store.h"

#include "link/write_commands.h"
#include "platform/code_page.h"

#include <algorithm>

namespace kdm {

namespace {

constexpr int BlockInputBoxes = 13;
constexpr int BlockOutputBoxes = 10;
// Boxes 0..12 are inputs and 13..22 outputs; the last two, 23 and 24, are the speakers.
constexpr int BlockBoxes = 25;
constexpr int GroupBoxes = 8;
constexpr std::size_t InfoTextBytes = 128;

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(u'\0');
}

// Never-set names hold zero bytes; they count as blanks.
QString Trimmed(QString text)
{
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.mid(start);
}

template <std::size_t N>
QString Decoded(const FixedText<N>& text, CodePage page)
{
    return Trimmed(FromCodePage(QByteArrayView(text.data(), static_cast<qsizetype>(N)), page));
}

// Cut to the field, never through a double-byte character, and blank-padded.
template <std::size_t N>
FixedText<N> Encoded(const QString& text, CodePage page)
{
    // The copy below has no bound of its own, so it relies on this fit to at most N bytes.
    const QByteArray bytes = ToCodePage(FitToCodePage(text, static_cast<qsizetype>(N), page), page);
    FixedText<N> field{};
    field.fill(' ');
    std::copy(bytes.begin(), bytes.end(), field.begin());
    return field;
}

// The name a BLOCK box edits, in the working records or a scene block.
template <typename Records>
NameText& BlockName(Records& records, int box)
{
    if (box < BlockInputBoxes)
        return records.InputBlock.Channel[static_cast<std::size_t>(box)].Name;
    if (box < BlockInputBoxes + BlockOutputBoxes)
        return records.OutputBlock.Channel[static_cast<std::size_t>(box - BlockInputBoxes)].Name;
    // Box 24 gives 24 - 13 - 10 = speaker 1. The range is not checked here; callers must do it
    // first.
    return records.OutputBlock.Speaker[static_cast<std::size_t>(box - BlockInputBoxes - BlockOutputBoxes)].Name;
}

template <typename Records>
NameText& GroupName(Records& records, int box)
{
    return records.GroupTable[static_cast<std::size_t>(box)].Name;
}

template <typename NameOf>
StoredName StoreName(ParameterImage& image, int box, const QString& text, CodePage page, NameOf nameOf,
                     bool evenUnchanged = false)
{
    // Compared as stored: a character the code page cannot hold, or one cut
    // off by the field, would otherwise differ from the record forever.
    const NameText name = Encoded<8>(Trimmed(text), page);
    const QString shown = Decoded(name, page);
    const bool changed = shown != Decoded(nameOf(image, box), page);
    // Only the working record is compared. With evenUnchanged the same name is written again,
    // which also brings differing scene blocks level, yet Changed still comes back false.
    if (!changed && !evenUnchanged)
        return {false, shown};
    nameOf(image, box) = name;
    for (SceneBlock& block : image.SceneMemory)
        nameOf(block, box) = name;
    return {changed, shown};
}

} // namespace

StoredName StoreBlockName(ParameterImage& image, int box, const QString& text, CodePage page, bool evenUnchanged)
{
    if (box < 0 || box >= BlockBoxes)
        return {};
    return StoreName(
        image, box, text, page, [](auto& records, int b) -> NameText& { return BlockName(records, b); }, evenUnchanged);
}

StoredName StoreGroupName(ParameterImage& image, int box, const QString& text, CodePage page, bool evenUnchanged)
{
    if (box < 0 || box >= GroupBoxes)
        return {};
    return StoreName(
        image, box, text, page, [](auto& records, int b) -> NameText& { return GroupName(records, b); }, evenUnchanged);
}

NameText EncodedName(const QString& text, CodePage page)
{
    return Encoded<8>(Trimmed(text), page);
}

QString ShownName(const NameText& name, CodePage page)
{
    return Decoded(name, page);
}

QString FitInfoText(const QString& text, CodePage page)
{
    // Encoding and decoding again gives the very text that CommitInfoText would store, before
    // anything is written.
    return Decoded(Encoded<InfoTextBytes>(Trimmed(text), page), page);
}

bool CommitInfoText(ParameterImage& image, const QString& text, CodePage page, bool evenUnchanged)
{
    const InfoText128 stored = Encoded<InfoTextBytes>(Trimmed(text), page);
    const bool changed = Decoded(stored, page) != Decoded(image.SceneHeader.InfoText, page);
    if (changed || evenUnchanged)
        image.SceneHeader.InfoText = stored;
    return changed;
}

QString TrimmedName(const QString& text)
{
    return Trimmed(text);
}

WriteTarget BlockNameRecord(int box)
{
    // An input box numbered above LINE4A is carried by LINE4A's record.
    if (box < BlockInputBoxes)
        return {WriteKind::InputChannel, 0, static_cast<Integer>(std::min<int>(box, LINE4A))};
    if (box < BlockInputBoxes + BlockOutputBoxes)
        return {WriteKind::OutputChannel, 0, static_cast<Integer>(box - BlockInputBoxes)};
    // Both speaker boxes, 23 and 24, share this one target.
    return {WriteKind::Speakers, 0, 0};
}

WriteTarget GroupNameRecord(int box)
{
    return {WriteKind::FaderGroup, 0, static_cast<Integer>(box)};
}

} // namespace kdm
