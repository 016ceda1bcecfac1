/*
 * Cuts a frame into lines and adds each to two lists of the log, one for hexadecimal and one for
 * text, chosen by the frame's direction. Status traffic is told by its text or its length alone.
 */
#include "link/frame_dump.h"

#include <algorithm>

namespace kdm {

namespace {

constexpr std::size_t BytesPerLine = 16;
// The status poll's traffic, which ALL STATUS off leaves out: its command and
// its reply's data length.
constexpr QLatin1String StatusCommand("RAST");
constexpr std::size_t StatusDataLength = 74;

} // namespace

QString FrameHexText(std::span<const std::uint8_t> bytes)
{
    QString text;
    // Nothing separates the bytes: 10 and 255 give " AFF".
    for (const auto byte : bytes)
        text += QStringLiteral("%1").arg(static_cast<uint>(byte), 2, 16, QLatin1Char(' ')).toUpper();
    return text;
}

QString FrameCharText(std::span<const std::uint8_t> bytes)
{
    QString text;
    // Bytes from 128 up are taken as Latin-1, so the text has one character for each byte.
    for (const auto byte : bytes)
        text += byte < 32 ? QChar(u'.') : QChar::fromLatin1(static_cast<char>(byte));
    return text;
}

void DebugDumpFrame(CommLog& log, FrameDirection direction, std::span<const std::uint8_t> bytes)
{
    if (!log.DebugMode)
        return;
    // Relies on the order of CommLogList: SentFrame gives lists 0 and 1, ReceivedFrame 2 and 3.
    const int hexList = 2 * direction;
    const int charList = hexList + 1;
    for (std::size_t start = 0; start < bytes.size(); start += BytesPerLine) {
        // A frame of 40 bytes gives lines of 16, 16 and 8.
        const auto line = bytes.subspan(start, std::min(BytesPerLine, bytes.size() - start));
        const QString hex = FrameHexText(line);
        const QString chars = FrameCharText(line);
        if (log.DebugHideStatus && chars == StatusCommand)
            return;
        for (const int list : {hexList, charList}) {
            if (log.List(list).size() >= CommLogMaxLines)
                log.ClearList(list);
        }
        // Tests the length of the whole frame, so every line of such a reply is left out.
        if (log.DebugHideStatus && bytes.size() == StatusDataLength)
            continue;
        log.AddLine(hexList, hex + QStringLiteral("   "));
        log.AddLine(charList, chars);
    }
}

} // namespace kdm
