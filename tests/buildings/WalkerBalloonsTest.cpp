// Walker balloons: when each kind is offered (cooldowns shared by a group, the island's balance, a
// house to upgrade), what a tap pays at each level, the spawner's loop on the seeded generator and
// the game clock, and that nothing listens to or calls into a balloon or spawner that is gone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "buildings/balloons/CashWalkerBalloon.h"
#include "foundation/config/tiles/SilverKeyBalloonProperties.h"
#include "buildings/balloons/IInitialTutorialState.h"
#include "buildings/balloons/IWalkerBalloonAdviceActions.h"
#include "buildings/balloons/IWalkerBalloonCarriers.h"
#include "buildings/balloons/UpgradeWalkerBalloon.h"
#include "buildings/balloons/WalkerBalloonFactory.h"
#include "buildings/balloons/WalkerBalloonSpawner.h"
#include "buildings/CityTestSupport.h"
#include "buildings/balloons/WalkerBalloonView.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "buildings/icons/GridTileIconManager.h"
#include "engine/ui/Button.h"
#include "presentation/hud/OverlayManager.h"
#include "engine/platform/Random.h"
#include "presentation/popups/GenericPopupRequest.h"

namespace kor::testing {
namespace {

// Every kind once, each its own group; "cashB" shares the cash group, whose cooldowns are 10 minutes
// after a tap and 5 after a showing, and which shows for 20 seconds. Experience and silver keys show
// for 10 minutes, the others for the default 30 seconds.
constexpr const char* BalloonConfig =
    "cash.type=walkerBalloon\ncash.balloonType=Cash\ncash.groupType=Cash\ncash.showDuration=20\n"
    "cash.cooldownAfterClickMinutes=10\ncash.cooldownAfterShowMinutes=5\n"
    "cashB.type=walkerBalloon\ncashB.balloonType=Cash\ncashB.groupType=Cash\ncashB.showDuration=20\n"
    "cashB.cooldownAfterClickMinutes=10\ncashB.cooldownAfterShowMinutes=5\n"
    "xp.type=walkerBalloon\nxp.balloonType=XP\nxp.groupType=XP\nxp.showDuration=600\nxp.cooldownAfterClickMinutes=0\nxp.cooldownAfterShowMinutes=0\n"
    "unemployed.type=walkerBalloon\nunemployed.balloonType=Unemployed\nunemployed.groupType=Unemployed\n"
    "unemployed.cooldownAfterClickMinutes=0\nunemployed.cooldownAfterShowMinutes=0\n"
    "residential.type=walkerBalloon\nresidential.balloonType=Residential\nresidential.groupType=Residential\n"
    "residential.cooldownAfterClickMinutes=0\nresidential.cooldownAfterShowMinutes=0\n"
    "community.type=walkerBalloon\ncommunity.balloonType=Community\ncommunity.groupType=Community\n"
    "community.cooldownAfterClickMinutes=0\ncommunity.cooldownAfterShowMinutes=0\n"
    "upgrade.type=walkerBalloon\nupgrade.balloonType=Upgrade\nupgrade.groupType=Upgrade\n"
    "upgrade.cooldownAfterClickMinutes=0\nupgrade.cooldownAfterShowMinutes=0\n"
    "silverKeyBalloon.type=walkerBalloon\nsilverKeyBalloon.balloonType=SilverKey\nsilverKeyBalloon.groupType=SilverKey\nsilverKeyBalloon.showDuration=600\n"
    "silverKeyBalloon.cooldownAfterClickMinutes=0\nsilverKeyBalloon.cooldownAfterShowMinutes=0\n"
    "silverKeyBalloon.minSilverKeys=2\nsilverKeyBalloon.maxSilverKeys=2\n";

class BalloonConfiguration {
public:
    BalloonConfiguration()
        : _dict(ConfigurationText{BalloonConfig}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          Cash(_dict, "cash"),
          CashB(_dict, "cashB"),
          XP(_dict, "xp"),
          Unemployed(_dict, "unemployed"),
          Residential(_dict, "residential"),
          Community(_dict, "community"),
          Upgrade(_dict, "upgrade"),
          SilverKey(_dict, "silverKeyBalloon") {}

private:
    CombinedPropertiesDictionary _dict;

public:
    const WalkerBalloonProperties Cash, CashB, XP, Unemployed, Residential, Community, Upgrade;
    const SilverKeyBalloonProperties SilverKey;
};

// A house whose demolition can be finished at once.
class TestHouse : public KorResidentialBuilding {
public:
    using Building::FireDestroyedEvent;
};

class FakeTutorial final : public IInitialTutorialState {
public:
    bool IsInitialTutorialFinished() const override { return finished; }
    bool finished = true;
};

// Carriers without pictures: shows a balloon as a road agent's view does (Shown at once).
class FakeCarriers final : public IWalkerBalloonCarriers {
public:
    std::size_t FreeCarrierCount() const override {
        std::size_t free = 0;
        for (const auto& carried : carrying)
            if (carried.expired()) ++free;
        return free;
    }
    void ShowBalloon(std::size_t freeCarrier, const std::shared_ptr<WalkerBalloon>& balloon) override {
        for (auto& carried : carrying) {
            if (!carried.expired()) continue;
            if (freeCarrier-- == 0) {
                carried = balloon;
                balloon->Shown();
                return;
            }
        }
        ADD_FAILURE() << "no free carrier at that place";
    }
    std::vector<std::weak_ptr<WalkerBalloon>> carrying;
};

class FakeAdviceActions final : public IWalkerBalloonAdviceActions {
public:
    void OpenShopFor(WalkerBalloonType advice) override { shops.push_back(advice); }
    void ShowUpgrade(KorBuilding& building) override { upgrades.push_back(&building); }
    std::vector<WalkerBalloonType> shops;
    std::vector<KorBuilding*> upgrades;
};

class WalkerBalloonsTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        engine::Random::InitState(41);
    }

