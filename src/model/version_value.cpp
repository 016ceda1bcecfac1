#include "model/version_value.h"

#include <QByteArray>

namespace kdm {

double VersionValue(QByteArrayView text)
{
    const QByteArray trimmed = text.toByteArray().trimmed();
    // Take the longest leading run that reads as a plain decimal number.
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == '+' || trimmed[end] == '-'))
        ++end;
    bool seenPoint = false;
    while (end < trimmed.size()) {
        const char c = trimmed[end];
        if (c >= '0' && c <= '9') {
            ++end;
        } else if (c == '.' && !seenPoint) {
            // A second point ends the run, so "1.2.3" gives 1.2.
            seenPoint = true;
            ++end;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    // An empty run or a lone sign fails to convert and gives 0.
    return ok ? value : 0.0;
}

} // namespace kdm
