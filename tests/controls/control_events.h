#pragma once

// Mouse events sent straight to a control, so that a test sets the buttons
// held and the exact pixel without a window system between.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace kdm::test {

inline void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
}

inline void PressLeft(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
}

inline void DragLeft(QWidget& widget, QPointF at)
{
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

inline void ReleaseLeft(QWidget& widget, QPointF at)
{
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

inline void ClickLeft(QWidget& widget, QPointF at)
{
    PressLeft(widget, at);
    ReleaseLeft(widget, at);
}

} // namespace kdm::test
