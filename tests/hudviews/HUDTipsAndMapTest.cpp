// The heads-up display's explanations and the map button: the city bars' tip (shown, moved, hidden),
// the level tip in the publisher's Farsi, the map button's badge across an island unlock and a
// restart and its tap (the island closes and its camera zooms out), and the currency views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "hudviews/HUDLevelView.h"
#include "hudviews/HUDMapButton.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/BuilderBase.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/RoadBuilder.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/IslandsManagerForWorldMap.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapTestSupport.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/hud/AnimatedCurrencyView.h"
#include "presentation/hud/CurrencyView.h"
#include "presentation/hud/Tips.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/TransformTweenerTracks.h"

namespace kor {
namespace {

// These tests drive the tips, the map button and the currency views through their public calls,
// run the harness for a set time, and read back label text, active flags, positions and zoom. The
// fixture starts the game in English, then builds the islands manager, an adapter over it for the
// map, and the world map, each depending on the one before. Scene objects registered with Keep are
// destroyed before those managers, both at the end of a test and on a restart. The label helpers
// put a Text and a LocalizedText on one object, so that the shown string can be read back.
LocalizedText& NewLabel(const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::Text>();
    return object.AddComponent<LocalizedText>();
}

// Reads the Text that sits on the same object as the label; a label without one cannot be passed
// here.
std::string Shown(const LocalizedText& label) { return label.GetComponent<engine::Text>()->GetText(); }

class HUDTipsAndMapTest : public testing::GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        // The culture is chosen before the game starts, since expected strings such as "1,234" and
        // "3 levels" are the English forms.
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
        StartGame();
        StartMap();
    }
    void TearDown() override {
        // Scene objects go first because the map button was initialized with the statistics, the
        // world map and the manager. The three managers then go in the reverse order of their
        // making, as each was handed the one before it.
        for (engine::GameObject* object : _objects) engine::Object::Destroy(*object);
        Harness().Step();
        _worldMap.reset();
        _forWorldMap.reset();
        _manager.reset();
        Localization::ResetForTesting();
        GameStatsTest::TearDown();
    }

    // The islands and the world map of one run of the game (they start on the map).
    void StartMap() {
        // Everything here reads its part of the storage root, so on a restart the game state must
        // have been restarted before this runs. The world map also takes the timing, the adapter
        // and the connection graph, which is why it comes last.
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _manager = std::make_unique<IslandsManager>(StorageController::GameRoot().GetStorageDict("IslandsManager"),
                                                    Stats(), nullptr);
        _forWorldMap = std::make_unique<IslandsManagerForWorldMap>(*_manager);
        _connections = std::make_unique<testing::ConnectionsConfig>(testing::ConnectionsConfig::Connection("c12", 0, 1, 30));
        _worldMap = std::make_unique<WorldMap>(StorageController::GameRoot().GetStorageDict("WorldMap"), *_timing,
                                               Runner(), GameMultipliers(), State(), *_forWorldMap, _connections->Graph());
    }
    // Ends the run (saving what the game saves) and starts the next one on the same save.
    void Restart() {
        // Every scene object of the ended run is destroyed, so references a test took to them,
        // such as an earlier map button, must not be used afterwards.
        for (engine::GameObject* object : _objects) engine::Object::Destroy(*object);
        // Emptied so that TearDown does not destroy the same objects a second time.
        _objects.clear();
        Harness().Step();
        // Both are written out while they still exist; the next run's managers are built from the
        // same storage entries.
        _manager->Serialize();
        _worldMap->Serialize();
        _worldMap.reset();
        _forWorldMap.reset();
        _manager.reset();
        RestartGameState();
        StartMap();
    }

    // Makes a new button on each call, bound to the current world map and manager, so a test needs
    // to call it again after Restart. The badge starts inactive, and the button is given it before
    // Initialize.
    HUDMapButton& MapButton() {
        engine::GameObject& object = Keep(engine::GameObject::Create("MapButton"));
        engine::GameObject& badge = engine::GameObject::Create("Badge", object.GetTransform());
        badge.SetActive(false);
        auto& button = object.AddComponent<HUDMapButton>();
        button.SetBadge(&badge);
        button.Initialize(Stats(), *_worldMap, *_manager);
        return button;
    }
    // Registers an object for destruction and returns it, so creation can be wrapped in the call.
    // It is meant for objects without a parent; children such as the badge go with their root.
    engine::GameObject& Keep(engine::GameObject& object) {
        _objects.push_back(&object);
        return object;
    }

