#pragma once

// Frames drawn whole at every scale. At a fractional scale a pixel of the
// program covers a pixel of the screen and a part of the next, and a widget's
// edges fall inside the screen's pixels. A line stroked along a widget's own
// edge, or a frame as Qt draws it round a widget (in the screen's pixels, from
// a rounded size), then falls on pixels that the widget does not own, or that
// a child covers, and is lost on one side or another. A strip of whole pixels
// of the program inside the widget always covers one of the screen's pixels
// that the widget owns.

#include <QFrame>
#include <QLabel>

class QColor;
class QPainter;
class QRect;

namespace kdm {

// Paints the one-pixel lines round area, inside it, as such strips.
void PaintFrameLines(QPainter& painter, const QRect& area, const QColor& colour);

// A box round a part of a window, a frame of its own so that a screen can
// move, show and hide it as one of its controls: its lines in its foreground
// colour.
class FramePanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label in a box of its own, in its foreground colour, the text clear of
// the lines.
class FramedLabel : public QLabel {
    Q_OBJECT
public:
    explicit FramedLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kdm
