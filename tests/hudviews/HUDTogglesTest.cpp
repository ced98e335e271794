// The display's two switches as the game builds them: the magnifying glass hides the island's
// buildings, the upgrades switch shows every building's level; each one's "on" look follows its
// switch whoever flips it, both hide with the world map, and a destroyed display stops listening.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "buildings/Builder.h"
#include "buildings/UpgradableBuilding.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "hudviews/HUDScene.h"
#include "hudviews/HUDView.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "presentation/hud/HUDToggleButton.h"

namespace kor {
namespace {

// These tests build the display through HUDScene and check that its two switches and the static
// flags behind them stay in step. A click on a button changes a flag held by Builder or
// UpgradableBuilding, and the flag's change event brings the look up to date, so a change made
// directly by the game shows as well. Because the flags and events are static, they outlive each
// display. The fixture therefore destroys the canvas first and then puts both flags back to off,
// so no test inherits the state of another.
class HUDTogglesTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        StartGameState();
        canvas = &engine::GameObject::Create("HUDCanvas");
        canvas->AddComponent<engine::RectTransform>();
        root = &engine::GameObject::Create("SafeArea", canvas->GetTransform());
        root->AddComponent<engine::RectTransform>();
        auto& regions = canvas->AddComponent<HUDRegionUpdater>();
        // The canvas and safe area need their components before the scene is built on them, and
        // the view is initialized only once it has been built.
        built = HUDScene::Build(*root, *canvas, regions, HUDScene::FeatureButtons{});
        built.View->Initialize(State(), Popups(), nullptr);
    }
    void TearDown() override {
        // The canvas is null when a test has already destroyed it itself.
        if (canvas != nullptr) engine::Object::Destroy(*canvas);
        Harness().Step();
        Builder::SetTilesHidden(false);
        UpgradableBuilding::ToggleLevelIcons(false);
        testing::GameStateTest::TearDown();
    }

public:
    // Searches the whole tree under the safe area, inactive objects included, since the tests also
    // ask for buttons that are hidden. The name must exist there, because the result is returned
    // as a reference. If several objects shared a name, the last would be returned.
    engine::GameObject& Button(const std::string& name) const {
        engine::GameObject* found = nullptr;
        for (engine::Transform* child : root->GetComponentsInChildren<engine::Transform>(true))
            if (child->GetGameObject().Name() == name) found = &child->GetGameObject();
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Fires the button's own click event, so whatever the display attached to it runs. It is
    // public because the case lambdas call it through a HUDTogglesTest reference, which protected
    // access would refuse from inside a test's derived class.
    void Click(const std::string& name) { Button(name).GetComponent<engine::Button>()->OnClick().Invoke(); }
    bool LooksOn(const std::string& name) const { return Button(name).GetComponent<HUDToggleButton>()->IsActive(); }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* root = nullptr;
    HUDScene::Built built;
};

TEST_F(HUDTogglesTest, EachSwitchFlipsItsStateAndItsLookFollowsWhoeverFlipsIt) {
    struct Case {
        const char* name;
        std::function<void(HUDTogglesTest&)> act;
        bool tilesHidden, levelIcons;
    };
    // Each case gives an action and the flags expected after it. Two clicks on the glass return it
    // to off, while one click on each switch leaves both on, which shows that neither disturbs the
    // other.
    const std::vector<Case> cases = {
        {"nothing pressed", [](HUDTogglesTest&) {}, false, false},
        {"magnifying glass", [](HUDTogglesTest& t) { t.Click("MagnifyingGlassButton"); }, true, false},
        {"magnifying glass twice",
         [](HUDTogglesTest& t) {
             t.Click("MagnifyingGlassButton");
             t.Click("MagnifyingGlassButton");
         },
         false, false},
        {"upgrades", [](HUDTogglesTest& t) { t.Click("UpgradesButton"); }, false, true},
        {"both",
         [](HUDTogglesTest& t) {
             t.Click("UpgradesButton");
             t.Click("MagnifyingGlassButton");
         },
         true, true},
        // A cinematic shows the tiles again; the glass's look goes with it.
        {"glass, then shown by the game",
         [](HUDTogglesTest& t) {
             t.Click("MagnifyingGlassButton");
             Builder::SetTilesHidden(false);
         },
         false, false},
        {"switched by the game", [](HUDTogglesTest&) {
             // No button is clicked here, so the looks can turn on only by following the static
             // state.
             Builder::SetTilesHidden(true);
             UpgradableBuilding::ToggleLevelIcons(true);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one display and the flags persist, so both are switched off before each
        // action.
        Builder::SetTilesHidden(false);
        UpgradableBuilding::ToggleLevelIcons(false);
        c.act(*this);
        EXPECT_EQ(Builder::TilesHidden(), c.tilesHidden);
        EXPECT_EQ(UpgradableBuilding::LevelIconsActive(), c.levelIcons);
        // The look is compared with the same expected value as the flag, so a button that lags
        // behind its switch fails here.
        EXPECT_EQ(LooksOn("MagnifyingGlassButton"), c.tilesHidden);
        EXPECT_EQ(LooksOn("UpgradesButton"), c.levelIcons);
    }
}

TEST_F(HUDTogglesTest, ADisplayBuiltWhileASwitchIsOnShowsItOnAndBothHideWithTheWorldMap) {
    // Removes the display made by SetUp, so that the next one is built with the switch already on.
    engine::Object::Destroy(*canvas);
    // Cleared at once so that TearDown does not destroy the canvas again; root is unusable until
    // it is assigned below.
    canvas = nullptr;
    Harness().Step();
    // No display exists at this moment to hear the change, so the new one must read the current
    // state when it is set up.
    Builder::SetTilesHidden(true);
    canvas = &engine::GameObject::Create("HUDCanvas");
    canvas->AddComponent<engine::RectTransform>();
    root = &engine::GameObject::Create("SafeArea", canvas->GetTransform());
    root->AddComponent<engine::RectTransform>();
    auto& regions = canvas->AddComponent<HUDRegionUpdater>();
    built = HUDScene::Build(*root, *canvas, regions, HUDScene::FeatureButtons{});
    built.View->Initialize(State(), Popups(), nullptr);
    EXPECT_TRUE(LooksOn("MagnifyingGlassButton"));
    EXPECT_FALSE(LooksOn("UpgradesButton"));

    // The first argument is the one that hides both buttons; the second stays false in both calls.
    built.View->UpdateVisibility(true, false);
    EXPECT_FALSE(Button("MagnifyingGlassButton").ActiveSelf());
    EXPECT_FALSE(Button("UpgradesButton").ActiveSelf());
    built.View->UpdateVisibility(false, false);
    EXPECT_TRUE(Button("MagnifyingGlassButton").ActiveSelf());
    EXPECT_TRUE(Button("UpgradesButton").ActiveSelf());

    // Gone, the display no longer follows the two switches (both are static and outlive it).
    const std::size_t tiles = Builder::TilesHiddenChangedEvent.Count();
    const std::size_t levels = UpgradableBuilding::ToggleLevelIconEvent.Count();
    engine::Object::Destroy(*canvas);
    canvas = nullptr;
    Harness().Step();
    // The display held exactly one listener on each event, so each count drops by one once it is
    // gone.
    EXPECT_EQ(Builder::TilesHiddenChangedEvent.Count(), tiles - 1);
    EXPECT_EQ(UpgradableBuilding::ToggleLevelIconEvent.Count(), levels - 1);
}

}  // namespace
}  // namespace kor
