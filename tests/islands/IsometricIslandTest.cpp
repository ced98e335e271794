// The open island as the rest of the game sees it: the save and upload after every built tile, the
// notifications it plans from its commercial buildings, the update-available popup on the web
// service's switch, the recount of its totals when it opens, and its bounds in the world.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/state/IIslandStateContributor.h"
#include "economy/state/KorIslandState.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Settings.h"
#include "foundation/config/IServerProperties.h"
#include "islands/BuilderBase.h"
#include "islands/IProfitNotificationSource.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/RoadBuilder.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"

namespace kor::testing {
namespace {

// A commercial building as the island sees it: its profit timer and whether it exchanges currency.
class ShopTile final : public GridTile, public IProfitNotificationSource {
public:
    bool IsBuilding() const override { return true; }
    // This flag puts a shop in one of the two groups the notification test counts separately:
    // shops that convert currency and shops that only produce.
    bool ConvertsCurrency() const override { return converting; }
    double ProfitTimeLeft() const override { return timeLeft; }
    bool converting = false;
    // Zero means ready to collect, so five shops at zero plan no notification.
    double timeLeft = 0;
};

// A house with its share of the island's totals.
class HouseTile final : public GridTile, public IIslandStateContributor {
public:
    bool IsBuilding() const override { return true; }
    // Negative, so a house lowers the total: two houses take 10 down to 4.
    std::int32_t Happiness() const override { return -3; }
    std::int32_t People() const override { return 4; }
    std::int32_t MaxPeople() const override { return 6; }
};

// A tile that is not a building (a road, a decoration of the scenery).
class PlainTile final : public GridTile {};

// Stands in for the web service on both paths by which the island learns a property: reading
// Properties() as it opens, and the completed event afterwards. Tests assign the field directly
// for the first and call Pull for the second.
class FakeWebService final : public IServerProperties {
public:
    const PropertyMap& Properties() const override { return properties; }
    void Pull(PropertyMap answer) {
        // Stored before the event is raised, so a handler that reads Properties() instead of its
        // argument sees the new answer too.
        properties = std::move(answer);
        PullRequestCompletedEvent.Invoke(properties);
    }
    PropertyMap properties;
};

// The notification manager as the island sees it: the sources registered now, in order.
class RecordingSources final : public INotificationSources {
public:
    void HasNotification(const IHasNotification& source) override { sources.push_back(&source); }
    void NoLongerHasNotification(const IHasNotification& source) override {
        const auto found = std::find(sources.begin(), sources.end(), &source);
        // Removes one entry per call and ignores an unknown source, so a source registered twice
        // would still be listed after a single removal.
        if (found != sources.end()) sources.erase(found);
    }
    std::vector<const IHasNotification*> sources;
};

// Builds the island in two steps, Create and then Open, so that a test can place tiles or set
// properties in between. Time, uploads and notification sources are fixture members, which the
// tests move or read directly.
class IsometricIslandTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        engine::Settings::LoadFromText("");
    }
    void TearDown() override {
        // Tests that destroy the island themselves set _root to null, so it is not destroyed a
        // second time here. The step comes before the base teardown and lets the destruction take
        // effect while the fixture's fakes, which the island's callbacks reach through this, still
        // exist.
        if (_root != nullptr) engine::Object::Destroy(_root);
        Harness().Step();
        // Screen and Settings are reached through static calls, so a DPI or an update address set
        // by one test would otherwise carry over to the next.
        engine::Screen::Reset();
        engine::Settings::LoadFromText("");
        GameStatsTest::TearDown();
    }

