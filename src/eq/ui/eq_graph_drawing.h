#pragma once

// Drawing the equaliser model on an EQ screen's graph: the total response in
// the colour that tells whether the equaliser is on, the fixed filters, the
// band markers and, while a band is dragged, a crosshair through it. The draw
// routines add to what is on the picture; callers clear first.

#include "eq/eq_graph_canvas.h"
#include "eq/eq_model.h"
#include "eq/ui/eq_graph_picture.h"
#include "model/records.h"

namespace kdm {

void ClearEqGraph(EqGraphPicture& graph);

// INPUT EQ: with the PEQ switch shown off, the total in red (what the bands
// would do) and the fixed filters in green; otherwise the total in green.
void DrawInputEqGraph(EqGraphPicture& graph, const EqModel& model, GraphMode mode, bool peqShownOff);

// OUTPUT EQ, from the EQ and HCF switches of the channel shown: with the EQ
// off, the red total over either a flat 0 dB line (HCF on) or the fixed
// filters.
void DrawOutputEqGraph(EqGraphPicture& graph, const EqModel& model, GraphMode mode, const OutputChannel& channel);

// The 0 dB line across the drawn width, in its own green.
void DrawFlatZeroLine(EqGraphPicture& graph);

// Clears, then draws both polylines in the drawing colour the last drawing
// left, and the markers.
void DrawBandMarkers(EqGraphPicture& graph, const EqModel& model);

// Rebuild one polyline from the fixed filters alone and redraw plainly:
// FilterPoints from the HCF; EqPoints from the LCF and the notches; EqPoints
// from the notches.
void RedrawOutputFilterCurve(EqGraphPicture& graph, EqModel& model, const OutputChannel& channel);
void RedrawInputFilterTotal(EqGraphPicture& graph, EqModel& model, bool peqShownOff);
void RedrawInputFilterCurve(EqGraphPicture& graph, EqModel& model, bool peqShownOff);

} // namespace kdm