    // Members are destroyed in reverse order, so even without the explicit resets the world map
    // would go before the graph, the adapter, the manager and the timing.
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<IslandsManager> _manager;
    std::unique_ptr<IslandsManagerForWorldMap> _forWorldMap;
    std::unique_ptr<testing::ConnectionsConfig> _connections;
    std::unique_ptr<WorldMap> _worldMap;
    std::vector<engine::GameObject*> _objects;
};

TEST_F(HUDTipsAndMapTest, TheMapBadgeTellsOfAnIslandUnlockedWhileTheMapIsClosedUntilTheMapOpens) {
    // The game starts on the map, so an island is opened and the map closed to reach the state in
    // which an unlock can raise the badge.
    _manager->OpenIsland(IslandId::Island01);
    _worldMap->ToggleWorldMap(false);
    HUDMapButton& button = MapButton();
    EXPECT_FALSE(button.BadgeShown());

    _manager->UnlockIsland(IslandId::Island02);
    EXPECT_TRUE(button.BadgeShown());
    _worldMap->ToggleWorldMap(true);
    EXPECT_FALSE(button.BadgeShown());

    // Unlocked while the map is shown: the player sees it there.
    _manager->UnlockIsland(IslandId::Island03);
    EXPECT_FALSE(button.BadgeShown());
    _worldMap->ToggleWorldMap(false);
    EXPECT_FALSE(button.BadgeShown());

    // Unlocked again with the map closed, then the game restarts: the badge is not kept.
    _manager->UnlockIsland(IslandId::Island04);
    EXPECT_TRUE(button.BadgeShown());
    Restart();
    _worldMap->ToggleWorldMap(false);
    HUDMapButton& after = MapButton();
    EXPECT_FALSE(after.BadgeShown());
    // The statistic survives the restart while the badge does not. Three of the four are the
    // unlocks of Island02, Island03 and Island04 above.
    EXPECT_EQ(Stats().NumberOfIslandsUnlocked(), 4);
    // An island already unlocked counts nothing and shows nothing.
    _manager->UnlockIsland(IslandId::Island04);
    EXPECT_FALSE(after.BadgeShown());
}

TEST_F(HUDTipsAndMapTest, TappingTheMapButtonClosesTheIslandAndZoomsItsCameraOut) {
    _manager->OpenIsland(IslandId::Island01);
    _worldMap->ToggleWorldMap(false);
    engine::GameObject& root = Keep(engine::GameObject::Create("Island"));
    auto& grid = root.AddComponent<IsometricGrid>();
    auto& expansions = root.AddComponent<KorExpansions>();
    auto& builder = root.AddComponent<BuilderBase>();
    auto& roads = root.AddComponent<RoadBuilder>();
    auto& island = root.AddComponent<IsometricIsland>();
    // The camera object is a child of the island's root, so keeping the root is enough to clean up
    // both.
    engine::GameObject& cameraObject = engine::GameObject::Create("IslandCamera", root.GetTransform());
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(600);
    auto& cameraOperator = cameraObject.AddComponent<IslandCameraOperator>();
    cameraOperator.SetCameraToOperate(&camera);
    cameraOperator.SetCameraBounds({{0, 0, 0}, {4000, 4000, 0}});
    cameraOperator.InitializeCameraOperator(*_timing);
    // The surface list holds one entry per tile: 8 by 8 gives 64.
    const IslandSetup layout(IslandId::Island01, 0, GridSize(8, 8), std::vector<SurfaceType>(64, SurfaceType::Grass), {});
    grid.Initialize(layout);
    // The grid is initialized from the same layout before the island receives it. The camera
    // operator is passed to the island alone; the map button made below is never handed it.
    island.Initialize(layout, grid, builder, roads, expansions, &Stats(),
                      IsometricIsland::Collaborators{.cameraOperator = &cameraOperator});

    HUDMapButton& button = MapButton();
    button.OnMapClicked();
    // The island is closed within the click itself, before any time has run; only the zoom needs
    // the harness.
    EXPECT_EQ(_manager->CurrentIsland(), IslandId::None);
    // The extra 0.2 seconds carries the run past the end of the zoom, so the exact final size can
    // be compared.
    Harness().RunFor(HUDMapButton::ZoomOutSeconds + 0.2);
    EXPECT_FLOAT_EQ(cameraOperator.Zoom(), HUDMapButton::ZoomOutSize);
}