    // The island's objects; tiles added before Open stand on the island when it opens.
    void Create() {
        _root = &engine::GameObject::Create("Island");
        _grid = &_root->AddComponent<IsometricGrid>();
        _expansions = &_root->AddComponent<KorExpansions>();
        _builder = &_root->AddComponent<BuilderBase>();
        _roadBuilder = &_root->AddComponent<RoadBuilder>();
        _island = &_root->AddComponent<IsometricIsland>();
        // Done here and not in Open, so that Put already has a usable grid before the island
        // opens.
        _grid->Initialize(_setup);
    }
    // May be called again on the same island. Without an argument the island gets no island state;
    // only the recount test passes one.
    void Open(KorIslandState* islandState = nullptr) {
        _island->Initialize(_setup, *_grid, *_builder, *_roadBuilder, *_expansions, &Stats(),
                            IsometricIsland::Collaborators{.islandState = islandState,
                                                           .gameState = &State(),
                                                           .popupManager = &Popups(),
                                                           .webService = &_webService,
                                                           .notificationSources = &_sources,
                                                           .saveUpload = [this] { ++_uploads; },
                                                           .utcNow = [this] { return _now; }});
    }
    template <class T>
    T& Put(GridIndex at) {
        T& tile = engine::GameObject::Create("Tile").AddComponent<T>();
        // Goes straight to the grid, past the builder, so no BuildingBuiltEvent is raised. A test
        // that wants the tile to count as built raises the event itself.
        _grid->AddTileAt(tile, at);
        return tile;
    }
    int UpdatePopups() const {
        int count = 0;
        // Counts by request type alone, whatever the popup says, and stays at zero unless
        // FollowPopups was called before the popups opened.
        for (const auto& request : _shown)
            if (dynamic_cast<const GenericPopupRequest*>(request.get()) != nullptr) ++count;
        return count;
    }
    void FollowPopups() {
        // Call once per test: a second subscription would record each popup twice.
        Popups().PopupOpenedEvent += Callback<void(const PopupRequestPtr&)>([this](const PopupRequestPtr& request) {
            _shown.push_back(request);
            // Closed at once so that it is not still open when a test provokes the next one; the
            // request stays in _shown for later inspection.
            Popups().ClosePopup(request, true);
        });
    }

    // The surface list needs one entry per cell, here 16 * 8 = 128, so both numbers change
    // together with the grid size.
    IslandSetup _setup{IslandId::Island02, 10, GridSize(16, 8), std::vector<SurfaceType>(16 * 8, SurfaceType::Grass),
                       {{GridIndex(0, 0), true, false, false}}};
    engine::GameObject* _root = nullptr;
    IsometricGrid* _grid = nullptr;
    KorExpansions* _expansions = nullptr;
    BuilderBase* _builder = nullptr;
    RoadBuilder* _roadBuilder = nullptr;
    IsometricIsland* _island = nullptr;
    FakeWebService _webService;
    RecordingSources _sources;
    std::vector<PopupRequestPtr> _shown;
    // In seconds, and read through the utcNow callback on each call, so a test moves time by
    // changing this field.
    double _now = 1'000'000;
    int _uploads = 0;
};

TEST_F(IsometricIslandTest, EveryTileBuiltThroughTheBuilderIsSavedAndUploadedButTilesAlreadyThereAreNot) {
    Create();
    Put<PlainTile>(GridIndex(5, 5));  // the scenery placed as the island is set up
    Open();
    EXPECT_EQ(_uploads, 0);

    ShopTile& shop = Put<ShopTile>(GridIndex(1, 1));
    _builder->BuildingBuiltEvent.Invoke(&shop, true);
    PlainTile& road = Put<PlainTile>(GridIndex(2, 2));
    _builder->BuildingBuiltEvent.Invoke(&road, true);

    // The road counts as well: saving follows the event, not whether the tile is a building, while
    // the list checked next holds the shop alone.
    EXPECT_EQ(_uploads, 2);
    ASSERT_EQ(_island->BuildingsOnIsland().size(), 1u);
    EXPECT_EQ(_island->BuildingsOnIsland()[0], &shop);
}