    // Thirty levels, so that levels 9 and 25 are reached and passed by the experience paid.
    std::string_view GameConfig() const override {
        static const std::string config = [] {
            std::vector<std::pair<int, std::string>> levels;
            for (int level = 0; level < 30; ++level) levels.emplace_back(level, "");
            return GameStateConfig::Levels(levels) +
                   "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,0\n";
        }();
        return config;
    }

    WalkerBalloonServices Services() {
        WalkerBalloonServices services;
        services.gameState = &State();
        services.popupManager = &Popups();
        services.routineRunner = &Runner();
        services.multipliers = &GameMultipliers();
        services.adviceActions = &_actions;
        services.currentIslandState = [this]() -> const KorIslandState* { return _island.get(); };
        services.residentialBuildings = [this](std::vector<KorResidentialBuilding*>& into) {
            for (KorResidentialBuilding* house : _houses)
                if (house != nullptr) into.push_back(house);
        };
        return services;
    }
    std::unique_ptr<WalkerBalloon> Make(const WalkerBalloonProperties& properties) {
        if (!_factory) _factory = std::make_unique<WalkerBalloonFactory>(Services());
        return _factory->CreateBalloon(properties);
    }
    static void SetMinutesPlayed(std::int64_t minutes) { GameStateStorage().Set("TotalMinutesPlayed", minutes); }
    static void SetLevel(std::int32_t level) { GameStateStorage().Set("Level", level); }
    static void SetGroup(std::string_view group, std::int64_t lastClick, std::int64_t lastShown) {
        StorageDictionary stored = StorageController::GameRoot().GetStorageDict(group);
        stored.Set("MinutesPlayedAtLastClick", lastClick);
        stored.Set("MinutesPlayedAtLastShown", lastShown);
    }
    // The island's own counters, from a fresh island state.
    void SetIsland(std::int32_t population, std::int32_t jobs, std::int32_t housing, std::int32_t happiness) {
        _island = std::make_unique<KorIslandState>();
        _island->Initialize(IslandStateStorage("Row" + std::to_string(_rows++)), State(), 0, true);
        _island->AddPopulation(population);
        _island->AddJobs(jobs);
        _island->AddHousing(housing);
        _island->AddHappiness(happiness);
    }
    // A text as the tests see it: no translation table is loaded.
    static std::string KeyText(std::string_view key) { return "[KeyString=" + std::string(key) + "]"; }
    std::int64_t Balance(std::string_view currency) { return State().Balance().GetValue(currency).ToInt64(); }