TEST_F(HUDTipsAndMapTest, TheCityTipShowsEachBarsTextBesideItAndASecondTapHidesIt) {
    engine::GameObject& panel = Keep(engine::GameObject::Create("CityBars"));
    panel.AddComponent<engine::RectTransform>();
    std::vector<engine::RectTransform*> places;
    // A bar's number is its index in this list: 0 stands at -40, 1 at -80 and 2 at -120.
    for (float y : {-40.0f, -80.0f, -120.0f}) {
        engine::GameObject& place = engine::GameObject::Create("Place", panel.GetTransform());
        auto& rect = place.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({0, y});
        places.push_back(&rect);
    }
    engine::GameObject& tip = engine::GameObject::Create("Tip", panel.GetTransform());
    auto& tipRect = tip.AddComponent<engine::RectTransform>();
    // The tip's x of 25 differs from the places' 0, so the checks below prove that only y is taken
    // from a bar.
    tipRect.SetAnchoredPosition({25, 0});
    tip.AddComponent<engine::Text>();
    auto& text = tip.AddComponent<LocalizedText>();
    auto& grow = tip.AddComponent<tweening::TransformScaleTweenerTrack>();
    grow.SetTrackComponent(&tip.GetTransform());
    // The tip opens by growing in height from 0 to 1, so its y scale tells whether it is open. At
    // 0.2 seconds the track finishes well within the 0.3 seconds run after each tap.
    grow.SetFrom({1, 0, 1});
    grow.SetTarget({1, 1, 1});
    grow.SetDuration(0.2f);
    auto& tweener = tip.AddComponent<tweening::Tweener>();
    tweener.AddTrack(grow);
    auto& tips = panel.AddComponent<Tips>();
    tips.SetParts(&tweener, &text, places, &tipRect);
    Harness().Step();

    struct Tap {
        int bar;
        bool shown;
        std::string key;  // empty: the text stays as it was
        float y;
    };
    // The taps share one tip, so each row depends on the rows before it. Bar 1 tapped while hidden
    // opens the tip; bar 2 tapped while bar 1's tip is open moves it instead of closing it.
    // Tapping bar 2 again hides it with y still at -120, and a third tap opens it once more.
    const Tap taps[] = {
        {0, true, "kaixin", -40}, {0, false, "", -40},  {1, true, "juzhu", -80},
        {2, true, "gongzuo", -120}, {2, false, "", -120}, {2, true, "gongzuo", -120},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE("bar " + std::to_string(tap.bar));
        tips.Show(tap.bar);
        Harness().RunFor(0.3);
        EXPECT_EQ(tips.IsShown(), tap.shown);
        EXPECT_FLOAT_EQ(tip.GetTransform().LocalScale().y, tap.shown ? 1.0f : 0.0f);
        if (!tap.key.empty()) {
            EXPECT_EQ(Shown(text), Localization::Key(tap.key)->Translate());
        }
        EXPECT_EQ(tipRect.AnchoredPosition(), (engine::Vector2{25, tap.y}));
    }
    // A number of no bar empties the text.
    tips.Show(7);
    EXPECT_EQ(Shown(text), "");
}

