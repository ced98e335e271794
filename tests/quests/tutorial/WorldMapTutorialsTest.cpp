// The world map tutorials on a real world map, airship and islands manager: when each may begin, the
// unlock tutorial's steps through a 5-second free flight to the third island, and the view's focus on
// that island, which the world map gives back once the tutorial is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/worldmap/IslandOverlays.h"
#include "islands/worldmap/IslandSelectedOverlay.h"
#include "islands/worldmap/IslandUnlockOverlay.h"
#include "islands/worldmap/IslandsManagerForWorldMap.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapCameraOperator.h"
#include "islands/worldmap/WorldMapIsland.h"
#include "islands/worldmap/WorldMapTestSupport.h"
#include "islands/worldmap/WorldMapView.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/WorldMapStartTutorial.h"
#include "quests/tutorial/WorldMapUnlockIslandTutorial.h"
#include "quests/tutorial/WorldMapWrapUpTutorial.h"
#include "quests/tutorial/views/MaskView.h"
#include "quests/tutorial/views/TutorialPointer.h"
#include "quests/tutorial/views/WorldMapNewIslandTutorialView.h"
#include "quests/tutorial/views/WorldMapUnlockIslandTutorialView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "quests/tutorial/TutorialTestSupport.h"

namespace kor {
namespace {

using Step = WorldMapUnlockIslandTutorial::TutorialState;
constexpr IslandId I1 = IslandId::Island01;
constexpr IslandId I2 = IslandId::Island02;
constexpr IslandId I3 = IslandId::Island03;

class WorldMapTutorialsTest : public testing::GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        engine::Screen::SetResolution(1280, 720);
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        testing::SetStoredGameTime(1000);
        _overlayTemplates = &IslandOverlays::AddTo(engine::GameObject::Create("OverlayAssetCollection")).GetGameObject();
    }
    void TearDown() override {
        _tutorials.reset();
        if (view != nullptr) engine::Object::Destroy(view->GetGameObject());
        if (mapView != nullptr) engine::Object::Destroy(mapView->GetGameObject());
        if (_islandsView != nullptr) engine::Object::Destroy(_islandsView->GetGameObject());
        engine::Object::Destroy(*_overlayTemplates);
        Harness().Step();
        _worldMap.reset();
        _forWorldMap.reset();
        _islands.reset();
        _connections.reset();
        GameStatsTest::TearDown();
    }

    // The first island opened and closed (the airship landed there), the map shown, the islands
    // unlocked besides the first; the tutorial table holds a finished (or not) initial tutorial and
    // the three world map tutorials.
    // By default the first island leads to the second and the third; `chain`: only through the second.
    void Start(bool initialFinished, const std::vector<IslandId>& unlocked = {}, bool chain = false) {
        _islands = std::make_unique<IslandsManager>(StorageController::GameRoot().GetStorageDict("IslandsManager"),
                                                    Stats(), nullptr);
        for (const IslandId id : unlocked) _islands->UnlockIsland(id);
        _forWorldMap = std::make_unique<IslandsManagerForWorldMap>(*_islands);
        _connections = std::make_unique<testing::ConnectionsConfig>(
            testing::ConnectionsConfig::Connection("c01", 0, 1, 600) +
            (chain ? testing::ConnectionsConfig::Connection("c12", 1, 2, 600)
                   : testing::ConnectionsConfig::Connection("c02", 0, 2, 600)));
        _worldMap = std::make_unique<WorldMap>(StorageController::GameRoot().GetStorageDict("WorldMap"), *_timing,
                                               Runner(), GameMultipliers(), State(), *_forWorldMap,
                                               _connections->Graph());
        _islands->OpenIsland(I1);
        _islands->CloseCurrentIsland();
        _worldMap->RevealIslands();  // what the map's view reveals when it is first shown
        if (initialFinished) StorageController::GameRoot().GetStorageDict("TutorialManager").GetStorageDict("5").Set(
            Tutorial::IsCompletedKey, true);
        TutorialManager::Collaborators with;
        with.gameState = &State();
        with.gameStats = &Stats();
        with.worldMap = _worldMap.get();
        with.popupManager = &Popups();
        with.islandsManager = _islands.get();
        _tutorials = std::make_unique<TutorialManager>(
            StorageController::GameRoot().GetStorageDict("TutorialManager"), with,
            [](TutorialManager& m) {
                const auto& c = m.GetCollaborators();
                std::vector<std::unique_ptr<Tutorial>> table;
                table.push_back(std::make_unique<testing::TestTutorial>(m, TutorialType::BuildCommunity, true));
                static_cast<testing::TestTutorial&>(*table.back()).Ready = false;
                table.push_back(std::make_unique<WorldMapStartTutorial>(m.StorageFor(TutorialType::WorldMapStart), m,
                                                                        c.islandsManager, c.worldMap, c.popupManager));
                table.push_back(std::make_unique<WorldMapUnlockIslandTutorial>(
                    m.StorageFor(TutorialType::WorldMapUnlockIsland), m, c.islandsManager, c.popupManager, c.worldMap));
                table.push_back(std::make_unique<WorldMapWrapUpTutorial>(m.StorageFor(TutorialType::WorldMapWrapUp), m,
                                                                         c.islandsManager, c.popupManager, c.worldMap));
                return table;
            },
            [] { return 1.0f; });
    }

