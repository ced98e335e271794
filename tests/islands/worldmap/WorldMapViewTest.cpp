// The world map's view: the reveal of newly discovered islands (one after the other, in map order,
// each once the clouds around the one before have cleared; only islands a connection from an unlocked
// island touches), the focus on an island the airship has just unlocked, which holds the reveal back,
// and the buttons an island item offers for where the airship is.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "islands/worldmap/IslandOverlays.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/worldmap/AirshipFlight.h"
#include "islands/worldmap/AirshipView.h"
#include "islands/worldmap/IslandSelectedOverlay.h"
#include "islands/worldmap/IslandsManagerForWorldMap.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapCameraOperator.h"
#include "islands/worldmap/WorldMapCloudController.h"
#include "islands/worldmap/WorldMapIsland.h"
#include "islands/worldmap/WorldMapTestSupport.h"
#include "islands/worldmap/WorldMapView.h"
#include "localization/Localization.h"
#include "presentation/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace kor {
namespace {

constexpr IslandId I1 = IslandId::Island01;
constexpr IslandId I2 = IslandId::Island02;
constexpr IslandId I3 = IslandId::Island03;
constexpr IslandId I4 = IslandId::Island04;
constexpr IslandId I5 = IslandId::Island05;

std::string Connections(const std::vector<std::pair<int, int>>& pairs) {
    std::string text;
    for (const auto& [from, to] : pairs) {
        text += testing::ConnectionsConfig::Connection("c" + std::to_string(from) + std::to_string(to), from, to, 600);
    }
    return text;
}

class WorldMapViewTest : public testing::GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        engine::Screen::SetResolution(1280, 720);
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        // The scene's overlay templates, as the game scene has them.
        _overlayTemplates = &IslandOverlays::AddTo(engine::GameObject::Create("OverlayAssetCollection")).GetGameObject();
    }
    void TearDown() override {
        engine::Object::Destroy(*_overlayTemplates);
        if (view != nullptr) engine::Object::Destroy(view->GetGameObject());
        if (_islandsView != nullptr) engine::Object::Destroy(_islandsView->GetGameObject());
        Harness().Step();
        _worldMap.reset();
        _forWorldMap.reset();
        _manager.reset();
        _connections.reset();
        GameStatsTest::TearDown();
    }

    // A game with these connections and unlocked islands, whose airship has landed on the first
    // island (opened and closed again) unless `pending`, shown on the world map.
    // `sprites`: the pictures the map is drawn with (none by default: nothing drawn).
    void Start(const std::string& connections, const std::vector<IslandId>& unlocked, bool pending = false,
               SpriteLibrary* sprites = nullptr) {
        _manager = std::make_unique<IslandsManager>(StorageController::GameRoot().GetStorageDict("IslandsManager"),
                                                    Stats(), nullptr);
        for (const IslandId id : unlocked) _manager->UnlockIsland(id);
        _forWorldMap = std::make_unique<IslandsManagerForWorldMap>(*_manager);
        _connections = std::make_unique<testing::ConnectionsConfig>(connections);
        _worldMap = std::make_unique<WorldMap>(StorageController::GameRoot().GetStorageDict("WorldMap"), *_timing,
                                               Runner(), GameMultipliers(), State(), *_forWorldMap,
                                               _connections->Graph());
        if (!pending) {
            _manager->OpenIsland(I1);
            _manager->CloseCurrentIsland();
        }
        // No island templates: an island the map opens is not built (the map is what is tested).
        _islandsView = &engine::GameObject::Create("Islands").AddComponent<IslandsManagerView>();
        _islandsView->Initialize(*_manager, nullptr, StorageController::GameRoot(), {});
        view = &engine::GameObject::Create("WorldMap").AddComponent<WorldMapView>();
        view->Build(sprites);
        view->ShowNewIslandsAnimationPlayingChangedEvent += [this](bool playing) {
            playingChanges += playing ? "on " : "off ";
        };
        view->Initialize(&Stats(), *_timing, &Popups(), *_islandsView, *_worldMap, {});
    }

    // Runs frames until the reveal has ended and returns the islands revealed, in order, with the
    // frames at which each became visible.
    // (The first island is revealed in the frame the map is shown, before the routine first waits.)
    std::vector<std::pair<IslandId, int>> RevealAll(std::optional<std::set<IslandId>> before = std::nullopt) {
        std::vector<std::pair<IslandId, int>> revealed;
        std::set<IslandId> seen = before ? *before : _manager->UnlockedIslands();
        for (int frame = 0; frame < 3000; ++frame) {
            for (const IslandId id : _worldMap->VisibleIslands()) {
                if (seen.insert(id).second) revealed.emplace_back(id, frame);
            }
            if (frame > 0 && !view->IsShowingNewIslands()) break;
            Harness().Step();
        }
        return revealed;
    }

    static void SetGameTime(double seconds) { testing::SetStoredGameTime(seconds); }
    // One frame that lasts until the game clock reads `seconds`, then one of no time.
    void FrameUntil(double seconds) {
        const double dt = seconds - _timing->GameTime();
        if (dt > 0) Harness().Step(1, static_cast<float>(dt));
        Harness().Step(1, 0.0f);
    }
    const Timing& GameClock() const { return *_timing; }
    IslandsManagerView& IslandsView() { return *_islandsView; }
    Timing& Clock() { return *_timing; }

    WorldMap& Map() { return *_worldMap; }
    IslandsManager& Manager() { return *_manager; }
    WorldMapIsland& Item(IslandId id) { return *view->GetWorldMapIsland(id); }

    WorldMapView* view = nullptr;
    std::string playingChanges;

