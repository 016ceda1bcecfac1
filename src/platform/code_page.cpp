#include "platform/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kdm {

namespace {

const char* CodecName(CodePage page)
{
    return page == CodePage::Japanese932 ? "Shift_JIS" : "windows-1252";
}

} // namespace

CodePage CodePageForLanguage(int languageCode)
{
    return languageCode == 81 ? CodePage::Japanese932 : CodePage::Western1252;
}

QString FromCodePage(QByteArrayView bytes, CodePage page)
{
    QStringDecoder decoder(CodecName(page));
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder(bytes);
}

QByteArray ToCodePage(const QString& text, CodePage page)
{
    QStringEncoder encoder(CodecName(page), QStringConverter::Flag::Default);
    if (!encoder.isValid())
        return text.toLatin1();
    QByteArray whole = encoder(text);
    if (!encoder.hasError())
        return whole;
    // The converter's own substitute is a control character (or a double-byte
    // one); the system writes its default character, "?", for each character
    // the code page cannot hold, a surrogate pair counting as one.
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one(CodecName(page), QStringConverter::Flag::Default);
        const QByteArray encoded = one(QStringView(text).mid(i, length));
        bytes += one.hasError() ? QByteArray("?") : encoded;
        i += length;
    }
    return bytes;
}

qsizetype CodePageLength(const QString& text, CodePage page)
{
    return ToCodePage(text, page).size();
}

QString FitToCodePage(QString text, qsizetype maxBytes, CodePage page)
{
    while (!text.isEmpty() && CodePageLength(text, page) > maxBytes)
        text.chop(text.size() > 1 && text.back().isLowSurrogate() ? 2 : 1);
    return text;
}

} // namespace kdm
