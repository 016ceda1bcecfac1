/*
 * Lets a test drive an EQ screen without widgets. The screen under test receives the session, the
 * recording canvas and the string entries through its constructor; a test types into an entry,
 * then reads the drawings from the log and the control states from the screen's view. Drawing
 * calls append a word to the log in call order, while colour, pointer and tool tip keep just their
 * latest value.
 */
#pragma once

// The EQ screens' logic over an off-line session, a graph that records what
// is drawn on it and band entries held as strings.

#include "eq/eq_screen.h"
#include "eq/string_box.h"
#include "screens/screen_fixture.h"

#include <QStringList>

#include <map>
#include <utility>

namespace kdm::test {

class RecordingCanvas final : public EqGraphCanvas {
public:
    QStringList Log;
    QString ToolTip;
    bool CrossPointer = false;
    RgbColour Colour{0, 255, 0};

    void Clear() override { Log << QStringLiteral("clear"); }
    void DrawInput(const EqModel&, GraphMode mode, bool peqShownOff) override
    {
        // The suffix appears only when the equaliser is shown as off, giving for example "input
        // drag off" or "input plain".
        Log << QStringLiteral("input %1%2").arg(Mode(mode), peqShownOff ? QStringLiteral(" off") : QString());
    }
    void DrawOutput(const EqModel&, GraphMode mode, const OutputChannel&) override
    {
        Log << QStringLiteral("output %1").arg(Mode(mode));
    }
    void DrawBandMarkers(const EqModel&) override { Log << QStringLiteral("markers"); }
    void RedrawOutputFilterCurve(EqModel&, const OutputChannel&) override { Log << QStringLiteral("hcf curve"); }
    // The flag for the equaliser's state is dropped here, so the log cannot tell the two variants
    // of a filter redraw apart.
    void RedrawInputFilterTotal(EqModel&, bool) override { Log << QStringLiteral("lcf total"); }
    void RedrawInputFilterCurve(EqModel&, bool) override { Log << QStringLiteral("notch curve"); }
    void SetDrawingColour(RgbColour colour) override { Colour = colour; }
    void DrawCurve(const EqPolyline&) override { Log << QStringLiteral("curve"); }
    void DrawFlatLine() override { Log << QStringLiteral("flat"); }
    void SetDragPointer(bool dragging) override { CrossPointer = dragging; }
    void SetToolTip(const QString& text) override { ToolTip = text; }

    // The drawings since the last look.
    QStringList Take() { return std::exchange(Log, {}); }

private:
    static QString Mode(GraphMode mode) { return mode == GraphMode::Dragging ? QStringLiteral("drag") : QStringLiteral("plain"); }
};

class StringEntries final : public EqEntryBoxes {
public:
    // Entry and At reach the same box, one for the screen and one for the test. A box comes into
    // being at its first use, and std::map keeps references to it valid while others are added.
    TextBox& Entry(EqValue value, int band) override { return boxes_[{value, band}]; }
    StringBox& At(EqValue value, int band) { return boxes_[{value, band}]; }

private:
    std::map<std::pair<EqValue, int>, StringBox> boxes_;
};

// Screen needs a constructor taking session, canvas and entries, as well as View() and
// EntryEnter().
template <typename Screen>
class EqScreenFixture : public ScreenFixture {
protected:
    const ControlState& At(ControlArray array, int index = 0) { return screen.View().At(array, index); }
    QString Shown(EqValue value, int band) { return entries.At(value, band).Value; }
    void Type(EqValue value, int band, const QString& text)
    {
        // The text must be in place before EntryEnter, or the screen would handle the previous
        // one.
        entries.At(value, band).Value = text;
        screen.EntryEnter(value, band);
    }

    // Members are built in the order they are declared, so graph and entries must stay above the
    // screen that is given them.
    RecordingCanvas graph;
    StringEntries entries;
    Screen screen{session, graph, entries};
};

} // namespace kdm::test
