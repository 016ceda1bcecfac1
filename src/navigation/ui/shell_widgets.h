#pragma once

// The tab buttons and pop-up screen lists of the screen frame, reporting the
// events the navigation handles. A tab reports its press before it takes
// the focus, so that an open list learns, as it loses the focus, that a tab
// closed it.

#include <QAbstractButton>
#include <QListWidget>

#include <functional>

namespace kdm {

class TabButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TabButton(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);

    std::function<void(Qt::MouseButtons)> Pressed;
    std::function<void()> LostFocus;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPixmap picture_;
};

class ScreenListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ScreenListBox(QWidget* parent = nullptr);

    std::function<void()> EnterPressed;
    // An arrow key released, held keys counted once: Qt::Key_Up and so on.
    std::function<void(int key)> ArrowReleased;
    std::function<void(Qt::MouseButtons)> Pressed;
    std::function<void()> LostFocus;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace kdm
