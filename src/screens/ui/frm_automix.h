#pragma once

// The AUTOMIX window: a modal dialog over ROUTING showing AutoMixWindow's
// view state at the design positions, with its entries, steppers, switches,
// lamps and the two level graphs, every event handed to the logic.

#include "navigation/ui/typed_text_keeper.h"
#include "screens/automix_window.h"

#include <QDialog>

#include <map>

class QLineEdit;

namespace kdm {

class AutoMixGraphView;
class ColourButton;
class Lamp;

class frmAutomix final : public QDialog {
    Q_OBJECT
public:
    frmAutomix(LinkSession& session, Beeper& beeper, RoutingScreen& routing, QWidget* parent = nullptr);
    ~frmAutomix() override;

    AutoMixWindow& Logic() { return logic_; }
    QWidget* Control(ControlRef control) const;
    AutoMixGraphView& Graph(GraphId graph) const;

    // The status reply's GATE OPEN lamps.
    void RenewActivity(Integer activity);

    void reject() override;
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildButtons();
    void BuildEntries();
    void BuildGraphs();
    void Handle(const std::function<void()>& handler);
    // Shows what the logic changed, through the keeper of the typed text.
    void ApplyView();
    void ShowView();
    void RedrawGraphs();
    bool Close(CloseRequest request);
    std::array<QString, AutoMixParameterCount> EntryTexts() const;

    LinkSession& session_;
    Beeper& beeper_;
    AutoMixWindow logic_;
    std::map<ControlRef, ColourButton*> buttons_;
    std::map<ControlRef, Lamp*> lamps_;
    std::map<ControlRef, QLineEdit*> entries_;
    std::map<ControlRef, QWidget*> steppers_;
    AutoMixGraphView* input_ = nullptr;
    AutoMixGraphView* output_ = nullptr;
    bool closing_ = false;
    TypedTextKeeper typedText_;
};

} // namespace kdm