    // The scene's world map and islands view, and the unlock tutorial's view on the active tutorial.
    void BuildViews() {
        _islandsView = &engine::GameObject::Create("Islands").AddComponent<IslandsManagerView>();
        _islandsView->Initialize(*_islands, nullptr, StorageController::GameRoot(), {});
        mapView = &engine::GameObject::Create("WorldMap").AddComponent<WorldMapView>();
        mapView->Build(nullptr);
        mapView->Initialize(&Stats(), *_timing, &Popups(), *_islandsView, *_worldMap, {});
        // The reveal of the islands the first one leads to.
        for (int frame = 0; frame < 3000 && (frame == 0 || mapView->IsShowingNewIslands()); ++frame) Harness().Step();
        ASSERT_FALSE(mapView->IsShowingNewIslands());
        view = &engine::GameObject::Create("TutorialView").AddComponent<WorldMapUnlockIslandTutorialView>();
    }

    void Fly(IslandId to) {
        _worldMap->Airship().StartTravelling(to, 600, Currency::CashCurrency(Decimal(0)),
                                             CurrenciesSpentReason::AirshipSend, {});
    }
    void FrameUntil(double seconds) {
        const double dt = seconds - _timing->GameTime();
        if (dt > 0) Harness().Step(1, static_cast<float>(dt));
        Harness().Step(1, 0.0f);
    }

    TutorialManager& Tutorials() { return *_tutorials; }
    template <class T>
    T& Get(std::size_t row) { return static_cast<T&>(*_tutorials->Tutorials().at(row)); }
    WorldMapStartTutorial& Start6() { return Get<WorldMapStartTutorial>(1); }
    WorldMapUnlockIslandTutorial& Unlock7() { return Get<WorldMapUnlockIslandTutorial>(2); }
    WorldMapWrapUpTutorial& WrapUp8() { return Get<WorldMapWrapUpTutorial>(3); }
    WorldMap& Map() { return *_worldMap; }
    IslandsManager& Islands() { return *_islands; }
    const Timing& Clock() const { return *_timing; }

    WorldMapView* mapView = nullptr;
    WorldMapUnlockIslandTutorialView* view = nullptr;

private:
    std::unique_ptr<Timing> _timing;
    engine::GameObject* _overlayTemplates = nullptr;
    std::unique_ptr<IslandsManager> _islands;
    std::unique_ptr<IslandsManagerForWorldMap> _forWorldMap;
    std::unique_ptr<testing::ConnectionsConfig> _connections;
    std::unique_ptr<WorldMap> _worldMap;
    std::unique_ptr<TutorialManager> _tutorials;
    IslandsManagerView* _islandsView = nullptr;
};

