#pragma once

// The SCENE screen's logic off line, with its operations and a stand-in for
// the window they redraw and focus.

#include "scenes/scene_operations.h"
#include "scenes/scene_screen.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

namespace kdm::test {

// Does what the window does for an operation, on the logic alone.
class SceneWindowStandIn : public SceneOperationScreen {
public:
    explicit SceneWindowStandIn(SceneScreen& logic) : logic_(logic) {}

    void HoldInput(bool held) override { Holds.push_back(held); }
    void Redraw() override { logic_.RenewSceneDisplay(); }
    void FocusScene(int scene) override
    {
        Focused = scene;
        logic_.SelectScene(scene - 1);
    }

    std::vector<bool> Holds;
    int Focused = 0;

private:
    SceneScreen& logic_;
};

class SceneFixture : public ScreenFixture {
protected:
    const ControlState& At(ControlArray array, int index = 0) { return screen.View().At(array, index); }
    SceneRecord& Header(int scene) { return image().SceneHeader.SceneTable[static_cast<std::size_t>(scene - 1)]; }
    SceneBlock& Memory(int scene) { return image().SceneMemory[static_cast<std::size_t>(scene)]; }
    void StoreAs(int scene, const char* name)
    {
        Header(scene).Name = NameText{};
        for (std::size_t i = 0; i < 8 && name[i]; ++i)
            Header(scene).Name[i] = static_cast<std::uint8_t>(name[i]);
        image().SceneEmpty[static_cast<std::size_t>(scene - 1)] = False;
    }
    void EmptyAll() { image().SceneEmpty.fill(True); }

    SceneScreen screen{session, beeper};
    SceneWindowStandIn window{screen};
    SceneOperations operations{session, QString(), [this]() -> SceneOperationScreen* { return &window; }};
};

} // namespace kdm::test
