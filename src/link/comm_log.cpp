/*
 * Holds the log's text in memory and signals each change by list number or for both labels
 * together, so a view reads the text again through the getters.
 */
#include "link/comm_log.h"

#include <QDateTime>
#include <QLocale>

namespace kdm {

void CommLog::AddLine(int list, const QString& line)
{
    // at() throws for a list number outside 0 to 3.
    lists_.at(static_cast<std::size_t>(list)).append(line);
    emit listChanged(list);
}

void CommLog::ClearList(int list)
{
    lists_.at(static_cast<std::size_t>(list)).clear();
    emit listChanged(list);
}

void CommLog::ClearLists()
{
    // Going through ClearList makes every list emit its own listChanged, an empty one too.
    for (int list = 0; list < CommLogListCount; ++list)
        ClearList(list);
}

void CommLog::SetStartTimeLabel(const QString& text)
{
    startTime_ = text;
    emit labelsChanged();
}

void CommLog::SetEndTimeLabel(const QString& text)
{
    endTime_ = text;
    emit labelsChanged();
}

QString LogTimeStamp()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.time(), QLocale::ShortFormat) + QStringLiteral("::") + locale.toString(now.date(), QLocale::ShortFormat);
}

} // namespace kdm
