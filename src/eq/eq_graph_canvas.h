#pragma once

// The graph an EQ screen's logic draws on, as the logic sees it: the graph
// routines over the equaliser model, the drawing colour that outlives them,
// and the pointer and tooltip that a drag and a hover change. The window's
// graph box draws; tests record.

#include "eq/eq_model.h"
#include "model/records.h"
#include "model/state_colours.h"

#include <QString>

namespace kdm {

enum class GraphMode {
    Plain = 1,
    Dragging = 2, // adds the crosshair of band EqSelBand
};

class EqGraphCanvas {
public:
    virtual ~EqGraphCanvas() = default;

    virtual void Clear() = 0;
    virtual void DrawInput(const EqModel& model, GraphMode mode, bool peqShownOff) = 0;
    virtual void DrawOutput(const EqModel& model, GraphMode mode, const OutputChannel& channel) = 0;
    // Clears, then both polylines in the drawing colour, then the markers.
    virtual void DrawBandMarkers(const EqModel& model) = 0;
    // Rebuild one polyline from the fixed filters alone, clear and draw plainly.
    virtual void RedrawOutputFilterCurve(EqModel& model, const OutputChannel& channel) = 0;
    virtual void RedrawInputFilterTotal(EqModel& model, bool peqShownOff) = 0;
    virtual void RedrawInputFilterCurve(EqModel& model, bool peqShownOff) = 0;

    virtual void SetDrawingColour(RgbColour colour) = 0;
    // In the drawing colour.
    virtual void DrawCurve(const EqPolyline& points) = 0;
    // The flat 0 dB line drawn over the markers while the equaliser is off.
    virtual void DrawFlatLine() = 0;

    // The cross-hair pointer while a band is dragged, the default otherwise.
    virtual void SetDragPointer(bool dragging) = 0;
    virtual void SetToolTip(const QString& text) = 0;
};

} // namespace kdm