// When the first world map tutorial may begin: after the initial tutorial, on the shown map, with the
// airship landed and no second island unlocked.
TEST_F(WorldMapTutorialsTest, StartBeginsOnlyOnTheMapWithTheAirshipLandedAndOneIsland) {
    struct Case {
        const char* name;
        bool initialFinished;
        std::vector<IslandId> unlocked;
        bool mapShown;
        bool flying;
        bool begins;
    };
    for (const Case& c : {Case{"all holds", true, {}, true, false, true},
                          Case{"initial tutorial running", false, {}, true, false, false},
                          Case{"map hidden", true, {}, false, false, false},
                          Case{"airship flying", true, {}, true, true, false},
                          Case{"two islands", true, {I2}, true, false, false}}) {
        TearDown();
        SetUp();
        Start(c.initialFinished, c.unlocked);
        if (!c.mapShown) Map().ToggleWorldMap(false);
        if (c.flying) Fly(I2);
        EXPECT_EQ(Start6().CanBegin(), c.begins) << c.name;
    }
}

// The first texts, then the unlock: the overlay steps, the free flight shortened to 5 s, the island
// reached and opened; the wrap-up begins on the new island and never on the first.
TEST_F(WorldMapTutorialsTest, UnlockRunsThroughAFiveSecondFlightToTheThirdIsland) {
    Start(true);
    ASSERT_EQ(Tutorials().ActiveTutorial(), &Start6());
    EXPECT_EQ(Start6().State(), WorldMapStartTutorial::TutorialState::UnlockNewIslandsText);
    Start6().TextShown();
    EXPECT_EQ(Start6().State(), WorldMapStartTutorial::TutorialState::MoveAirshipText);
    Start6().TextShown();
    EXPECT_TRUE(Start6().IsCompleted());

    ASSERT_EQ(Tutorials().ActiveTutorial(), &Unlock7());
    EXPECT_EQ(Unlock7().State(), Step::ClickIsland);
    Unlock7().OverlayToggled(true);
    EXPECT_EQ(Unlock7().State(), Step::PressUnlockIsland);
    Unlock7().OverlayToggled(false);
    EXPECT_EQ(Unlock7().State(), Step::ClickIsland);

    const double setOff = Clock().GameTime();
    Fly(I3);
    EXPECT_EQ(Unlock7().State(), Step::WaitForUnlock);
    EXPECT_DOUBLE_EQ(Map().Airship().TravelDuration(), WorldMapUnlockIslandTutorial::OverrideTravelDuration);
    // Closing the map during the flight leaves the step until the island is unlocked.
    Map().ToggleWorldMap(false);
    EXPECT_EQ(Unlock7().State(), Step::WaitForUnlock);
    Map().ToggleWorldMap(true);
    FrameUntil(setOff + 4);
    EXPECT_FALSE(Islands().IsUnlocked(I3));
    FrameUntil(setOff + 5.1);
    ASSERT_TRUE(Islands().IsUnlocked(I3));
    EXPECT_EQ(Unlock7().State(), Step::ClickIsland);
    // The island is unlocked: its overlay no longer changes the step.
    Unlock7().OverlayToggled(true);
    EXPECT_EQ(Unlock7().State(), Step::ClickIsland);

    EXPECT_FALSE(WrapUp8().CanBegin());
    Islands().OpenIsland(I3);
    EXPECT_TRUE(Unlock7().IsCompleted());
    EXPECT_EQ(Unlock7().State(), Step::None);
    Map().ToggleWorldMap(false);
    ASSERT_EQ(Tutorials().ActiveTutorial(), &WrapUp8());
    EXPECT_EQ(WrapUp8().State(), WorldMapWrapUpTutorial::TutorialState::BuildMoreText);
    WrapUp8().TextShown();
    WrapUp8().TextShown();
    EXPECT_TRUE(WrapUp8().IsCompleted());
    EXPECT_EQ(Tutorials().ActiveTutorial(), nullptr);
}

// The third island only through the second: from the first island the airship cannot fly there, so
// the unlock tutorial waits rather than hold the map on an island that cannot be unlocked.
TEST_F(WorldMapTutorialsTest, UnlockWaitsUntilTheAirshipCanFlyToTheIsland) {
    Start(true, {}, true);
    Start6().TextShown();
    Start6().TextShown();
    ASSERT_TRUE(Start6().IsCompleted());
    EXPECT_FALSE(Map().IsIslandVisible(I3));
    EXPECT_FALSE(Unlock7().CanBegin());
    EXPECT_EQ(Tutorials().ActiveTutorial(), nullptr);
}