    const BalloonConfiguration _balloons;
    FakeAdviceActions _actions;
    std::vector<KorResidentialBuilding*> _houses;
    std::unique_ptr<WalkerBalloonFactory> _factory;
    int _rows = 0;
};

TEST_F(WalkerBalloonsTest, EachKindIsOfferedByItsCooldownsAndItsOwnRule) {
    struct Row {
        const char* name;
        const WalkerBalloonProperties& kind;
        std::int64_t now, lastClick, lastShown;
        std::int32_t population, jobs, housing, happiness;
        std::int32_t level;
        bool available;
    };
    const BalloonConfiguration& b = _balloons;
    const Row rows[] = {
        // Cash: 10 minutes after a tap and 5 after a showing, both measured from the group's record.
        {"both cooldowns passed", b.Cash, 100, 90, 95, 0, 0, 0, 0, 1, true},
        {"tap cooldown one minute short", b.Cash, 100, 91, 0, 0, 0, 0, 0, 1, false},
        {"show cooldown one minute short", b.Cash, 100, 0, 96, 0, 0, 0, 0, 1, false},
        {"a new game: nothing recorded, too early", b.Cash, 4, 0, 0, 0, 0, 0, 0, 1, false},
        // Population minus jobs above 4.
        {"population 10, jobs 6", b.Unemployed, 0, 0, 0, 10, 6, 0, 0, 1, false},
        {"population 10, jobs 5", b.Unemployed, 0, 0, 0, 10, 5, 0, 0, 1, true},
        // Jobs minus housing above 4.
        {"jobs 9, housing 5", b.Residential, 0, 0, 0, 0, 9, 5, 0, 1, false},
        {"jobs 10, housing 5", b.Residential, 0, 0, 0, 0, 10, 5, 0, 1, true},
        // Housing minus happiness above 4.
        {"housing 9, happiness 5", b.Community, 0, 0, 0, 0, 0, 9, 5, 1, false},
        {"housing 10, happiness 5", b.Community, 0, 0, 0, 0, 0, 10, 5, 1, true},
        // Experience only below the top level (the fixture's table has thirty).
        {"experience below the top level", b.XP, 0, 0, 0, 0, 0, 0, 0, 29, true},
        {"experience at the top level", b.XP, 0, 0, 0, 0, 0, 0, 0, 30, false},
        {"silver keys: cooldowns only", b.SilverKey, 0, 0, 0, 0, 0, 0, 0, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetMinutesPlayed(row.now);
        SetLevel(row.level);
        SetGroup(ToString(row.kind.GroupType()), row.lastClick, row.lastShown);
        SetIsland(row.population, row.jobs, row.housing, row.happiness);
        std::unique_ptr<WalkerBalloon> balloon = Make(row.kind);
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->IsAvailable(), row.available);
    }
}

TEST_F(WalkerBalloonsTest, TwoEntriesOfOneGroupShareTheCooldownAndATapPaysOnce) {
    SetMinutesPlayed(500);
    std::unique_ptr<WalkerBalloon> first = Make(_balloons.Cash);
    std::unique_ptr<WalkerBalloon> second = Make(_balloons.CashB);
    ASSERT_TRUE(first->IsAvailable());
    ASSERT_TRUE(second->IsAvailable());
    int expiries = 0;
    first->ExpiredEvent.Add([&expiries](WalkerBalloon&) { ++expiries; });

    const std::int64_t before = Balance("Cash");
    first->Collect();
    first->Collect();
    const std::int64_t paid = Balance("Cash") - before;
    EXPECT_GE(paid, 20);
    EXPECT_LT(paid, 50);
    EXPECT_EQ(expiries, 1);
    EXPECT_TRUE(first->Expired());
    // The other entry of the group now waits the tap cooldown, and is back after it.
    EXPECT_FALSE(second->IsAvailable());
    SetMinutesPlayed(510);
    EXPECT_TRUE(second->IsAvailable());
}

// The balloon's icon on its carrier, from the game's icon template: two taps pay once and the icon
// goes with its balloon; a balloon left alone takes its icon away when it times out, paying nothing.
TEST_F(WalkerBalloonsTest, TheCarriersIconCollectsOnceAndGoesWithItsBalloon) {
    engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
        GridTileIconAssetCollection::DefaultTemplates(nullptr));
    auto& overlays = engine::GameObject::Create("Overlays").AddComponent<OverlayManager>();
    struct Case {
        bool tapped;
        std::int64_t minPaid, maxPaid;
    };
    std::int64_t minutes = 100;
    for (const Case& c : {Case{true, 20, 49}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.tapped ? "tapped twice" : "left alone");
        minutes += 100;  // both cooldowns of the cash group have passed
        SetMinutesPlayed(minutes);
        auto& icons = engine::GameObject::Create("Carrier").AddComponent<GridTileIconManager>();
        icons.Initialize(&overlays);
        auto* view = icons.SetIcon<WalkerBalloonView>(GridTileIconType::WalkerBalloon);
        ASSERT_NE(view, nullptr);
        auto* button = view->GetGameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        std::shared_ptr<WalkerBalloon> balloon(Make(_balloons.Cash));
        ASSERT_TRUE(balloon->IsAvailable());
        int removals = 0;
        engine::Handle<GridTileIconManager> owner(&icons);
        view->Initialize(balloon, *_timing, &overlays, [&removals, owner] {
            ++removals;
            if (GridTileIconManager* manager = owner.Get()) manager->RemoveIcon(GridTileIconType::WalkerBalloon);
        });
        // Shown: the group notes the showing.
        EXPECT_EQ(StorageController::GameRoot().GetStorageDict("Cash").Get<std::int64_t>("MinutesPlayedAtLastShown", 0),
                  minutes);
        EXPECT_TRUE(button->Interactable());
        const std::int64_t before = Balance("Cash");
        if (c.tapped) {
            button->OnClick().Invoke();
            button->OnClick().Invoke();
            EXPECT_FALSE(button->Interactable());
        } else {
            Seconds(19);
            EXPECT_EQ(removals, 0);
            Seconds(2);
        }
        EXPECT_TRUE(balloon->Expired());
        EXPECT_EQ(removals, 1);
        EXPECT_FALSE(icons.IsShowingIcon(GridTileIconType::WalkerBalloon));
        const std::int64_t paid = Balance("Cash") - before;
        EXPECT_GE(paid, c.minPaid);
        EXPECT_LE(paid, c.maxPaid);
        // The view has let go: a late expiry of the balloon reaches nothing.
        balloon->Expire();
        EXPECT_EQ(removals, 1);
    }
}