TEST_F(HUDTipsAndMapTest, TheLevelTipInThePublishersFarsiIsItsOwnRightToLeftText) {
    engine::GameObject& badge = Keep(engine::GameObject::Create("LevelBadge"));
    LocalizedText& tip = NewLabel("Tip");
    LocalizedText& rtl = NewLabel("TipRtl");
    // Both labels are created without a parent, so each has to be registered separately from the
    // badge.
    Keep(tip.GetGameObject());
    Keep(rtl.GetGameObject());
    tip.GetGameObject().SetActive(false);
    rtl.GetGameObject().SetActive(false);
    auto& view = badge.AddComponent<HUDLevelView>();
    view.SetParts(nullptr, nullptr, nullptr, nullptr, &tip);
    view.SetRightToLeftTip(&rtl);
    std::string language = "bs";
    // The variable is captured by reference, so assigning to it later changes what the view is
    // told without another Initialize.
    view.SetLanguageCode([&language] { return language; });
    view.Initialize(State(), Popups());

    view.ShowTips();
    EXPECT_TRUE(rtl.GetGameObject().ActiveSelf());
    EXPECT_FALSE(tip.GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(rtl), "امتیاز EXP مورد نیاز: " + std::to_string(State().NextXP()));
    // The call toggles: the first shows the tip, the second hides it. That leaves both labels
    // hidden before the language changes.
    view.ShowTips();
    EXPECT_FALSE(rtl.GetGameObject().ActiveSelf());

    language = "en";
    // The language is asked for again on this call, so the ordinary label opens and the
    // right-to-left one stays hidden.
    view.ShowTips();
    EXPECT_TRUE(tip.GetGameObject().ActiveSelf());
    EXPECT_FALSE(rtl.GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(tip), Localization::Key("jingyan")->Translate() + "  " + std::to_string(State().NextXP()));
}

TEST_F(HUDTipsAndMapTest, CurrencyViewsWriteAmountsAsWholeNumbersAndLevelsAsACount) {
    LocalizedText& label = NewLabel("Amount");
    Keep(label.GetGameObject());
    auto& view = label.GetGameObject().AddComponent<CurrencyView>();
    view.SetParts(&label, nullptr, CurrencySpriteSize::Medium);
    // One view is initialized again for each case, so every amount has to replace the text of the
    // previous one. Cash gains a thousands separator, and the level text picks singular or plural
    // by the count.
    const struct {
        CurrencyType type;
        const char* value;
        std::string shown;
    } cases[] = {
        {CurrencyType::Gold, "50", "50"},
        {CurrencyType::Cash, "1234", "1,234"},
        {CurrencyType::LevelUp, "1", "1 level"},
        {CurrencyType::LevelUp, "3", "3 levels"},
    };
    for (const auto& test : cases) {
        view.Initialize(test.type, Decimal::Parse(test.value));
        EXPECT_EQ(Shown(label), test.shown) << test.value;
    }
    // The other overload takes the currency by name together with its amount and must write it the
    // same way.
    view.Initialize(Currency("Gold", Decimal(7)));
    EXPECT_EQ(Shown(label), "7");
}

TEST_F(HUDTipsAndMapTest, AnAnimatedCurrencyViewCountsUpFromZeroAndOnToEachNewValue) {
    LocalizedText& label = NewLabel("Amount");
    Keep(label.GetGameObject());
    auto& counter = label.GetGameObject().AddComponent<NumberTweenHelper>();
    counter.SetText(&label);
    // With a count lasting one second, the 0.5 second run lands midway, and the further 0.7 brings
    // the total to 1.2, past the end.
    counter.SetTweenTime(1.0f);
    auto& view = label.GetGameObject().AddComponent<AnimatedCurrencyView>();
    view.SetParts(&label, nullptr, CurrencySpriteSize::Medium);
    view.SetNumberTweenHelper(&counter);

    view.Initialize(CurrencyType::Gold, Decimal(200));
    // The value is the new target at once, while the label is still counting towards it.
    EXPECT_EQ(view.CurrentValue(), Decimal(200));
    Harness().RunFor(0.5);
    const std::string halfway = Shown(label);
    // The midway text is only required to be neither end, so the test does not fix the easing or
    // the rounding.
    EXPECT_NE(halfway, "0");
    EXPECT_NE(halfway, "200");
    Harness().RunFor(0.7);
    EXPECT_EQ(Shown(label), "200");
    // Starts a second count from a finished one; 1.2 seconds again outlasts it.
    view.UpdateValue(Decimal(400));
    Harness().RunFor(1.2);
    EXPECT_EQ(Shown(label), "400");
    EXPECT_EQ(view.CurrentValue(), Decimal(400));
}

}  // namespace
}  // namespace kor