TEST_F(WorldMapTutorialsTest, WrapUpNeverBeginsOnTheFirstIsland) {
    Start(true);
    Unlock7().SetIsCompleted(true);
    Map().ToggleWorldMap(false);
    Islands().SetCurrentIsland(I1);
    EXPECT_FALSE(WrapUp8().CanBegin());
    Islands().SetCurrentIsland(I3);
    EXPECT_TRUE(WrapUp8().CanBegin());
}

// After a restart with the third island unlocked the tutorial is done at once, unless the airship
// still hovers there (then it runs from ClickIsland).
TEST_F(WorldMapTutorialsTest, UnlockIsDoneAtOnceWhenTheIslandIsUnlockedAndTheAirshipLanded) {
    Start(true, {I3});
    StorageController::GameRoot().GetStorageDict("TutorialManager").GetStorageDict("6").Set(Tutorial::IsCompletedKey,
                                                                                         true);
    Tutorials().TryStartTutorial();
    EXPECT_TRUE(Unlock7().IsCompleted());
}

// Which steps the unlock tutorial accepts from which (WaitForUnlock only once the island is unlocked).
TEST_F(WorldMapTutorialsTest, UnlockAcceptsOnlyItsStepChanges) {
    Start(true);
    Start6().TextShown();
    Start6().TextShown();
    ASSERT_EQ(Tutorials().ActiveTutorial(), &Unlock7());
    const std::vector<Step> all{Step::None, Step::ClickIsland, Step::PressUnlockIsland, Step::WaitForUnlock,
                                Step::WaitForVisit, Step::ReturnToWorldMap};
    struct Case {
        Step from;
        bool unlocked;
        std::vector<Step> accepted;
    };
    for (const Case& c : {Case{Step::ClickIsland, false, all}, Case{Step::PressUnlockIsland, false, all},
                          Case{Step::WaitForVisit, false, all}, Case{Step::WaitForUnlock, false, {}},
                          Case{Step::WaitForUnlock, true, {Step::None, Step::ClickIsland, Step::ReturnToWorldMap}},
                          Case{Step::ReturnToWorldMap, false,
                               {Step::None, Step::ClickIsland, Step::PressUnlockIsland, Step::WaitForVisit,
                                Step::ReturnToWorldMap}}}) {
        if (c.unlocked) Islands().UnlockIsland(I3);
        for (const Step to : all) {
            // Reach `from` through ClickIsland, which accepts everything.
            Unlock7().SetState(Step::ClickIsland);
            Unlock7().SetState(c.from);
            ASSERT_EQ(Unlock7().State(), c.from);
            const bool expected = std::find(c.accepted.begin(), c.accepted.end(), to) != c.accepted.end();
            EXPECT_EQ(Unlock7().CanChangeState(to), expected)
                << static_cast<int>(c.from) << " -> " << static_cast<int>(to) << (c.unlocked ? " unlocked" : "");
        }
        // Leave WaitForUnlock for the next case (only possible once unlocked).
        if (!c.unlocked && c.from == Step::WaitForUnlock) Islands().UnlockIsland(I3);
        Unlock7().SetState(Step::ClickIsland);
    }
}