TEST_F(WalkerBalloonsTest, RewardsGrowWithEveryTenLevels) {
    struct Row {
        std::int32_t level;
        const WalkerBalloonProperties& kind;
        std::int64_t min, max;  // both seen over the draws, nothing outside
    };
    const Row rows[] = {
        {9, _balloons.Cash, 20, 49},
        {25, _balloons.Cash, 40, 99},
        {25, _balloons.XP, 4, 9},
        {9, _balloons.SilverKey, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.level) + " " + ToString(row.kind.BalloonType()));
        SetLevel(row.level);
        std::set<std::int64_t> seen;
        for (int draw = 0; draw < 400; ++draw) {
            // Experience earned raises the level; every draw starts at the row's.
            SetLevel(row.level);
            std::unique_ptr<WalkerBalloon> balloon = Make(row.kind);
            std::int64_t amount = -1;
            Clip sound = Clip::LevelUp;  // no reward sound
            balloon->CurrenciesCollectedEvent.Add([&](const Currency& currency, Clip clip) {
                amount = currency.Value().ToInt64();
                sound = clip;
            });
            balloon->Collect();
            seen.insert(amount);
            EXPECT_EQ(sound, row.kind.BalloonType() == WalkerBalloonType::XP ? Clip::CollectXP : Clip::CollectCoinsCash);
        }
        EXPECT_EQ(*seen.begin(), row.min);
        EXPECT_EQ(*seen.rbegin(), row.max);
    }
}

TEST_F(WalkerBalloonsTest, ExperienceIsScaledByTheServerMultiplier) {
    SetLevel(1);
    const auto& xp = GameMultipliers().MultipliersDict()[static_cast<std::size_t>(MultiplierType::XP)];
    GameMultipliers().HandlePullResponse(std::map<std::string, std::string>{{xp.ServerKey, "3"}});
    std::set<std::int64_t> seen;
    for (int draw = 0; draw < 100; ++draw) {
        SetLevel(1);  // experience earned raises it
        std::unique_ptr<WalkerBalloon> balloon = Make(_balloons.XP);
        balloon->CurrenciesCollectedEvent.Add(
            [&seen](const Currency& currency, Clip) { seen.insert(currency.Value().ToInt64()); });
        balloon->Collect();
    }
    EXPECT_EQ(seen, (std::set<std::int64_t>{6, 9, 12}));
}

