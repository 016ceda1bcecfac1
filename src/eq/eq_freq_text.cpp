#include "eq/eq_freq_text.h"

#include "app/messages.h"
#include "app/text_checks.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>

namespace kdm {

namespace {

// Read as textNumCheck accepts it: the user's locale first, then with a
// decimal point.
double TypedNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? value : QLocale::c().toDouble(text.trimmed());
}

} // namespace

QString PlainNumberText(Single value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

bool ParseFreqText(MessageBox& messages, TextBox& box)
{
    QString text = box.Text();
    const qsizetype kilo = text.indexOf(QLatin1Char('k'));
    if (kilo >= 0)
        text.truncate(kilo);
    if (!textNumCheck(messages, text, box))
        return false;
    const Single value = static_cast<Single>(TypedNumber(text) * (kilo >= 0 ? 1000 : 1));
    if (!std::isfinite(value)) {
        // Beyond what a Single holds: writing "inf" back would pass it on.
        ShowMessage(messages, Message::FormatError, text, false);
        box.KeepTyped();
        textSelectAll(box);
        return false;
    }
    box.SetText(PlainNumberText(value));
    return true;
}

} // namespace kdm