// The view holds the map on the third island (nothing else reacts, the camera still), makes its
// unlock free and 5 seconds long, and once the tutorial is over the map works again, although it
// stays shown.
TEST_F(WorldMapTutorialsTest, TheFocusOnTheIslandEndsWithTheTutorial) {
    Start(true);
    Start6().TextShown();
    Start6().TextShown();
    BuildViews();
    ASSERT_EQ(Tutorials().ActiveTutorial(), &Unlock7());
    WorldMapIsland* third = mapView->GetWorldMapIsland(I3);
    WorldMapIsland* second = mapView->GetWorldMapIsland(I2);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(second->Interactable());
    view->Initialize(Unlock7(), nullptr, nullptr, nullptr, mapView, nullptr);
    EXPECT_TRUE(view->HoldsWorldMapFocus());
    EXPECT_TRUE(third->Interactable());
    EXPECT_FALSE(second->Interactable());
    EXPECT_FALSE(mapView->CameraOperator()->InputEnabled());

    third->OnIslandClicked();
    EXPECT_EQ(Unlock7().State(), Step::PressUnlockIsland);
    third->OnUnlockClicked();
    auto* unlock = dynamic_cast<IslandUnlockOverlay*>(third->CurrentOverlay());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->Duration(), 5);
    const Currencies before = State().Balance();
    const double setOff = Clock().GameTime();
    unlock->OnCashButtonClicked();
    EXPECT_EQ(Unlock7().State(), Step::WaitForUnlock);
    EXPECT_EQ(State().Balance().GetValue("Gold"), before.GetValue("Gold"));
    EXPECT_EQ(State().Balance().GetValue("Cash"), before.GetValue("Cash"));
    FrameUntil(setOff + 5.1);
    ASSERT_TRUE(Islands().IsUnlocked(I3));

    // The player opens the island: the tutorial is over and its view goes, as the hub takes it down.
    Islands().OpenIsland(I3);
    ASSERT_TRUE(Unlock7().IsCompleted());
    view->Deinitialize();
    EXPECT_TRUE(mapView->IsVisible());
    EXPECT_TRUE(second->Interactable());
    EXPECT_TRUE(mapView->GetWorldMapIsland(I1)->Interactable());
    EXPECT_TRUE(mapView->CameraOperator()->InputEnabled());
    EXPECT_FALSE(view->HoldsWorldMapFocus());
}

// The whole way from the unlock to the wrap-up texts with the views and one shared pointer: once the
// flight has unlocked the island, the tutorial is back at ClickIsland (the island no longer changes
// its step), and the new-island hint leads on: the pointer, and the mask's hole, move from the island
// to its Open button when its buttons show, so the player can open it and the wrap-up follows.
TEST_F(WorldMapTutorialsTest, AfterTheFlightTheHintLeadsToTheOpenButtonAndTheWrapUpFollows) {
    Start(true);
    Start6().TextShown();
    Start6().TextShown();
    BuildViews();
    ASSERT_EQ(Tutorials().ActiveTutorial(), &Unlock7());
    engine::GameObject& maskObject = engine::GameObject::Create("Mask");
    auto& mask = maskObject.AddComponent<MaskView>();
    auto* hole = &engine::GameObject::Create("Hole").AddComponent<engine::RectTransform>();
    engine::Image* panels[4];
    for (auto*& panel : panels) panel = &engine::GameObject::Create("Panel").AddComponent<engine::Image>();
    mask.SetParts(hole, panels[0], panels[1], panels[2], panels[3]);
    mask.Hide();
    engine::GameObject& graphic = engine::GameObject::Create("PointerGraphic");
    graphic.SetActive(false);
    auto& pointer = engine::GameObject::Create("TutorialPointer").AddComponent<TutorialPointer>();
    pointer.SetParts(&graphic, &mask, nullptr);
    pointer.Initialize(nullptr, mapView);
    auto& hint = engine::GameObject::Create("NewIslandHint").AddComponent<WorldMapNewIslandTutorialView>();
    hint.Initialize(mapView, nullptr, &pointer);
    view->Initialize(Unlock7(), nullptr, &pointer, nullptr, mapView, nullptr);
    WorldMapIsland* third = mapView->GetWorldMapIsland(I3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pointer.Owner(), view) << "ClickIsland: the unlock view points at the island";

    std::vector<Step> steps{Unlock7().State()};
    auto note = [&] {
        if (steps.back() != Unlock7().State()) steps.push_back(Unlock7().State());
    };
    third->OnIslandClicked();
    note();
    third->OnUnlockClicked();
    auto* unlock = dynamic_cast<IslandUnlockOverlay*>(third->CurrentOverlay());
    ASSERT_NE(unlock, nullptr);
    const double setOff = Clock().GameTime();
    unlock->OnCashButtonClicked();
    note();
    FrameUntil(setOff + 5.1);
    ASSERT_TRUE(Islands().IsUnlocked(I3));
    note();
    Harness().Step(60, 1.0f / 60);  // the airship's arrival animation and the camera's scroll
    EXPECT_EQ(steps, (std::vector<Step>{Step::ClickIsland, Step::PressUnlockIsland, Step::WaitForUnlock,
                                        Step::ClickIsland}));
    EXPECT_EQ(hint.FollowedIsland(), third);

    // The island's buttons open: the pointer goes to Open and the hole follows it there.
    ASSERT_EQ(third->IslandButtons(), nullptr);
    EXPECT_TRUE(pointer.ScreenTarget().has_value()) << "the pointer rests on the island";
    third->OnIslandClicked();
    IslandSelectedOverlay* buttons = third->IslandButtons();
    ASSERT_NE(buttons, nullptr);
    Harness().Step(30, 1.0f / 60);
    EXPECT_EQ(Unlock7().State(), Step::ClickIsland);
    EXPECT_EQ(pointer.Owner(), &hint);
    const auto* open = buttons->OpenButton()->GetGameObject().GetComponent<engine::RectTransform>();
    engine::Vector3 corners[4];
    open->GetWorldCorners(corners);
    const std::optional<engine::Vector2> target = pointer.ScreenTarget();
    ASSERT_TRUE(target.has_value());
    EXPECT_GE(target->x, corners[0].x);
    EXPECT_LE(target->x, corners[2].x);
    EXPECT_GE(target->y, corners[0].y);
    EXPECT_LE(target->y, corners[2].y);
    EXPECT_TRUE(mask.IsShowing());
    EXPECT_NEAR(mask.HoleSize().x, corners[2].x - corners[0].x, 1.0f);

    // Open: the unlock tutorial is done, the map hides, the hint lets go and the wrap-up texts follow.
    third->OnOpenClicked();
    Harness().Step();
    EXPECT_TRUE(Unlock7().IsCompleted());
    view->Deinitialize();
    Map().ToggleWorldMap(false);
    Harness().Step();
    EXPECT_EQ(hint.FollowedIsland(), nullptr);
    EXPECT_NE(pointer.Owner(), &hint);
    ASSERT_EQ(Tutorials().ActiveTutorial(), &WrapUp8());
    EXPECT_EQ(WrapUp8().State(), WorldMapWrapUpTutorial::TutorialState::BuildMoreText);
    engine::Object::Destroy(hint.GetGameObject());
    engine::Object::Destroy(pointer.GetGameObject());
}

