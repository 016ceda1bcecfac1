/*
 * Turns the fixed-length texts of a file into what the preview shows.
 */
#include "app/file_preview.h"

#include <array>

namespace kdm {

QString DisplayText(std::span<const std::uint8_t> bytes, CodePage page)
{
    QString text = FromCodePage(
        QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), page);
    // Replacing one for one keeps every character's position, which the split into lines relies
    // on.
    text.replace(QChar(u'\0'), QChar(u' '));
    return text;
}

QString InformationPreview(const InfoText128& text, CodePage page)
{
    // Together 128: the lines start at 0, 38, 76 and 114. A text that decodes to fewer characters
    // leaves the last lines short or empty.
    static constexpr std::array<qsizetype, 4> LineLengths{38, 38, 38, 14};
    const QString characters = DisplayText(text, page);
    QString preview;
    qsizetype start = 0;
    for (const qsizetype length : LineLengths) {
        preview += characters.mid(start, length) + u'\n';
        start += length;
    }
    return preview;
}

} // namespace kdm
