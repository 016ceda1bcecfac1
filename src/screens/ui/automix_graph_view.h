#pragma once

// One level graph of the AUTOMIX window: a black field with the dB grid and
// the 1:1 diagonal, and over it the lines its window hands it, in graph
// units. Mouse presses, moves and releases go back in graph units.

#include "screens/automix_graph.h"

#include <QWidget>

#include <functional>

namespace kdm {

class AutoMixGraphView final : public QWidget {
    Q_OBJECT
public:
    explicit AutoMixGraphView(QWidget* parent = nullptr);

    // The lines to draw; the view repaints itself.
    void SetLines(std::vector<GraphLine> lines);

    std::function<void(QPointF units)> MouseDown;
    std::function<void(QPointF units)> MouseMove;
    std::function<void()> MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF Units(QPointF widgetPosition) const;

    std::vector<GraphLine> lines_;
};

} // namespace kdm
