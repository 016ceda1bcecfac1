#include "eq/ui/eq_graph_view.h"

#include <QPainter>

namespace kdm {

EqGraphView::EqGraphView(QSize size, QWidget* parent) : QWidget(parent), picture_(size)
{
    setFixedSize(size);
}

void EqGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_.Image());
}

} // namespace kdm