// The hint follows islands unlocked after the first: the island a new game starts on is not hinted
// (the map stays the player's, the display usable), the next one is.
TEST_F(WorldMapTutorialsTest, TheHintLeavesTheStartingIslandAloneAndFollowsTheNextOne) {
    Start(false);
    BuildViews();
    engine::GameObject& maskObject = engine::GameObject::Create("Mask");
    auto& mask = maskObject.AddComponent<MaskView>();
    auto* hole = &engine::GameObject::Create("Hole").AddComponent<engine::RectTransform>();
    engine::Image* panels[4];
    for (auto*& panel : panels) panel = &engine::GameObject::Create("Panel").AddComponent<engine::Image>();
    mask.SetParts(hole, panels[0], panels[1], panels[2], panels[3]);
    mask.Hide();
    engine::GameObject& graphic = engine::GameObject::Create("PointerGraphic");
    graphic.SetActive(false);
    auto& pointer = engine::GameObject::Create("TutorialPointer").AddComponent<TutorialPointer>();
    pointer.SetParts(&graphic, &mask, nullptr);
    pointer.Initialize(nullptr, mapView);
    auto& hint = engine::GameObject::Create("NewIslandHint").AddComponent<WorldMapNewIslandTutorialView>();
    hint.Initialize(mapView, nullptr, &pointer);

    Map().NewIslandUnlockedEvent.Invoke(I1);
    Harness().Step(2);
    EXPECT_EQ(hint.FollowedIsland(), nullptr);
    EXPECT_FALSE(pointer.IsShowing());
    EXPECT_FALSE(mask.IsShowing());

    Map().NewIslandUnlockedEvent.Invoke(I2);
    Harness().Step(2);
    EXPECT_EQ(hint.FollowedIsland(), mapView->GetWorldMapIsland(I2));
    EXPECT_EQ(pointer.Owner(), &hint);
    EXPECT_TRUE(mask.IsShowing());
    engine::Object::Destroy(hint.GetGameObject());
    engine::Object::Destroy(pointer.GetGameObject());
}

}  // namespace
}  // namespace kor