private:
    std::unique_ptr<Timing> _timing;
    engine::GameObject* _overlayTemplates = nullptr;
    std::unique_ptr<IslandsManager> _manager;
    std::unique_ptr<IslandsManagerForWorldMap> _forWorldMap;
    std::unique_ptr<testing::ConnectionsConfig> _connections;
    std::unique_ptr<WorldMap> _worldMap;
    IslandsManagerView* _islandsView = nullptr;
};

struct RevealCase {
    const char* name;
    std::vector<std::pair<int, int>> connections;
    std::vector<IslandId> unlocked;  // besides the first island
    std::vector<IslandId> revealed;  // in order
    std::vector<IslandId> hidden;    // still undiscovered (with a marker) afterwards
};

class WorldMapRevealViewTest : public WorldMapViewTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(WorldMapRevealViewTest, RevealsOneAfterTheOther) {
    const RevealCase& c = GetParam();
    Start(Connections(c.connections), c.unlocked);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(view->Root()->ActiveSelf());
    const auto revealed = RevealAll();
    std::vector<IslandId> order;
    for (const auto& [id, frame] : revealed) order.push_back(id);
    EXPECT_EQ(order, c.revealed);
    // Each waits for the clouds around the one before: 0.6 s of camera glide and 2 s of fading.
    for (std::size_t i = 1; i < revealed.size(); ++i) EXPECT_GE(revealed[i].second - revealed[i - 1].second, 150);
    for (const IslandId id : c.revealed) EXPECT_FALSE(Item(id).HasMarker()) << ToString(id);
    for (const IslandId id : c.hidden) {
        EXPECT_TRUE(Item(id).HasMarker()) << ToString(id);
        EXPECT_FALSE(Map().IsIslandVisible(id)) << ToString(id);
        EXPECT_FALSE(Item(id).Interactable()) << ToString(id);
    }
    EXPECT_EQ(playingChanges, "on off ");
    EXPECT_FALSE(view->IsShowingNewIslands());
    EXPECT_TRUE(view->CameraOperator()->InputEnabled());
    EXPECT_TRUE(Item(I1).Interactable());
    // Shown again later, nothing is left to reveal.
    const std::set<IslandId> visible = Map().VisibleIslands();
    Map().ToggleWorldMap(false);
    Map().ToggleWorldMap(true);
    EXPECT_TRUE(RevealAll(visible).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMapRevealViewTest,
    ::testing::Values(RevealCase{"WhatTheFirstIslandLeadsTo", {{0, 1}, {1, 2}}, {}, {I2}, {I3}},
                      RevealCase{"ThreeInMapOrder", {{0, 3}, {0, 1}, {0, 2}, {1, 4}}, {}, {I2, I3, I4}, {I5}},
                      // Leading to an unlocked island from a locked one discovers nothing.
                      RevealCase{"OnlyFromAnUnlockedIsland", {{2, 0}, {0, 1}}, {}, {I2}, {I3}},
                      // An unlocked island counts wherever it is: the second island's neighbour too.
                      RevealCase{"FromEveryUnlockedIsland", {{0, 1}, {1, 2}, {3, 4}}, {I2}, {I3}, {I4, I5}},
                      RevealCase{"NoConnections", {}, {}, {}, {I2, I3}}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

// A new game's airship hovers over the first island until it is opened: the map focuses it and
// does not reveal anything.
TEST_F(WorldMapViewTest, APendingNewIslandIsFocusedInsteadOfRevealing) {
    Start(Connections({{0, 1}}), {}, true);
    ASSERT_EQ(Map().NewlyUnlockedIslandId(), I1);
    EXPECT_EQ(view->NewlyUnlockedIsland(), &Item(I1));
    Harness().Step(400);
    EXPECT_FALSE(view->IsShowingNewIslands());
    EXPECT_EQ(playingChanges, "");
    EXPECT_FALSE(Map().IsIslandVisible(I2));
    EXPECT_TRUE(Item(I1).Interactable());
    EXPECT_FALSE(Item(I2).Interactable());
    EXPECT_FALSE(view->CameraOperator()->InputEnabled());
    // Opening the island hides the map and gives the camera back.
    Manager().OpenIsland(I1);
    Map().ToggleWorldMap(false);
    EXPECT_FALSE(view->Root()->ActiveSelf());
    EXPECT_TRUE(view->CameraOperator()->InputEnabled());
}

TEST_F(WorldMapViewTest, TheMapOpensOverTheAirshipsIsland) {
    // The airship landed on the second island; nothing is left to reveal.
    Start(Connections({{0, 1}}), {I2});
    Map().Airship().InstantTravel(I2, Currency::GoldCurrency(Decimal(0)), CurrenciesSpentReason::AirshipSend, {});
    engine::Object::Destroy(view->GetGameObject());
    Harness().Step();
    view = &engine::GameObject::Create("WorldMap").AddComponent<WorldMapView>();
    view->Build(nullptr);
    view->Initialize(&Stats(), Clock(), &Popups(), IslandsView(), Map(), {});
    const engine::Vector3 island = view->GetWorldMapIslandPosition(Map().Airship().CurrentIslandId());
    ASSERT_EQ(Map().Airship().CurrentIslandId(), I2);
    EXPECT_EQ(view->CameraOperator()->CameraPosition(), (engine::Vector2{island.x, island.y}));
}

enum class Airship { Landed, Travelling };

struct ButtonsCase {
    const char* name;
    Airship airship;
    std::vector<IslandId> unlocked;  // besides the first island
    IslandId island;                 // the item tapped
    bool open, unlockShown, unlockEnabled, moveShown, moveEnabled;
    const char* title;
    const char* status;    // "" when hidden
    const char* distance;  // "" when hidden
};

class WorldMapButtonsTest : public WorldMapViewTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(WorldMapButtonsTest, OffersWhatTheAirshipAllows) {
    const ButtonsCase& c = GetParam();
    Start(Connections({{0, 1}, {0, 3}}), c.unlocked);
    RevealAll();
    if (c.airship == Airship::Travelling) {
        Map().Airship().StartTravelling(I4, 600, Currency::CashCurrency(Decimal(0)), CurrenciesSpentReason::AirshipSend,
                                        {});
        ASSERT_EQ(Map().Airship().CurrentState(), AirshipState::State::Travelling);
    }
    Item(c.island).ShowButtons();
    IslandSelectedOverlay* buttons = Item(c.island).IslandButtons();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->OpenButton()->GetGameObject().ActiveSelf(), c.open);
    EXPECT_EQ(buttons->UnlockButton()->GetGameObject().ActiveSelf(), c.unlockShown);
    EXPECT_EQ(buttons->UnlockButton()->Interactable(), c.unlockEnabled);
    EXPECT_EQ(buttons->MoveButton()->GetGameObject().ActiveSelf(), c.moveShown);
    EXPECT_EQ(buttons->MoveButton()->Interactable(), c.moveEnabled);
    EXPECT_EQ(buttons->TitleKey(), c.title);
    EXPECT_EQ(buttons->StatusKey(), c.status);
    EXPECT_EQ(buttons->DistanceKey(), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMapButtonsTest,
    ::testing::Values(
        // Enabled or not as the airship allows, shown or not as the island is (a hidden button's state
        // does not matter).
        ButtonsCase{"LockedNextToTheAirship", Airship::Landed, {}, I2, false, true, true, false, true,
                    "undiscovered_island", "unlock_this_island", ""},
        ButtonsCase{"LockedWhileTheAirshipTravels", Airship::Travelling, {}, I2, false, true, false, false, false,
                    "undiscovered_island", "unlock_this_island", "tutorial_move_airship"},
        ButtonsCase{"UnlockedButNotConnected", Airship::Landed, {I3}, I3, true, false, false, true, false,
                    "discovered_island", "", "move_airship_to_send"},
        ButtonsCase{"UnlockedAndConnected", Airship::Landed, {I4}, I4, true, false, true, true, true,
                    "discovered_island", "", ""},
        ButtonsCase{"WhereTheAirshipIs", Airship::Landed, {}, I1, true, false, false, true, false,
                    "discovered_island", "", ""}),
    [](const ::testing::TestParamInfo<ButtonsCase>& info) { return std::string(info.param.name); });

TEST_F(WorldMapViewTest, TappingUnlockTwiceClosesItsOverlayAndOneItemAtATimeHasButtons) {
    Start(Connections({{0, 1}}), {});
    RevealAll();
    Item(I2).ShowButtons();
    Item(I2).OnUnlockClicked();
    EXPECT_NE(Item(I2).CurrentOverlay(), nullptr);
    Item(I2).OnUnlockClicked();
    Harness().Step();
    EXPECT_EQ(Item(I2).CurrentOverlay(), nullptr);
    Item(I1).ShowButtons();
    Harness().Step();
    EXPECT_EQ(Item(I2).IslandButtons(), nullptr);
    EXPECT_NE(Item(I1).IslandButtons(), nullptr);
}

// The cloud grid's cells: a map position's cell (odd columns half a row higher) and the six around it
// that lie on the grid.
TEST(WorldMapCloudCellsTest, APositionsCellAndItsNeighboursOnTheGrid) {
    using Cell = WorldMapCloudController::Cell;
    const struct {
        engine::Vector2 position;
        Cell cell;
        std::size_t around;
    } cases[] = {
        {{0, 0}, {10, 7}, 7},          // the middle
        {{300, 100}, {11, 7}, 7},      // an odd column, half a row up
        {{-3000, -1400}, {0, 0}, 3},   // the bottom left corner: itself, above and right
        {{3000, 1500}, {20, 14}, 4},   // the top right corner (an even column)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorldMapCloudController::CellOf(c.position), c.cell) << c.position.x << "," << c.position.y;
        EXPECT_EQ(WorldMapCloudController::CellsAround(c.position).size(), c.around) << c.position.x;
        const engine::Vector2 back = WorldMapCloudController::CellPosition(c.cell.first, c.cell.second);
        EXPECT_EQ(WorldMapCloudController::CellOf(back), c.cell);
    }
}

// Clouds cover every cell of the map but those around the discovered islands, each with its shadow
// on the map under it; a revealed island's clouds blow away, and an island without clouds around it
// leaves the camera where the player looks.
TEST_F(WorldMapViewTest, CloudsLeaveTheDiscoveredIslandsClearAndBlowAwayAroundARevealedOne) {
    Start(Connections({{0, 1}}), {});
    WorldMapCloudController* clouds = view->CloudController();
    ASSERT_NE(clouds, nullptr);
    const auto around = [this](IslandId id) {
        const engine::Vector3 p = Item(id).GetTransform().LocalPosition();
        return WorldMapCloudController::CellsAround({p.x, p.y});
    };
    // The first island was discovered when the map was built (the second is being revealed).
    const std::vector<WorldMapCloudController::Cell> clear = around(I1);
    ASSERT_FALSE(clear.empty());
    for (const auto& [x, y] : clear) EXPECT_FALSE(clouds->HasCloud(x, y)) << x << "," << y;
    EXPECT_EQ(clouds->CloudCount(), static_cast<int>(WorldMapCloudController::CloudCountX *
                                                         WorldMapCloudController::CloudCountY - clear.size()));
    std::set<std::pair<float, float>> cells;
    for (int x = 0; x < WorldMapCloudController::CloudCountX; ++x)
        for (int y = 0; y < WorldMapCloudController::CloudCountY; ++y) {
            const engine::Vector2 p = WorldMapCloudController::CellPosition(x, y);
            cells.insert({p.x, p.y});
        }
    int shadows = 0;
    for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>()) {
        if (t->GetGameObject().Name() != "CloudShadow") continue;
        ++shadows;
        const engine::Vector3 p = t->LocalPosition();
        EXPECT_TRUE(cells.contains({p.x, p.y})) << p.x << "," << p.y;
        EXPECT_EQ(p.z, 0.0f);
    }
    EXPECT_EQ(shadows, clouds->CloudCount());

    const bool hadClouds = clouds->HasCloud(around(I2).front().first, around(I2).front().second);
    RevealAll();
    EXPECT_TRUE(hadClouds);
    for (const auto& [x, y] : around(I2)) EXPECT_FALSE(clouds->HasCloud(x, y)) << x << "," << y;

    // Nothing left to blow away around the first island: the camera stays.
    view->CameraOperator()->SetCameraPosition({300, 200});
    view->CameraOperator()->RestrictToBounds();
    const engine::Vector2 looking = view->CameraOperator()->CameraPosition();
    clouds->StartCoroutine(clouds->FadeCloudsAround(Item(I1)));
    Harness().Step(30);
    EXPECT_EQ(view->CameraOperator()->CameraPosition(), looking);
}

// The idle map drawn by the software renderer with the game's pictures: over a whole breathing cycle
// every cloud changes its size, yet the frames make at most two scaled images a frame, as a cloud
// keeps each size for many frames and is drawn from one image all that while.
TEST_F(WorldMapViewTest, TheIdleMapsBreathingCloudsMakeAtMostTwoScaledImagesAFrame) {
    engine::Sdl2Backend backend(true);
    engine::BackendOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    ASSERT_TRUE(backend.Initialize(options));
    SpriteLibrary sprites;
    Start(Connections({{0, 1}}), {}, false, &sprites);
    RevealAll();
    const auto frame = [&] {
        Harness().Step();
        backend.Render();
    };
    // The view's sizes get their images.
    for (int i = 0; i < 30; ++i) frame();
    std::vector<engine::Transform*> clouds;
    for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>()) {
        if (t->GetGameObject().Name() == "Cloud") clouds.push_back(t);
    }
    ASSERT_EQ(static_cast<int>(clouds.size()), view->CloudController()->CloudCount());
    std::vector<engine::Vector3> scales;
    for (const engine::Transform* cloud : clouds) scales.push_back(cloud->LocalScale());
    std::vector<int> sizeChanges(clouds.size(), 0);
    engine::SdlRenderer& renderer = *backend.GetRenderer();
    ASSERT_TRUE(renderer.IsSoftware());
    const std::uint64_t madeBefore = renderer.ScaledImagesMade();
    const int frames = static_cast<int>(WorldMapCloudController::AnimationDuration * 60);
    for (int i = 0; i < frames; ++i) {
        frame();
        for (std::size_t c = 0; c < clouds.size(); ++c) {
            if (clouds[c]->LocalScale() == scales[c]) continue;
            scales[c] = clouds[c]->LocalScale();
            ++sizeChanges[c];
        }
    }
    const std::uint64_t made = renderer.ScaledImagesMade() - madeBefore;
    EXPECT_GT(made, 0u) << "the clouds in view are drawn at new sizes now and then";
    EXPECT_LE(made, static_cast<std::uint64_t>(2 * frames));
    for (std::size_t c = 0; c < clouds.size(); ++c) {
        // Narrowest to widest and back: every step twice.
        EXPECT_GE(sizeChanges[c], WorldMapCloudController::BreathingSteps * 2 - 1) << "cloud " << c;
    }
    // The map goes before the pictures it is drawn with.
    engine::Object::Destroy(view->GetGameObject());
    view = nullptr;
    Harness().Step();
    backend.Shutdown();
}

// An island's strip (the unlock price of a locked island, the airship's move to an unlocked one)
// stands beside its panel, level with its button, on the side the language reads towards: right of
// the panel in English, left of it in Farsi, where its first button (the cash price, the send button)
// also stands right of the ones after it.
TEST_F(WorldMapViewTest, TheStripsStandBesideTheIslandPanelOnTheSideTheLanguageReadsTowards) {
    const auto box = [](engine::Component& overlay, const char* path) {
        engine::Transform* found = overlay.GetGameObject().GetTransform().Find("Panel");
        if (found != nullptr && std::string(path) != "Panel") found = found->Find(path);
        EXPECT_NE(found, nullptr) << path;
        engine::Vector3 corners[4];
        if (found != nullptr) found->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return std::pair<float, float>{corners[0].x, corners[2].x};
    };
    const struct {
        bool unlocked;
        const char* first;
        const char* next;
    } strips[] = {{false, "CashButton", "GoldButton"}, {true, "SendButton", "GoldButton"}};
    Start(Connections({{0, 1}, {1, 0}}), {});
    RevealAll();
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.unlocked ? "move" : "unlock");
        if (strip.unlocked) Manager().UnlockIsland(I2);
        for (const bool farsi : {false, true}) {
            SCOPED_TRACE(farsi ? "Farsi" : "English");
            for (const auto* culture : Localization::AvailableCultures())
                if (culture->Identifier() == (farsi ? "Farsi" : "English")) Localization::SetCurrentCulture(culture);
            Item(I2).ShowButtons();
            if (strip.unlocked)
                Item(I2).OnMoveClicked();
            else
                Item(I2).OnUnlockClicked();
            Harness().Step(2);
            ASSERT_NE(Item(I2).IslandButtons(), nullptr);
            ASSERT_NE(Item(I2).CurrentOverlay(), nullptr);
            const auto panel = box(*Item(I2).IslandButtons(), "Panel");
            const auto beside = box(*Item(I2).CurrentOverlay(), "Panel");
            const auto first = box(*Item(I2).CurrentOverlay(), strip.first);
            const auto next = box(*Item(I2).CurrentOverlay(), strip.next);
            if (farsi) {
                EXPECT_LE(beside.second, panel.first);
                EXPECT_GT(first.first, next.second);
            } else {
                EXPECT_GE(beside.first, panel.second);
                EXPECT_LT(first.second, next.first);
            }
            Item(I2).RemoveButtons();
            Item(I2).RemoveOverlay();
            Harness().Step();
        }
    }
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
}

