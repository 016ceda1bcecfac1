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
    return encoder(text);
}

qsizetype CodePageLength(const QString& text, CodePage page)
{
    return ToCodePage(text, page).size();
}

} // namespace kdm
