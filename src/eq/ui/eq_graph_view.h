#pragma once

// The graph box of an EQ screen: shows its picture at the picture's size.

#include "eq/ui/eq_graph_picture.h"

#include <QWidget>

namespace kdm {

class EqGraphView : public QWidget {
    Q_OBJECT

public:
    explicit EqGraphView(QSize size, QWidget* parent = nullptr);

    // Draw on the picture, then update() to show it.
    EqGraphPicture& Picture() { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EqGraphPicture picture_;
};

} // namespace kdm
