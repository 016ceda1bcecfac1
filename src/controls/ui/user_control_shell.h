#pragma once

// The shell every display control shares: the six standard properties, kept
// for the host but changing nothing on screen (a control whose Enabled is
// false still raises its events), an empty Refresh, a left click on any
// point of the control for the controls that report one, and the settings
// the control is saved with on its screen: made new, loaded and saved
// through a PropertyBag, each change of one told to the host.

#include "controls/property_bag.h"
#include "model/primitives.h"

#include <QFont>
#include <QWidget>

#include <cstdint>

namespace kdm {

class UserControlShell : public QWidget {
    Q_OBJECT
public:
    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t colour);
    std::int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::int32_t colour);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    QFont Font() const { return font_; }
    void SetFont(const QFont& font);
    Integer BackStyle() const { return backStyle_; }
    void SetBackStyle(Integer style);
    Integer BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(Integer style);

    // The look comes from the values alone; there is nothing more to redraw.
    void Refresh() {}

    // A new instance: every setting at its default, the font the host's.
    // Nothing is redrawn.
    void InitProperties();
    // Loads the instance with its host: lays the child elements out for the
    // screen, then reads every setting, a missing one giving its default.
    // The values are stored without being shown: a meter keeps its segments
    // unlit and a fader its knob at the design place until the host sets them.
    void ReadProperties(const PropertyBag& store);
    // Saves every setting that differs from its default, in the keys' order:
    // "BackColor", "ForeColor", "Enabled", "Font", "BackStyle",
    // "BorderStyle", then the control's values.
    void WriteProperties(PropertyBag& store) const;

signals:
    // The setting of that key has changed: the host's saved settings are stale.
    void PropertyChanged(const QString& key);

protected:
    // A control of designSize pixels; its children are laid out by the subclass.
    UserControlShell(QSize designSize, QWidget* parent);

    // Twips per pixel of the screen the control loaded on.
    float LoadTwipsPerPixelX() const { return twipsPerPixelX_; }
    float LoadTwipsPerPixelY() const { return twipsPerPixelY_; }
    // A rectangle in twips, as the control's pixels.
    QRect PixelRect(float left, float top, float width, float height) const;

    // Lays the child elements out from their design for the twips per pixel
    // of the load; the value members stay, their look starts as designed.
    virtual void PlaceChildElements() = 0;
    // The control's own value keys, after the standard ones.
    virtual void ReadValues(const PropertyBag& store) = 0;
    virtual void WriteValues(PropertyBag& store) const = 0;

    // Called when the left button is pressed and released on the control.
    virtual void Clicked() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The font the host window offers its controls, as it is now.
    QFont AmbientFont() const;
    // Keeps the child elements' pixels on a screen of any resolution.
    void ScaleControls();
    void ReadSettings(const PropertyBag& store);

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
