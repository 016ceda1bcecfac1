#pragma once

// The dB fader of the INPUT and OUTPUT screens. The user drags the knob with
// the left button or steps it with the Up and Down keys; the control reports
// to its host, which stores and sends the level: MouseUp when a drag ends and
// every 300 ms while the button or a key is held (the repeat timer), KeyUp
// when an arrow key is released. A drag changes Value without an event; the
// host reads Value when MouseUp or KeyUp arrives and sets it back, which
// puts the knob on the scale's place for the level. A yellow marker beside
// the track shows the level the device reports.

#include "controls/slider_model.h"
#include "controls/ui/slider_pictures.h"
#include "controls/ui/user_control_shell.h"
#include "platform/ui/cached_background.h"

#include <optional>

class QLabel;
class QTimer;

namespace kdm {

// The settings every fader on the screens is saved with: enabled, the rest at
// their defaults.
PropertyBag PlacedFaderSettings();

class ctl_slider : public UserControlShell {
    Q_OBJECT
public:
    // Disabled, as any new instance, until it loads its settings.
    explicit ctl_slider(QWidget* parent = nullptr);

    // A disabled fader takes no mouse input on its track and ignores the keys.
    void SetEnabled(bool enabled) override;

    Single Value() const { return model_.Value(); }
    // Stores any number, tells the host and raises Change, also for the same
    // level; a level off the scale leaves the knob where it is.
    void SetValue(Single v);
    // Shows the marker (it is never hidden).
    void Marker();
    Single ValueMarker() const { return model_.ValueMarker(); }
    // Moves the marker without an event or telling the host; off the scale
    // it stays.
    void SetValueMarker(Single v);
    // Reloads the knob picture for whether the fader has the focus.
    void FaderModeBitmap();

    QLabel* Marker1 = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    // The track that takes the mouse, in pixels.
    QRect Label1Rect() const;

signals:
    void Change();
    void KeyUp(kdm::Integer keyCode, kdm::Integer shift);
    // A release over the track that ends no drag.
    void MouseDown(kdm::Integer button, kdm::Integer shift, kdm::Single x, kdm::Single y);
    void MouseUp(kdm::Integer button, kdm::Integer shift, kdm::Single x, kdm::Single y);

protected:
    // The press on the track and the repeat timer end with the layout.
    void PlaceChildElements() override;
    // "Value" and "ValueMarker", as Singles.
    void ReadValues(const PropertyBag& store) override;
    void WriteValues(PropertyBag& store) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TrackMouse TrackArgs(const QMouseEvent& event, Qt::MouseButtons buttons) const;
    void Place(QLabel* picture, SliderModel::Element element);
    void ShowKnob(KnobLook look);
    void PaintBackground(QPainter& painter) const;
    void StartRepeat();

    SliderModel model_;
    std::optional<KnobLook> shownKnob_; // none while the drawn knob of the start stands
    CachedBackground background_;
    bool focused_ = false;
    bool trackPressed_ = false;
};

} // namespace kdm