TEST_F(IsometricIslandTest, NotificationsFollowTheCommercialBuildings) {
    struct Case {
        const char* name;
        int producing;
        // Given to the first shop of the group only; the others are at zero. The expected time
        // therefore follows the longest wait, not the shortest.
        double producingLeft;
        int converting;
        double convertingLeft;
        std::vector<PlannedNotification> expected;
    };
    const PlannedNotification ready660{660, "notification_commercial_buildings_ready", false, 1};
    // The expected delay is the longest wait plus 60 seconds, without the fraction: 600.9 gives
    // 660 and 1000.5 gives 1060. A converting shop with 100 seconds left would come to 160 and is
    // raised to 300. Producing shops need five of their kind, converting ones just one.
    const std::vector<Case> cases = {
        {"four producing are too few", 4, 600, 0, 0, {}},
        {"five producing, due in ten minutes", 5, 600, 0, 0, {ready660}},
        {"five producing, all ready", 5, 0, 0, 0, {}},
        {"one converting, soon: five minutes at least", 0, 0, 1, 100, {{300, "notification_currency_exchange_ready", false, 5}}},
        {"both, truncated to whole seconds", 5, 600.9, 2, 1000.5,
         {{660, "notification_commercial_buildings_ready", false, 1},
          {1060, "notification_currency_exchange_ready", false, 5}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Create();
        int u = 0;
        for (int i = 0; i < test.producing; ++i) Put<ShopTile>(GridIndex(u++, 0)).timeLeft = i == 0 ? test.producingLeft : 0;
        for (int i = 0; i < test.converting; ++i) {
            // The column keeps counting on from the producing shops; at most seven shops stand in
            // a case, well within the 16 columns.
            ShopTile& shop = Put<ShopTile>(GridIndex(u++, 1));
            shop.converting = true;
            shop.timeLeft = i == 0 ? test.convertingLeft : 0;
        }
        // Not a building, so it must not change any of the expected lists.
        Put<PlainTile>(GridIndex(0, 4));
        Open();
        EXPECT_EQ(_island->GetNotifications(), test.expected);
        // Each case needs an island of its own, or the shops of the previous case would be counted
        // again.
        engine::Object::Destroy(_root);
        _root = nullptr;
        Harness().Step();
    }
}

TEST_F(IsometricIslandTest, TheUpdatePopupShowsOnceEveryTwoDaysForOneVersion) {
    FollowPopups();
    // Assigned without Pull, so no event is raised and the popup can only come from the check made
    // in Open.
    _webService.properties = {{"update_available", "true"}};
    Create();
    Open();  // the current properties are checked as the island opens
    EXPECT_EQ(UpdatePopups(), 1);
    EXPECT_EQ(State().ShownUpdatePopupVersion(), "1.0.1");
    EXPECT_EQ(State().ShownUpdatePopupTimestamp(), _now);

    // One second short of two days (172800 seconds); the single second added below reaches the
    // limit, which already counts as elapsed.
    _now += 172799;
    _webService.Pull({{"update_available", "true"}});
    EXPECT_EQ(UpdatePopups(), 1);
    _now += 1;
    _webService.Pull({{"update_available", "true"}});
    EXPECT_EQ(UpdatePopups(), 2);

    // Another version was shown last: at once.
    State().SetShownUpdatePopupVersion("1.0.0");
    // No time has passed since the last popup, so the differing version alone lifts the wait.
    _webService.Pull({{"update_available", "true"}});
    EXPECT_EQ(UpdatePopups(), 3);
    // Off, or a value that is no boolean.
    State().SetShownUpdatePopupVersion("1.0.0");
    // Showing the popup recorded the current version again, hence the reset above: with the wait
    // lifted, only the property's value can hold the popup back. The three answers cover false, an
    // unreadable value and a missing key.
    _webService.Pull({{"update_available", "false"}});
    _webService.Pull({{"update_available", "soon"}});
    _webService.Pull({});
    EXPECT_EQ(UpdatePopups(), 3);
}

TEST_F(IsometricIslandTest, TheUpdatePopupOffersTheUpdateOnlyWhenThereIsAnAddressToOpen) {
    FollowPopups();
    Create();
    Open();
    _webService.Pull({{"update_available", "true"}});
    // Set after Open, so this passes only if the address is looked up when the popup is made.
    engine::Settings::LoadFromText(std::string(IsometricIsland::UpdateUrlSetting) + "=https://example.org/update\n");
    // The clock has not moved since the first popup, so the recorded version must change for a
    // second one to appear.
    State().SetShownUpdatePopupVersion("");
    _webService.Pull({{"update_available", "true"}});
    // Asserted, because the lines below index the first two recorded popups.
    ASSERT_EQ(UpdatePopups(), 2);

    const auto* withoutAddress = dynamic_cast<const GenericPopupRequest*>(_shown[0].get());
    const auto* withAddress = dynamic_cast<const GenericPopupRequest*>(_shown[1].get());
    EXPECT_FALSE(withoutAddress->GreenButton().has_value());
    EXPECT_TRUE(withoutAddress->RedButton().has_value());
    EXPECT_FALSE(withoutAddress->Dismissable());
    EXPECT_EQ(withoutAddress->AnalyticsScreenName(), "update_available");
    ASSERT_TRUE(withAddress->GreenButton().has_value());
    EXPECT_EQ(withAddress->Title()->ToString(), Localization::Key("update_available")->ToString());
}

TEST_F(IsometricIslandTest, AnOpenIslandIsANotificationSourceUntilItIsDestroyed) {
    Create();
    // Creating the component is not enough; registration happens in Open.
    EXPECT_TRUE(_sources.sources.empty());
    Open();
    EXPECT_EQ(_sources.sources, (std::vector<const IHasNotification*>{_island}));
    Open();  // opened again: still registered once
    EXPECT_EQ(_sources.sources.size(), 1u);
    engine::Object::Destroy(_root);
    _root = nullptr;
    Harness().Step();
    EXPECT_TRUE(_sources.sources.empty());
}

TEST_F(IsometricIslandTest, AClosedIslandNoLongerFollowsTheWebService) {
    FollowPopups();
    Create();
    Open();
    engine::Object::Destroy(_root);
    _root = nullptr;
    Harness().Step();
    // A subscription that outlived the island would run its handler here and open a popup.
    _webService.Pull({{"update_available", "true"}});
    EXPECT_EQ(UpdatePopups(), 0);
}

TEST_F(IsometricIslandTest, OpeningRecountsTheIslandTotalsFromItsBuildings) {
    KorIslandState islandState;
    islandState.Initialize(IslandStateStorage("Island02"), State(), 10, false);
    islandState.AddPopulation(50);  // a stale total left by an older save
    Create();
    Put<HouseTile>(GridIndex(1, 1));
    Put<HouseTile>(GridIndex(3, 1));
    Open(&islandState);
    // Two houses of 4 people replace the stale 50; adding to it would give 58. Housing is likewise
    // 2 * 6 = 12.
    EXPECT_EQ(islandState.Population(), 8);
    EXPECT_EQ(islandState.Housing(), 12);
    EXPECT_EQ(islandState.Happiness(), 4);
    // The game-wide total has to drop the stale people too, not just the island's own.
    EXPECT_EQ(State().GlobalPopulation(), 8);
}

TEST_F(IsometricIslandTest, BoundsFollowTheIslandsTransformAndTheDpiHasADefault) {
    _setup.SetIslandBounds({{10, -20, 0}, {300, 200, 0}});
    // A reported DPI of zero or less falls back to 72; a positive one is passed through.
    for (const auto& [reported, expected] : std::vector<std::pair<float, float>>{{0, 72}, {-5, 72}, {320, 320}}) {
        engine::Screen::SetDpi(reported);
        Create();
        _root->GetTransform().SetPosition({100, 50, 0});
        _root->GetTransform().SetLocalScale({2, 2, 1});
        Open();
        EXPECT_EQ(_island->DPI(), expected);
        // Stays in the island's own coordinates, untouched by the position and scale set above.
        EXPECT_EQ(_island->IslandBounds().Center, (engine::Vector3{10, -20, 0}));
        const IslandSetup::Bounds world = _island->IslandWorldBounds();
        // Scaled first, then moved: 10 * 2 + 100 = 120 and -20 * 2 + 50 = 10.
        EXPECT_EQ(world.Center, (engine::Vector3{120, 10, 0}));
        // Extents are sizes, so they take the scale but not the position: 300 * 2 = 600 and 200 *
        // 2 = 400.
        EXPECT_EQ(world.Extents, (engine::Vector3{600, 400, 0}));
        engine::Object::Destroy(_root);
        _root = nullptr;
        Harness().Step();
    }
}

}  // namespace
}  // namespace kor::testing
