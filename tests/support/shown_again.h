#pragma once

// A window that the program hides and then shows again to wait for the user
// (the projector-command editor once a set opened on line has gone to the
// device), closed then as the user closes it. The hiding is noted as it
// happens, not looked for now and then: a transfer over between two looks
// would otherwise go unseen, and the window, shown again, would wait for a
// user who never comes.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kdm::test {

class CloseWhenShownAgain : public QObject {
public:
    // beforeClose runs as the window is shown again, just before it is closed.
    explicit CloseWhenShownAgain(QWidget& window, std::function<void()> beforeClose = {});
    ~CloseWhenShownAgain() override;
    CloseWhenShownAgain(const CloseWhenShownAgain&) = delete;
    CloseWhenShownAgain& operator=(const CloseWhenShownAgain&) = delete;

    bool ShownAgain() const { return shownAgain_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> beforeClose_;
    bool hidden_ = false;
    bool shownAgain_ = false;
};

} // namespace kdm::test