TEST_F(WalkerBalloonsTest, AdvicePopupsOpenTheShopOnTheirTabAfterTheBalloonIsGone) {
    SetIsland(10, 0, 20, 0);
    std::vector<std::shared_ptr<GenericPopupRequest>> popups;
    Popups().PopupOpenedEvent.Add([&popups](const PopupRequestPtr& request) {
        if (auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(request)) popups.push_back(generic);
    });
    for (const WalkerBalloonProperties* kind : {&_balloons.Unemployed, &_balloons.Community}) {
        std::unique_ptr<WalkerBalloon> balloon = Make(*kind);
        ASSERT_TRUE(balloon->IsAvailable());
        balloon->Collect();
    }
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->AnalyticsScreenName(), "unemployed_walker_balloon");
    EXPECT_EQ(popups[0]->Body()->ToString(), KeyText("feedback_build_commercial_buildings"));
    EXPECT_EQ(popups[1]->AnalyticsScreenName(), "community_walker_balloon");
    ASSERT_TRUE(popups[1]->RedButton().has_value());
    // The balloons are destroyed; the green buttons still lead to the shop.
    for (const auto& popup : popups) popup->GreenButton()->OnClick()();
    EXPECT_EQ(_actions.shops, (std::vector<WalkerBalloonType>{WalkerBalloonType::Unemployed, WalkerBalloonType::Community}));
}

TEST_F(WalkerBalloonsTest, UpgradeBalloonHoldsItsHouseOnlyWhileItLives) {
    TestHouse& built = Place<TestHouse>(_config.House, GridIndex(2, 2));
    TestHouse& constructing = Place<TestHouse>(_config.House, GridIndex(4, 4), true, BuildingState::Constructing);
    const std::size_t listeners = built.DestroyedEvent.Count();
    const std::size_t constructingListeners = constructing.DestroyedEvent.Count();

    // Only a house under construction: unavailable, and dropped without a subscription left.
    _houses = {&constructing};
    EXPECT_FALSE(Make(_balloons.Upgrade)->IsAvailable());
    EXPECT_EQ(constructing.DestroyedEvent.Count(), constructingListeners);

    _houses = {&constructing, &built};
    {
        auto balloon = Make(_balloons.Upgrade);
        ASSERT_TRUE(balloon->IsAvailable());
        EXPECT_EQ(static_cast<UpgradeWalkerBalloon&>(*balloon).Target(), &built);
        EXPECT_EQ(built.DestroyedEvent.Count(), listeners + 1);
    }
    // Dropped while holding its house: it no longer listens.
    EXPECT_EQ(built.DestroyedEvent.Count(), listeners);

    // Expired by a tap: it no longer listens, and its popup's button reaches the house.
    std::shared_ptr<GenericPopupRequest> popup;
    Popups().PopupOpenedEvent.Add([&popup](const PopupRequestPtr& request) {
        popup = std::dynamic_pointer_cast<GenericPopupRequest>(request);
    });
    auto tapped = Make(_balloons.Upgrade);
    ASSERT_TRUE(tapped->IsAvailable());
    tapped->Collect();
    EXPECT_EQ(built.DestroyedEvent.Count(), listeners);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->AnalyticsScreenName(), "upgrade_walker_balloon");
    tapped.reset();
    popup->GreenButton()->OnClick()();
    EXPECT_EQ(_actions.upgrades, (std::vector<KorBuilding*>{&built}));

    // The house goes: a balloon holding it expires.
    auto holding = Make(_balloons.Upgrade);
    ASSERT_TRUE(holding->IsAvailable());
    built.FireDestroyedEvent(0);
    EXPECT_TRUE(holding->Expired());
    EXPECT_EQ(built.DestroyedEvent.Count(), listeners);
}

class WalkerBalloonSpawnerTest : public WalkerBalloonsTest {
protected:
    void SetUp() override {
        WalkerBalloonsTest::SetUp();
        SetMinutesPlayed(1000);
        _carriers.carrying.resize(8);
    }
    void TearDown() override {
        if (engine::GameObject* object = _spawnerObject.Get()) engine::Object::Destroy(*object);
        WalkerBalloonsTest::TearDown();
    }
    WalkerBalloonSpawner& StartSpawner(std::vector<const WalkerBalloonProperties*> kinds) {
        engine::GameObject& object = engine::GameObject::Create("WalkerBalloonSpawner");
        _spawnerObject = &object;
        WalkerBalloonSpawner& spawner = object.AddComponent<WalkerBalloonSpawner>();
        spawner.Initialize(std::make_unique<WalkerBalloonFactory>(Services()), _carriers, _tutorial, *_timing,
                           std::move(kinds));
        return spawner;
    }
    void ExpectNextAttemptWithinDelays(const WalkerBalloonSpawner& spawner) {
        const double now = _timing->GameTime();
        EXPECT_GE(spawner.NextSpawnTime(), now + WalkerBalloonSpawner::MinSpawnDelay);
        EXPECT_LE(spawner.NextSpawnTime(), now + WalkerBalloonSpawner::MaxSpawnDelay);
    }

