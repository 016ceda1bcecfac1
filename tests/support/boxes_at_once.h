#pragma once

// The message boxes that stood at once while one lives: each box, as it
// shows, counts the boxes then on the screen with it. A box opened over
// another makes two.

#include <QObject>
#include <QStringList>

namespace kdm::test {

class BoxesAtOnce : public QObject {
public:
    BoxesAtOnce();
    ~BoxesAtOnce() override;
    BoxesAtOnce(const BoxesAtOnce&) = delete;
    BoxesAtOnce& operator=(const BoxesAtOnce&) = delete;

    // The most boxes that stood together.
    int Most() const { return most_; }
    // The texts of the boxes that opened over another, each with the texts below it.
    const QStringList& OpenedOverAnother() const { return over_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int most_ = 0;
    QStringList over_;
};

} // namespace kdm::test
