#include "platform/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace kdm {

namespace {

const char* CodecName(CodePage page)
{
    return page == CodePage::Japanese932 ? "Shift_JIS" : "windows-1252";
}

// A surrogate pair is one character.
qsizetype CharacterLength(const QString& text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
}

// Encodes one character at a time, "?" for one the code page cannot hold.
// Opening a converter costs far more than a character does, so one serves
// until it meets such a character: it stays marked by it.
class CharacterEncoder {
public:
    explicit CharacterEncoder(CodePage page) : page_(page) { Open(); }

    QByteArray operator()(QStringView character)
    {
        if (!encoder_->isValid())
            return character.toLatin1();
        const QByteArray encoded = (*encoder_)(character);
        if (!encoder_->hasError())
            return encoded;
        Open();
        return QByteArrayLiteral("?");
    }

private:
    void Open() { encoder_.emplace(CodecName(page_), QStringConverter::Flag::Default); }

    CodePage page_;
    std::optional<QStringEncoder> encoder_;
};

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
    CharacterEncoder encode(page);
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = CharacterLength(text, i);
        bytes += encode(QStringView(text).mid(i, length));
        i += length;
    }
    return bytes;
}

qsizetype CodePageLength(const QString& text, CodePage page)
{
    return ToCodePage(text, page).size();
}

QString FitToCodePage(const QString& text, qsizetype maxBytes, CodePage page)
{
    // Every character takes a byte at least, so however long the text (a
    // whole document pasted), no more of it is read than the limit can hold.
    CharacterEncoder encode(page);
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype length = CharacterLength(text, end);
        bytes += encode(QStringView(text).mid(end, length)).size();
        if (bytes > maxBytes)
            break;
        end += length;
    }
    return text.left(end);
}

} // namespace kdm