    FakeTutorial _tutorial;
    FakeCarriers _carriers;
    engine::Handle<engine::GameObject> _spawnerObject;
};

TEST_F(WalkerBalloonSpawnerTest, NothingSpawnsDuringTheTutorialWithoutCarriersOrWhenAllWait) {
    WalkerBalloonSpawner& spawner = StartSpawner({&_balloons.Cash, &_balloons.CashB});
    _tutorial.finished = false;
    Seconds(60);
    EXPECT_TRUE(spawner.ActiveBalloons().empty());
    EXPECT_EQ(spawner.NextSpawnTime(), 0);

    // No carrier free: nothing, and the next try 5 to 30 game seconds on.
    _tutorial.finished = true;
    _carriers.carrying.clear();
    spawner.TrySpawn();
    EXPECT_TRUE(spawner.ActiveBalloons().empty());
    ExpectNextAttemptWithinDelays(spawner);

    // Every kind on its cooldown: nothing either, the next try set just the same.
    _carriers.carrying.resize(3);
    SetGroup("Cash", 999, 0);
    const double previous = spawner.NextSpawnTime();
    ASSERT_TRUE(Harness().StepUntil([&] { return spawner.NextSpawnTime() != previous; }, 40, 1.0f));
    EXPECT_TRUE(spawner.ActiveBalloons().empty());
    ExpectNextAttemptWithinDelays(spawner);
}

TEST_F(WalkerBalloonSpawnerTest, AtMostFiveAreOutAndExpiredOnesLeaveTheSpawner) {
    WalkerBalloonSpawner& spawner = StartSpawner({&_balloons.Unemployed, &_balloons.XP, &_balloons.SilverKey});
    SetLevel(1);
    std::size_t most = 0;
    double lastAttempt = spawner.NextSpawnTime();
    int attempts = 0;
    for (int second = 0; second < 400; ++second) {
        Seconds(1);
        most = std::max(most, spawner.ActiveBalloons().size());
        if (spawner.NextSpawnTime() != lastAttempt) {
            ++attempts;
            lastAttempt = spawner.NextSpawnTime();
        }
    }
    EXPECT_EQ(most, WalkerBalloonSpawner::MaxBalloons);
    // Every attempt found an available kind, and none was made while five were out.
    EXPECT_EQ(attempts, 5);
    EXPECT_LE(spawner.NextSpawnTime(), _timing->GameTime());
    // The unemployed kind is never offered: the island has no population.
    for (const auto& carried : _carriers.carrying)
        if (auto balloon = carried.lock()) {
            EXPECT_NE(balloon->BalloonType(), WalkerBalloonType::Unemployed);
        }

    // Shown for 10 minutes: after it they expire and leave.
    _tutorial.finished = false;
    std::vector<std::weak_ptr<WalkerBalloon>> out(spawner.ActiveBalloons().begin(), spawner.ActiveBalloons().end());
    Seconds(601);
    EXPECT_TRUE(spawner.ActiveBalloons().empty());
    for (const auto& balloon : out) EXPECT_TRUE(balloon.expired());
}

TEST_F(WalkerBalloonSpawnerTest, ASpawnerThatIsGoneLeavesNoListenerAndNoWaitBehind) {
    WalkerBalloonSpawner& spawner = StartSpawner({&_balloons.XP});
    SetLevel(1);
    const std::size_t routines = Runner().RunningRoutineCount();
    Seconds(1);
    ASSERT_EQ(spawner.ActiveBalloons().size(), 1u);
    EXPECT_EQ(Runner().RunningRoutineCount(), routines + 1);
    std::weak_ptr<WalkerBalloon> shown = spawner.ActiveBalloons().front();

    engine::Object::Destroy(*_spawnerObject.Get());
    Harness().Step(1, 0.0f);
    // Released with the spawner, its expiry wait stopped; the trusted clock passing its end calls
    // into nothing.
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(Runner().RunningRoutineCount(), routines);
    Seconds(601);
}

}  // namespace
}  // namespace kor::testing