// The airship on the map follows its travel's clock: on the spot while it turns, on the line at the
// share the timer gives, tappable (for the speed-up) only while it travels, hovering over the island
// it unlocked once it arrives.
TEST_F(WorldMapViewTest, TheAirshipFliesInStepWithItsTravel) {
    Start(Connections({{0, 1}}), {});
    RevealAll();
    SetGameTime(1000);
    AirshipView& airship = *view->Airship();
    int speedupRequests = 0;
    airship.SetSpeedupRequest([&](UpspeedableProcess&) { ++speedupRequests; });
    const engine::Vector3 from3 = view->GetWorldMapIslandPosition(I1);
    const engine::Vector3 to3 = view->GetWorldMapIslandPosition(I2);
    const engine::Vector2 from{from3.x, from3.y}, to{to3.x, to3.y};
    EXPECT_FALSE(airship.TapsReceived());
    airship.OnClicked();
    EXPECT_EQ(speedupRequests, 0);

    Map().Airship().StartTravelling(I2, 600, Currency::CashCurrency(Decimal(0)), CurrenciesSpentReason::AirshipSend, {});
    ASSERT_TRUE(airship.IsFlying());
    EXPECT_NE(airship.ProgressShown(), nullptr);
    EXPECT_TRUE(airship.TapsReceived());
    const float target = AirshipFlight::TargetAngle(from, to);
    struct Moment {
        double elapsed;
        AirshipFlight::Phase phase;
    };
    for (const Moment& m : {Moment{1.25, AirshipFlight::Phase::TakeOff}, Moment{2.5, AirshipFlight::Phase::Boost},
                            Moment{4.5, AirshipFlight::Phase::Cruise}, Moment{300, AirshipFlight::Phase::Cruise}}) {
        FrameUntil(1000 + m.elapsed);
        const AirshipFlight::Pose pose = AirshipFlight::At(m.elapsed, 600, from, to, 0, target);
        EXPECT_EQ(pose.FlightPhase, m.phase) << m.elapsed;
        EXPECT_NEAR(airship.Position().x, pose.Position.x, 0.5f) << m.elapsed;
        EXPECT_NEAR(airship.Position().y, pose.Position.y, 0.5f) << m.elapsed;
        EXPECT_NEAR(airship.Heading(), pose.Heading, 0.5f) << m.elapsed;
    }
    airship.OnClicked();
    EXPECT_EQ(speedupRequests, 1);

    int finished = 0;
    airship.AirshipAnimationFinishedEvent += [&] { ++finished; };
    FrameUntil(1601);
    EXPECT_EQ(Map().Airship().CurrentState(), AirshipState::State::Hovering);
    EXPECT_FALSE(airship.IsFlying());
    EXPECT_NEAR(airship.Position().x, to.x, 0.5f);
    EXPECT_NEAR(airship.Position().y, to.y, 0.5f);
    EXPECT_EQ(airship.ProgressShown(), nullptr);
    EXPECT_FALSE(airship.TapsReceived());
    // Hovering over the island it unlocked: no landing until the player opens it.
    EXPECT_FALSE(airship.LandingPlayed());
    EXPECT_EQ(finished, 0);
    Manager().OpenIsland(I2);
    EXPECT_TRUE(airship.LandingPlayed());
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace kor
