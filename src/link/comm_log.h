#pragma once

// The communication log: four lists (sent frames in hexadecimal and as text,
// received frames likewise) and the connection's start and end times. The
// link writes it; the log window only shows it.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace kdm {

enum CommLogList : int { SentHexList = 0, SentTextList = 1, ReceivedHexList = 2, ReceivedTextList = 3 };
inline constexpr int CommLogListCount = 4;
// A frame dump empties a list that has reached this many lines before adding to it.
inline constexpr int CommLogMaxLines = 256;

class CommLog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A command-line flag asked for the log: frames and link events are written.
    bool DebugMode = false;
    // The log window's ALL STATUS switch is off: status-poll traffic is left out.
    bool DebugHideStatus = false;

    const QStringList& List(int list) const { return lists_.at(static_cast<std::size_t>(list)); }
    void AddLine(int list, const QString& line);
    void ClearList(int list);
    void ClearLists();

    const QString& StartTimeLabel() const { return startTime_; }
    const QString& EndTimeLabel() const { return endTime_; }
    void SetStartTimeLabel(const QString& text);
    void SetEndTimeLabel(const QString& text);

signals:
    void listChanged(int list);
    void labelsChanged();

private:
    std::array<QStringList, CommLogListCount> lists_;
    QString startTime_;
    QString endTime_;
};

// The current time and date in the system's short formats, joined by "::".
QString LogTimeStamp();

} // namespace kdm
