#pragma once

// The graph box of an EQ screen: shows its picture at the picture's size,
// draws on it for the screen's logic, and hands the mouse over in graph
// pixels.

#include "eq/eq_graph_canvas.h"
#include "eq/ui/eq_graph_picture.h"

#include <QWidget>

#include <functional>

namespace kdm {

class EqGraphView : public QWidget, public EqGraphCanvas {
    Q_OBJECT

public:
    explicit EqGraphView(QSize size, QWidget* parent = nullptr);

    // Draw on the picture, then update() to show it.
    EqGraphPicture& Picture() { return picture_; }

    // The mouse on the graph, in its pixels.
    std::function<void(Qt::MouseButton, QPointF)> MousePressed;
    std::function<void(QPointF)> MouseMoved;
    std::function<void(QPointF)> MouseReleased;

    // EqGraphCanvas: each drawing shows at the next paint.
    void Clear() override;
    void DrawInput(const EqModel& model, GraphMode mode, bool peqShownOff) override;
    void DrawOutput(const EqModel& model, GraphMode mode, const OutputChannel& channel) override;
    void DrawBandMarkers(const EqModel& model) override;
    void RedrawOutputFilterCurve(EqModel& model, const OutputChannel& channel) override;
    void RedrawInputFilterTotal(EqModel& model, bool peqShownOff) override;
    void RedrawInputFilterCurve(EqModel& model, bool peqShownOff) override;
    void SetDrawingColour(RgbColour colour) override;
    void DrawCurve(const EqPolyline& points) override;
    void DrawFlatLine() override;
    void SetDragPointer(bool dragging) override;
    void SetToolTip(const QString& text) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EqGraphPicture picture_;
};

} // namespace kdm
