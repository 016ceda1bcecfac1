#pragma once

// The SCENE screen's logic: the twenty scene buttons (grey empty, face
// stored, green last recalled, the selected one highlighted), the recall
// filter toggles, the scene name and the settings of the whole setup (the
// information text, the power-on setting and the four front-panel recall
// keys), drawn from the image into a view state. Selecting a scene and
// editing its filter or name change only the working filter and name, which
// STORE takes into the scene and every redraw shows (scene_edit.h).

#include "app/display_renewal.h"
#include "app/link_session.h"
#include "screens/name_entry.h"

#include <QStringList>

namespace kdm {

inline constexpr int SceneButtonCount = SceneCount;
inline constexpr int RecallKeyCount = 4;
inline constexpr int InfoTextBytes = 128;
// The three operation buttons, Command4 0..2.
enum SceneButton : int { RecallButton = 0, StoreButton = 1, ClearButton = 2 };

class SceneScreen {
public:
    SceneScreen(LinkSession& session, Beeper& beeper);

    ViewState& View() { return view_; }

    // The load: draws the whole screen with WriteHold set, and clears it
    // whatever happens.
    void Load();
    void RenewSceneDisplay();
    // After a scene recalled on the device: the scene buttons' colours, then the whole redraw.
    void RedrawAfterDeviceRecall();

    // The entries of the power-on list and of each recall-key list.
    static QStringList PowerOnEntries();
    static QStringList RecallKeyEntries();

    // Scene button 0..19 clicked or given the focus: the scene is selected
    // and its stored filter and name become the working ones.
    void SelectScene(int button);
    // Filter toggle 0 (ALL FUNCTIONS) or 1..10.
    void FilterClick(int group);

    NameEntry& Names() { return names_; }
    NameEntry& Info() { return info_; }
    QString GotFocus(const QString& typed) const;
    // Enter commits always, leaving the box a changed name only; neither
    // does anything while no scene is selected.
    void NameEnter(const QString& typed);
    void NameLostFocus(const QString& typed);
    // The information text; both return the text the box is to show.
    QString InfoEnter(const QString& typed);
    QString InfoLostFocus(const QString& typed);

    void PowerOnClick(int entry);
    void RecallKeyClick(int key, int entry);

private:
    void RenewSceneColours();
    void RenewFilterToggles(const std::array<Boolean, RecallFilterCount>& filter);
    // The filter and name STORE writes into the selected scene.
    void RenewSceneEdit(int scene);
    void RenewOperations(int scene);
    void RenewHighlight(int scene);
    void CommitSceneName(const QString& typed);
    void SetFilterFlag(int group, bool set);
    CodePage Page() const;

    LinkSession& session_;
    ParameterImage& image_;
    RunFlags& flags_;
    NameEntry names_;
    NameEntry info_;
    ViewState view_;
};

} // namespace kdm
