#pragma once

// The shell every display control shares: the six standard properties, kept
// for the host but changing nothing on screen (a control whose Enabled is
// false still raises its events), an empty Refresh, and a left click on any
// point of the control for the controls that report one.

#include "model/primitives.h"

#include <QFont>
#include <QWidget>

#include <cstdint>

namespace kdm {

class UserControlShell : public QWidget {
    Q_OBJECT
public:
    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t colour) { backColor_ = colour; }
    std::int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::int32_t colour) { foreColor_ = colour; }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    // The host's font when the control was made.
    QFont Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }
    Integer BackStyle() const { return backStyle_; }
    void SetBackStyle(Integer style) { backStyle_ = style; }
    Integer BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(Integer style) { borderStyle_ = style; }

    // The look comes from the values alone; there is nothing more to redraw.
    void Refresh() {}

protected:
    // A control of designSize pixels; its children are laid out by the subclass.
    UserControlShell(QSize designSize, QWidget* parent);

    // Twips per pixel of the screen the control loads on.
    float LoadTwipsPerPixelX() const { return twipsPerPixelX_; }
    float LoadTwipsPerPixelY() const { return twipsPerPixelY_; }
    // A rectangle in twips, as the control's pixels.
    QRect PixelRect(float left, float top, float width, float height) const;

    // Called when the left button is pressed and released on the control.
    virtual void Clicked() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    float twipsPerPixelX_;
    float twipsPerPixelY_;
    std::int32_t backColor_ = 0;
    std::int32_t foreColor_ = 0;
    bool enabled_ = false;
    QFont font_;
    Integer backStyle_ = 0;
    Integer borderStyle_ = 0;
    bool leftPressed_ = false;
};

} // namespace kdm
