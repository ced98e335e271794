// A building's life on the game clock: placing starts its construction (holding cranes), the timer
// or a speed-up ends it in the opening banner, a tap opens the building, a demolition runs or is
// cancelled; timed and instant upgrades; the save round trip of every building kind through the save
// text and a restart of the application; the construction site's scaffolding on the game clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/construction/ConstructionParticles.h"
#include "buildings/construction/ConstructionTiles.h"
#include "engine/particles/ParticleSystem.h"
#include "buildings/construction/ConstructionYard.h"
#include "buildings/cranes/CraneCurrencyBarHUD.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/speedup/SpeedupPopup.h"
#include "buildings/speedup/SpeedupPopupRequest.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/CommunityBuildingProperties.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/properties/DecorationBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "economy/state/GameStateTestSupport.h"
#include "economy/state/KorIslandState.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/SpriteLibrary.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "analytics/Analytics.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/Road.h"
#include "islands/setup/IslandSetup.h"
#include "engine/ui/Text.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManagerView.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor::testing {
namespace {

// A house of 20 s with three levels (the upgrade list's durations shorter than its prices), an
// instant kiosk, a hut of one second, an activatable park, a shop, a statue, all needing no road.
class LifeConfig {
public:
    // The text is parsed as one property file in which the part before the dot names the building.
    // Several tests lean on its gaps: the house lists three upgrade prices but two durations, so
    // the last duration serves twice; the road house leaves out checkForRoad to get the default;
    // the statue lists no upgrades. The second, empty dictionary adds nothing.
    LifeConfig()
        : _dict(ConfigurationText{
                    "house.type=residential\nhouse.surface=Grass\nhouse.blocksX=2\nhouse.blocksY=2\n"
                    "house.constructionCost=Cash,100\nhouse.constructionXP=25\nhouse.constructionDurationSeconds=20\n"
                    "house.demolishDurationSeconds=10\nhouse.movable=true\nhouse.destructible=true\n"
                    "house.stringReference=building_house\nhouse.checkForRoad=false\nhouse.constructionCranes=2\n"
                    "house.upgradeCash=[100,200,300]\nhouse.upgradeInstantGold=[5,6,7]\n"
                    "house.rewardSilverKeys=[1,1,2]\nhouse.upgradeDurationSeconds=[60,120]\nhouse.people=[4,6,8,10]\n"
                    "roadHouse.blocksX=2\nroadHouse.blocksY=2\nroadHouse.type=residential\nroadHouse.surface=Grass\n"
                    "roadHouse.constructionDurationSeconds=0\nroadHouse.demolishDurationSeconds=0\n"
                    "roadHouse.movable=true\nroadHouse.destructible=true\nroadHouse.stringReference=building_house\n"
                    "roadHouse.people=[4]\n"
                    "kiosk.blocksX=1\nkiosk.blocksY=1\nkiosk.type=residential\nkiosk.surface=Grass\nkiosk.constructionDurationSeconds=0\n"
                    "kiosk.demolishDurationSeconds=0\nkiosk.movable=true\nkiosk.destructible=false\n"
                    "kiosk.stringReference=building_kiosk\nkiosk.checkForRoad=false\nkiosk.people=[1]\n"
                    "hut.blocksX=1\nhut.blocksY=1\nhut.type=residential\nhut.surface=Grass\nhut.constructionDurationSeconds=1\n"
                    "hut.demolishDurationSeconds=1\nhut.movable=true\nhut.destructible=true\n"
                    "hut.stringReference=building_hut\nhut.checkForRoad=false\nhut.people=[1]\n"
                    "park.blocksX=1\npark.blocksY=1\npark.type=community\npark.surface=Grass\npark.constructionDurationSeconds=30\n"
                    "park.demolishDurationSeconds=5\npark.movable=true\npark.destructible=true\n"
                    "park.stringReference=building_park\npark.checkForRoad=false\npark.activatable=true\n"
                    "park.upgradeCash=[50,80]\npark.upgradeInstantGold=[2,3]\npark.upgradeDurationSeconds=[40,80]\n"
                    "park.happiness=[0,5,10]\npark.gridPositionX=3\npark.gridPositionY=3\n"
                    "shop.blocksX=1\nshop.blocksY=1\nshop.type=commercial\nshop.surface=Grass\nshop.constructionDurationSeconds=120\n"
                    "shop.demolishDurationSeconds=5\nshop.movable=true\nshop.destructible=true\n"
                    "shop.stringReference=building_shop\nshop.checkForRoad=false\nshop.profitCash=[100,200]\n"
                    "shop.profitDurationSeconds=60\nshop.jobs=[4,6]\nshop.upgradeCash=[100]\n"
                    "shop.upgradeDurationSeconds=[600]\n"
                    "statue.blocksX=1\nstatue.blocksY=1\nstatue.type=decoration\nstatue.surface=Grass\nstatue.constructionDurationSeconds=40\n"
                    "statue.demolishDurationSeconds=5\nstatue.movable=true\nstatue.destructible=true\n"
                    "statue.stringReference=building_statue\nstatue.checkForRoad=false\nstatue.happiness=[3]\n"
                    "toGold.type=currencyConversion\ntoGold.fromCurrency=Cash,1000\n"
                    "toGold.toCurrency=Gold,5\ntoGold.timeInSeconds=300\n"},
                PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          _house(_dict, "house"),
          _roadHouse(_dict, "roadHouse"),
          _kiosk(_dict, "kiosk"),
          _hut(_dict, "hut"),
          _park(_dict, "park"),
          _shop(_dict, "shop"),
          _statue(_dict, "statue"),
          _toGold(_dict, "toGold") {}
    const ResidentialBuildingProperties& House() const { return _house; }
    const ResidentialBuildingProperties& RoadHouse() const { return _roadHouse; }
    const ResidentialBuildingProperties& Kiosk() const { return _kiosk; }
    const ResidentialBuildingProperties& Hut() const { return _hut; }
    const CommunityBuildingProperties& Park() const { return _park; }
    const CommercialBuildingProperties& Shop() const { return _shop; }
    const DecorationBuildingProperties& Statue() const { return _statue; }
    const CurrencyConversionProperties& ToGold() const { return _toGold; }

private:
    // Declared first, because the properties below are built from it in the constructor and
    // members are initialised in the order of their declaration.
    CombinedPropertiesDictionary _dict;
    ResidentialBuildingProperties _house, _roadHouse, _kiosk, _hut;
    CommunityBuildingProperties _park;
    CommercialBuildingProperties _shop;
    DecorationBuildingProperties _statue;
    CurrencyConversionProperties _toGold;
};

// Buildings of the game on the game's clock, cranes and popups, with their tile records in the game
// root; the clock starts at 2024-01-01 00:00 UTC and `_elapsed` follows it.
class BuildingLifeTest : public GameStatsTest {
protected:
    // The game has to run before Build, which takes its storage records from the game root.
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        Build();
    }
    void TearDown() override {
        // The buildings go before the game's routine runner, which their routines run on.
        EndBuildings();
        // The crane manager was built on a reference to the timing, so it goes before it.
        _cranes.reset();
        _timing.reset();
        GameStatsTest::TearDown();
    }

    // The game's managers of this run (after a start or a restart).
    void Build() {
        // The timing comes first because the crane manager takes a reference to it. Every record
        // is asked for by name from the current game root, so after a restart the same call picks
        // up what was saved.
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing,
                                                 Popups());
        _island = std::make_unique<KorIslandState>();
        _island->Initialize(IslandStateStorage("Island"), State(), 0, false);
    }
    // The context holds plain pointers to this run's managers. One made before a restart must not
    // be used after it, since Build replaces them; that is why Make asks for a fresh context for
    // each building.
    GridTileContext Context() {
        GridTileContext context;
        context.gameStats = &Stats();
        context.gameState = &State();
        context.popupManager = &Popups();
        context.multipliers = &GameMultipliers();
        context.timing = _timing.get();
        context.routineRunner = &Runner();
        context.islandState = _island.get();
        context.craneManager = _cranes.get();
        // Counts the requests for an upload in place of making one, so that a test can check that
        // an action asks for exactly one.
        context.saveUpload = [this] { ++_uploads; };
        return context;
    }
    // The record belongs to the name, not to one building: a second house placed under the same
    // name would start from what the first one left. Tests that place the same kind repeatedly
    // clear the record first.
    static StorageDictionary Record(const std::string& name) {
        return StorageController::GameRoot().GetStorageDict("Island").GetStorageDict(name);
    }

    void EndBuildings() {
        // The list keeps handles, not pointers, because tests destroy some buildings themselves.
        // Such a handle gives null and is passed over.
        for (const engine::Handle<engine::GameObject>& object : _buildings)
            if (engine::GameObject* alive = object.Get()) engine::Object::Destroy(*alive);
        _buildings.clear();
        // A frame of zero length lets the destroyed objects go without moving the game clock, so
        // `_elapsed` stays right.
        Harness().Step(1, 0.0f);
    }

    // Creates the building without a grid or a position and lets Initialize read its state from
    // the record. It starts nothing by itself: an empty record gives a new building, a saved one
    // continues where it was. With `withYard`, construction gets a site with smoke and bang.
    template <class T>
    T& Make(const BuildingProperties& properties, StorageDictionary storage, bool withYard = false) {
        auto& building = engine::GameObject::Create(properties.BaseKey()).AddComponent<T>();
        _buildings.emplace_back(building.GetGameObject());
        if (withYard) {
            // Set before Initialize, because a building loaded in mid-construction has its site as
            // soon as Make returns, with no further call to ask for one.
            building.SetConstructionYardTemplate([](engine::GameObject& parent) -> ConstructionYard& {
                auto& yard =
                    engine::GameObject::Create("ConstructionYard", parent.GetTransform()).AddComponent<ConstructionYard>();
                yard.SetParticles(&ConstructionParticles::Smoke(yard.GetGameObject(), nullptr),
                                  &ConstructionParticles::Bang(yard.GetGameObject(), nullptr, nullptr));
                return yard;
            });
        }
        building.Initialize(storage, nullptr, Context(), &properties, std::nullopt);
        return building;
    }
    // A building placed from the build preview: its construction starts.
    template <class T>
    T& Place(const BuildingProperties& properties, bool withYard = false) {
        T& building = Make<T>(properties, Record(properties.BaseKey()), withYard);
        building.SetStatus(GridTile::GridTileStatus::Preview);
        // The step from Preview to Created is what starts the construction. Make leaves this out,
        // so a reloaded building does not start a second time.
        building.SetStatus(GridTile::GridTileStatus::Created);
        return building;
    }
    // The building's record as save text; the building ends.
    static std::string SaveAndDestroy(Building& building) {
        // The text is taken before the object is destroyed. From here on the caller's reference is
        // dead, and the string is what is left of the building.
        const std::string saved = StorageController::StorageToString(building.Serialize());
        engine::Object::Destroy(building.GetGameObject());
        return saved;
    }
    // Saves and loads within the same run: the managers stay and no game time passes. The
    // reference passed in is dead afterwards, so callers take the returned building in its place.
    template <class T>
    T& Reload(Building& building, const BuildingProperties& properties) {
        const std::string saved = SaveAndDestroy(building);
        // The old object goes before the new one is made, as both carry the same saved identifier.
        Harness().Step(1, 0.0f);
        return Make<T>(properties, StorageController::StringToStorage(saved));
    }
    // Ends the application with the building saved and starts it again `closedSeconds` later.
    template <class T>
    T& RestartWith(Building& building, const BuildingProperties& properties, int closedSeconds, bool withYard = false) {
        // The order matters. The building is saved and ended first, then the cranes are written
        // into the game root, and only then do the managers go, cranes before timing. The game
        // starts at the new time before Build takes the new managers from it, and the building is
        // made last so that its context points to them.
        const std::string saved = SaveAndDestroy(building);
        EndBuildings();
        _cranes->Serialize();
        _cranes.reset();
        _timing.reset();
        // The new start time is reckoned from the first start, not from now: 10 s played and 5 s
        // closed start the game at 00:00:15.
        _elapsed += closedSeconds;
        StartGameAt(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc) + TimeSpan::FromSeconds(_elapsed));
        Build();
        return Make<T>(properties, StorageController::StringToStorage(saved), withYard);
    }
    void Seconds(double seconds, float step = 1.0f) {
        // Rounds to the nearest whole number of frames. 4.7 s in steps of 0.1f comes out a hair
        // under 47, and the added half keeps it from being cut to 46.
        const int frames = static_cast<int>(seconds / step + 0.5);
        Harness().Step(frames, step);
        // Adds the time of the frames really stepped, not the seconds asked for, so a later
        // restart agrees with the game clock. Time passed through the harness directly is not
        // counted here.
        _elapsed += frames * static_cast<double>(step);
    }
    // Gives the first open request of this kind, or null when there is none. The shared pointer
    // keeps the request usable after its popup has closed, which the tests with late answers
    // depend on. The two finders below work the same way.
    std::shared_ptr<SpeedupPopupRequest> OpenSpeedup() const {
        for (const PopupRequestPtr& request : Popups().OpenedPopupRequests())
            if (auto speedup = std::dynamic_pointer_cast<SpeedupPopupRequest>(request)) return speedup;
        return nullptr;
    }
    std::shared_ptr<GenericPopupRequest> OpenGeneric() const {
        for (const PopupRequestPtr& request : Popups().OpenedPopupRequests())
            if (auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(request)) return generic;
        return nullptr;
    }
    std::shared_ptr<MoreCashGoldPopupRequest> OpenMoreCashGold() const {
        for (const PopupRequestPtr& request : Popups().OpenedPopupRequests())
            if (auto more = std::dynamic_pointer_cast<MoreCashGoldPopupRequest>(request)) return more;
        return nullptr;
    }
    void SetBalance(const char* currencies) { SetBalance(Currencies::Parse(currencies)); }
    void SetBalance(const Currencies& currencies) {
        // Reaches the wanted balance by earning the difference, which may be negative: going from
        // 1000 cash to 0 earns -1000.
        State().EarnCurrencies(currencies - State().Balance(), CurrenciesEarnedReason::Unknown,
                               FlyingCurrenciesData(nullptr, 0));
    }
    // Lets the const finders above reach the base class's accessor, which is not const.
    PopupManager& Popups() const { return const_cast<BuildingLifeTest*>(this)->GameStatsTest::Popups(); }

    const LifeConfig _config;
    // Declared before the cranes, which refer to it, so that it also outlives them when the
    // fixture itself is destroyed.
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<KorIslandState> _island;  // the island's totals; the buildings hold it without owning it
    // Game seconds since the first start, closed time included. Seconds and the restarts keep it
    // up to date.
    double _elapsed = 0;
    int _uploads = 0;
    std::vector<engine::Handle<engine::GameObject>> _buildings;
    SpriteLibrary _sprites;  // outlives the buildings, which end in TearDown
};

// ---- The state machine

enum class Event { Tap, TimerEnd, Speedup, Cancel, Demolish };
// The state the building is brought to before it is saved and read back. Waiting means that
// construction has ended but nobody has tapped the building yet.
enum class Loaded { Constructing, Waiting, Normal, Demolishing };

struct TransitionCase {
    const char* name;
    Loaded loaded;
    Event event;
    std::optional<BuildingState> after;  // none: the building is gone
    // Whether an offer is open directly after the event, before another second passes in which it
    // may close.
    bool speedupOffered;
};

class BuildingStateMachineTest : public BuildingLifeTest, public ::testing::WithParamInterface<TransitionCase> {};

// Brings a house to the wanted state by play, sends it through the save text, applies one event
// and compares what follows. The detour through the text means each transition is tested on a
// loaded building, with timers restored from the record.
TEST_P(BuildingStateMachineTest, LoadedStateAndEvent) {
    const TransitionCase& c = GetParam();
    auto* house = &Place<KorResidentialBuilding>(_config.House());
    // Each state is reached through the ones before it: 20 s end the construction, a tap opens the
    // house, and only an open house can be demolished.
    if (c.loaded != Loaded::Constructing) Seconds(20);
    if (c.loaded == Loaded::Normal || c.loaded == Loaded::Demolishing) house->OnBuildingPressed();
    if (c.loaded == Loaded::Demolishing) house->StartDemolishing();
    // Two seconds into the timer, so the saved process is neither new nor over: 18 of 20 s are
    // left for a construction, 8 of 10 s for a demolition.
    Seconds(2);
    // Every case starts from the state read back from the save text.
    house = &Reload<KorResidentialBuilding>(*house, _config.House());
    // Taken from the reloaded house. The handle can tell later whether the object still exists,
    // which the plain pointer cannot.
    const engine::Handle<engine::GameObject> object(house->GetGameObject());
    // Enough gold for the speed-up, so that paying does not lead to the popup for missing
    // currency.
    SetBalance("Cash,1000,Gold,100");
    // Drops what the preparation recorded, so the last event looked at below stems from the event
    // under test.
    Analytics::ClearRecordedEvents();
    switch (c.event) {
        case Event::Tap: house->OnBuildingPressed(); break;
        // 20 s outlast both timers that may be running, the 18 s of a construction and the 8 s of
        // a demolition.
        case Event::TimerEnd: Seconds(20); break;
        case Event::Speedup:
            // A tap is what makes the offer. The request is asked for again in the next line,
            // because the first look may have found none.
            if (auto request = OpenSpeedup(); request == nullptr) house->OnBuildingPressed();
            // Pays on the process itself, without a popup button in between.
            if (auto request = OpenSpeedup()) request->Process()->PaidSpeedup();
            break;
        case Event::Cancel: house->CancelDemolishment(); break;
        case Event::Demolish: house->StartDemolishing(); break;
    }
    // Read before time moves on, as an offer closes itself once its process has ended. That is why
    // the speed-up cases expect an offer although they have just been paid.
    const bool offered = OpenSpeedup() != nullptr;
    // The building's routine acts on an ended or cancelled process in a later step, so the new
    // state is looked at after one more second.
    Seconds(1);
    // When the house is expected to be gone, nothing may be read through `house`. This branch uses
    // the handle and the recorded events and then returns, so `speedupOffered` is not compared for
    // these cases.
    if (!c.after) {
        EXPECT_FALSE(object) << "the building is gone";
        ASSERT_FALSE(Analytics::RecordedEvents().empty());
        EXPECT_EQ(Analytics::RecordedEvents().back().EventName, "demolish_building");
        return;
    }
    ASSERT_TRUE(object);
    EXPECT_EQ(house->State(), *c.after);
    // The state has to be in the record already, without a call to Serialize.
    EXPECT_EQ(house->Storage().Get<std::int32_t>("State", -1), static_cast<std::int32_t>(*c.after));
    EXPECT_EQ(offered, c.speedupOffered);
}

// The lambda makes each case's name part of the test's name, so names must be unique and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingStateMachineTest,
    ::testing::Values(
        TransitionCase{"ConstructingTapOffersSpeedup", Loaded::Constructing, Event::Tap, BuildingState::Constructing, true},
        TransitionCase{"ConstructingTimerEndShowsBanner", Loaded::Constructing, Event::TimerEnd,
                       BuildingState::WaitingForConstructionFinish, false},
        TransitionCase{"ConstructingSpeedupShowsBanner", Loaded::Constructing, Event::Speedup,
                       BuildingState::WaitingForConstructionFinish, true},
        TransitionCase{"WaitingTapOpens", Loaded::Waiting, Event::Tap, BuildingState::Normal, false},
        TransitionCase{"WaitingTimerEndKeepsBanner", Loaded::Waiting, Event::TimerEnd,
                       BuildingState::WaitingForConstructionFinish, false},
        TransitionCase{"NormalTapDoesNothing", Loaded::Normal, Event::Tap, BuildingState::Normal, false},
        TransitionCase{"NormalDemolishStartsTimer", Loaded::Normal, Event::Demolish, BuildingState::Demolishing, false},
        TransitionCase{"NormalCancelDoesNothing", Loaded::Normal, Event::Cancel, BuildingState::Normal, false},
        TransitionCase{"DemolishingTapOffersSpeedup", Loaded::Demolishing, Event::Tap, BuildingState::Demolishing, true},
        TransitionCase{"DemolishingTimerEndRemoves", Loaded::Demolishing, Event::TimerEnd, std::nullopt, false},
        TransitionCase{"DemolishingSpeedupRemoves", Loaded::Demolishing, Event::Speedup, std::nullopt, true},
        TransitionCase{"DemolishingCancelReturnsToNormal", Loaded::Demolishing, Event::Cancel, BuildingState::Normal,
                       false}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

TEST_F(BuildingLifeTest, OpeningGivesTheRewardOnceAndCountsTheBuilding) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House());
    EXPECT_EQ(_cranes->CurrentBuildCount(), 2);  // constructionCranes
    Seconds(20);
    EXPECT_EQ(house.State(), BuildingState::WaitingForConstructionFinish);
    // The cranes are free as soon as the timer ends, while the banner still waits for the tap.
    EXPECT_EQ(_cranes->CurrentBuildCount(), 0);
    EXPECT_FALSE(_cranes->IsTracking(house));
    // Taken after the timer and before the tap: the experience must come with the opening.
    const Decimal xp = State().Balance().GetValue("XP");
    int finished = 0;
    house.ConstructionFinishedEvent += [&](double) { ++finished; };
    // A baseline, since the steps so far may have asked for uploads of their own.
    const int uploads = _uploads;
    house.OnBuildingPressed();
    // The second tap meets an open house. It must add nothing: 25 experience, one building
    // counted, one event and one upload for both taps together.
    house.OnBuildingPressed();
    EXPECT_EQ(house.State(), BuildingState::Normal);
    EXPECT_EQ(State().Balance().GetValue("XP") - xp, Decimal(25));
    EXPECT_EQ(Stats().GlobalBuildingsBuilt(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(_uploads, uploads + 1);
}

TEST_F(BuildingLifeTest, AConstructionWithoutDurationShowsTheBannerAtOnceWithoutCranes) {
    KorResidentialBuilding& kiosk = Place<KorResidentialBuilding>(_config.Kiosk());
    EXPECT_EQ(kiosk.State(), BuildingState::WaitingForConstructionFinish);
    EXPECT_EQ(kiosk.ConstructionProcess(), nullptr);
    // A process of zero length must not reach the record, where a later load would find it.
    EXPECT_FALSE(kiosk.Storage().Contains(Building::ConstructionProcessKey));
    EXPECT_EQ(_cranes->CurrentBuildCount(), 0);
    EXPECT_FALSE(_cranes->IsTracking(kiosk));
    kiosk.StartDemolishing();  // not destructible: refused
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "This building cannot be demolished right now: (kiosk)!"));
    // The direct way is refused as well and says so by its result. The state checked next shows
    // that neither attempt changed anything.
    EXPECT_FALSE(kiosk.DemolishImmediately(false));
    EXPECT_EQ(kiosk.State(), BuildingState::WaitingForConstructionFinish);
}

TEST_F(BuildingLifeTest, AConstructionThatEndedWhileTheGameWasClosedShowsTheBannerOnItsNextStep) {
    KorResidentialBuilding* house = &Place<KorResidentialBuilding>(_config.House());
    // Stops with 15 of the 20 s left; the hour closed below is far longer than that.
    Seconds(5);
    house = &RestartWith<KorResidentialBuilding>(*house, _config.House(), 3600);
    EXPECT_EQ(house->State(), BuildingState::WaitingForConstructionFinish);
    // A saved construction without its process completes too.
    house->Storage().Set("State", static_cast<std::int32_t>(BuildingState::Constructing));
    house->Storage().Remove(Building::ConstructionProcessKey);
    KorResidentialBuilding& reread = Reload<KorResidentialBuilding>(*house, _config.House());
    // One step has to be enough: with no process in the record there is no duration to wait for.
    Seconds(1);
    EXPECT_EQ(reread.State(), BuildingState::WaitingForConstructionFinish);
}

// ---- Cranes

struct CraneCase {
    const char* name;
    std::int32_t owned, used, required;
    // Whether too few cranes are free, so that a hire is offered in place of an immediate answer.
    bool hirePopup;
};

class CraneThresholdTest : public BuildingLifeTest, public ::testing::WithParamInterface<CraneCase> {};

TEST_P(CraneThresholdTest, AHireIsOfferedOnlyWhenTooFewCranesAreFree) {
    const CraneCase& c = GetParam();
    _cranes->SetMaxBuildCount(c.owned);
    std::vector<std::unique_ptr<engine::GameObject*>> keep;
    // Each job holds one crane and ends 100 s from now, so all of them count as in use during the
    // whole test.
    for (std::int32_t i = 0; i < c.used; ++i) {
        auto& tile = engine::GameObject::Create("Job").AddComponent<GridTile>();
        // Tiles are told apart by their identifier, so each job needs one of its own.
        tile.SetUniqueIdentifier("job" + std::to_string(i));
        _cranes->StartTracking(tile, _timing->GameTime() + 100, 1);
    }
    std::vector<std::string> answers;
    int cancelled = 0;
    _cranes->CraneHireCanceledEvent += [&] { ++cancelled; };
    // Both callbacks write into one list, so the test sees which of them answered, in which order
    // and how often.
    _cranes->CheckCraneAvailable([&](const Currency& cost) { answers.push_back(cost.ToString()); },
                                 [&] { answers.push_back("cancel"); }, c.required);
    auto popup = OpenGeneric();
    ASSERT_EQ(popup != nullptr, c.hirePopup);
    if (!c.hirePopup) {
        // With enough free cranes the answer comes at once and carries the invalid currency,
        // meaning that there is nothing to pay.
        EXPECT_EQ(answers, std::vector<std::string>{Currency::Invalid.ToString()});
        return;
    }
    // While the popup is open neither callback may have run; the answer belongs to the buttons.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(popup->AnalyticsScreenName(), "crane_hire");
    // OnClick gives the button's handler and the second pair of brackets runs it. Both buttons are
    // pressed in turn, so one case covers the hire and the refusal.
    popup->GreenButton()->OnClick()();
    popup->RedButton()->OnClick()();
    // In each hiring case exactly one crane is missing, for a price of 1 gold. With 5 owned and 6
    // used the free count is taken as 0, not -1, so one job still lacks one crane.
    EXPECT_EQ(answers, (std::vector<std::string>{Currency::GoldCurrency(Decimal(1)).ToString(), "cancel"}));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(_cranes->FreeCraneCount(), std::max(c.owned - c.used, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, CraneThresholdTest,
                         ::testing::Values(CraneCase{"AllInUse", 5, 5, 1, true}, CraneCase{"OneFreeTwoNeeded", 5, 4, 2, true},
                                           CraneCase{"OneFreeOneNeeded", 5, 4, 1, false},
                                           CraneCase{"OverHired", 5, 6, 1, true}),
                         [](const ::testing::TestParamInfo<CraneCase>& info) { return std::string(info.param.name); });

TEST_F(BuildingLifeTest, CranesAreSavedAndAPassedJobHoldsNone) {
    EXPECT_EQ(_cranes->MaxBuildCount(), CraneManager::InitialCraneCount);  // nothing saved yet
    auto& tile = engine::GameObject::Create("Job").AddComponent<GridTile>();
    tile.SetUniqueIdentifier("job");
    _cranes->StartTracking(tile, _timing->GameTime() + 10, 2);
    // The same tile again: an error is logged, but the later job takes the place of the first. The
    // count below is therefore 3, neither the old 2 nor the sum of 5.
    _cranes->StartTracking(tile, _timing->GameTime() + 30, 3);
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "is already being tracked"));
    _cranes->AddCranes(2);
    EXPECT_EQ(_cranes->CurrentBuildCount(), 3);
    _cranes->Serialize();
    // A second manager on the same record, which reads what the first has just serialized. It
    // shares the timing, so both see the same clock.
    CraneManager reread(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing, Popups());
    // The 5 cranes of the start and the 2 added.
    EXPECT_EQ(reread.MaxBuildCount(), 7);
    EXPECT_EQ(reread.CurrentBuildCount(), 3);
    // Passes the end of the job, 30 s after its start. From then on the job holds no cranes,
    // although nobody has called FinishTracking.
    Seconds(31);
    EXPECT_EQ(reread.CurrentBuildCount(), 0);  // still tracked, no longer in use
    EXPECT_TRUE(reread.IsTracking(tile));
}

// The heads-up display's crane bar shows free of owned cranes: the free count follows every job
// and never shows below 0; added cranes count once they have arrived flying, at once or tweened.
TEST_F(BuildingLifeTest, CraneBarShowsFreeOfOwnedCranesAndAddedOnesOnArrival) {
    engine::GameObject& hud = engine::GameObject::Create("SafeArea");
    hud.AddComponent<engine::RectTransform>();
    CraneCurrencyBarHUD& bar = CraneCurrencyBarHUD::Create(hud, hud.AddComponent<HUDRegion>());
    bar.Initialize(*_cranes);
    // Asks for the text anew each time, so it reads what the bar shows at that moment.
    const auto shown = [&bar] { return bar.GetComponentInChildren<engine::Text>()->GetText(); };
    auto& first = engine::GameObject::Create("Job").AddComponent<GridTile>();
    first.SetUniqueIdentifier("first");
    auto& second = engine::GameObject::Create("Job").AddComponent<GridTile>();
    second.SetUniqueIdentifier("second");
    // The amount that lands on the bar, the same 2 that AddCranes gives the manager in the steps
    // below.
    const Currency crane = Currency::CraneCurrency(Decimal(2));

    struct Step {
        const char* name;
        std::function<void()> act;
        const char* shown;
    };
    // The steps build on each other. Free is owned less used, never below 0: 5 - 2 = 3, then 2 + 4
    // = 6 used of 5 gives 0. The two added cranes leave the bar at 0/5 until they arrive, then 7 -
    // 6 = 1. The end of the second job frees four, 7 - 2 = 5, and two more make it 9 - 2 = 7. The
    // last step waits half a second for its tween.
    const Step steps[] = {
        {"five owned, none in use", [] {}, "5/5"},
        {"a job holds two", [&] { _cranes->StartTracking(first, _timing->GameTime() + 100, 2); }, "3/5"},
        {"a hired crane takes the use above the owned", [&] { _cranes->StartTracking(second, _timing->GameTime() + 100, 4); }, "0/5"},
        {"two added, still on their way", [&] { _cranes->AddCranes(2); }, "0/5"},
        {"they arrive", [&] { bar.FlyingCurrencyFinishedPlaying(crane, false); }, "1/7"},
        {"a job ends", [&] { _cranes->FinishTracking(second); }, "5/7"},
        {"an animated arrival tweens", [&] { _cranes->AddCranes(2); bar.FlyingCurrencyFinishedPlaying(crane, true); Harness().RunFor(0.5); }, "7/9"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(shown(), step.shown) << step.name;
    }
    engine::Object::Destroy(hud);
    // The bar has to be really gone before the next line raises a change of the count. The crane
    // manager lives on, so a subscription left behind would be called on a destroyed object.
    Harness().Step(1, 0.0f);
    _cranes->FinishTracking(first);  // the bar is gone: nothing hears the event any more
}

// A popup over the display that hides the regions its request names.
class CoveringPopup final : public Popup {
public:
    std::string AnalyticsScreenName() const override { return "covering"; }
};
class CoveringPopupRequest final : public PopupRequest {
public:
    // Bound to CoveringPopup by its type, which is how the view finds the popup to open. The
    // regions to hide are the one thing that differs between uses.
    explicit CoveringPopupRequest(HUDRegionType hidden)
        : PopupRequest(PopupType::Of<CoveringPopup>(), false, true, false, false, hidden) {}
};

// The crane bar is one of the balances: a popup that hides their region (the level-up hides them
// all) hides it until it closes; one that leaves the balances (the usual mask) leaves it standing;
// cranes flying to it keep it in sight under a popup.
TEST_F(BuildingLifeTest, CraneBarHidesAndShowsWithTheBalancesRegion) {
    engine::GameObject& hud = engine::GameObject::Create("SafeArea");
    hud.AddComponent<engine::RectTransform>();
    auto& regions = hud.AddComponent<HUDRegionUpdater>();
    engine::GameObject& balances = engine::GameObject::Create("Balances", hud.GetTransform());
    auto& region = balances.AddComponent<HUDRegion>();
    // The region has to carry the type that the requests' masks name, and the updater has to know
    // the region, or hiding by mask would not reach the bar.
    region.SetHudRegion(HUDRegionType::CurrencyBars);
    regions.AddRegion(region);
    CraneCurrencyBarHUD& bar = CraneCurrencyBarHUD::Create(hud, region);
    bar.Initialize(*_cranes);
    engine::GameObject& canvas = engine::GameObject::Create("PopupCanvas");
    auto& popups = canvas.AddComponent<PopupManagerView>();
    engine::GameObject& popupRoot = engine::GameObject::Create("CoveringPopup", canvas.GetTransform());
    auto& popup = popupRoot.AddComponent<CoveringPopup>();
    popup.SetView(&engine::GameObject::Create("View", popupRoot.GetTransform()));
    // The popup and the region updater are given to the view before Initialize connects it to the
    // popup manager.
    popups.AddPopup(popup);
    popups.SetHudRegionUpdater(&regions);
    popups.Initialize(Popups(), nullptr);
    Harness().Step();

    struct Case {
        const char* name;
        HUDRegionType hidden;
        bool barShows;
    };
    // The usual mask leaves out the currency bars, so the bar stands; the other two contain them.
    // The bar is the same throughout, so each case also needs the one before to have brought it
    // back.
    for (const Case& c : {Case{"the level-up's mask", HUDRegionType::All, false},
                          Case{"the usual mask", PopupRequest::DefaultHiddenHudRegion, true},
                          Case{"the balances alone", HUDRegionType::CurrencyBars, false}}) {
        const auto request = std::make_shared<CoveringPopupRequest>(c.hidden);
        Popups().RequestPopup(request);
        // A frame passes after each request and each closing, so that the view can take it up
        // before the bar is looked at.
        Harness().Step();
        ASSERT_TRUE(Popups().IsShowingPopup()) << c.name;
        EXPECT_EQ(bar.GetGameObject().ActiveSelf(), c.barShows) << c.name;
        Popups().ClosePopup(request, true);
        Harness().Step();
        EXPECT_TRUE(bar.GetGameObject().ActiveSelf()) << c.name << ", closed";
    }

    // Under a popup that hides it, an arriving crane's flight brings it back until its bump ends.
    const auto request = std::make_shared<CoveringPopupRequest>(HUDRegionType::All);
    Popups().RequestPopup(request);
    Harness().Step();
    ASSERT_FALSE(bar.GetGameObject().ActiveSelf());
    // The bar must be back within the call itself; no frame is stepped before the check.
    bar.FlyingCurrencyStartedPlaying();
    EXPECT_TRUE(bar.GetGameObject().ActiveSelf());
    bar.FlyingCurrencyFinishedPlaying(Currency::CraneCurrency(Decimal(1)), true);
    // Half a second is enough for the bump to end. The popup is still open then, so the bar has to
    // hide again, and the closing below is what brings it back for good.
    Harness().RunFor(0.5);
    EXPECT_FALSE(bar.GetGameObject().ActiveSelf());
    Popups().ClosePopup(request, true);
    Harness().Step();
    EXPECT_TRUE(bar.GetGameObject().ActiveSelf());
    engine::Object::Destroy(canvas);
    engine::Object::Destroy(hud);
    Harness().Step(1, 0.0f);
}

// ---- Upgrades

TEST_F(BuildingLifeTest, ATimedUpgradeIsPaidOnceAndRaisesTheLevelOnce) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House());
    // A drawn building: its upgrade stands in a scaffold.
    auto& picture = house.GetGameObject().AddComponent<engine::SpriteRenderer>();
    house.SetGridTileSpriteRenderer(&house.GetGameObject().AddComponent<GridTileSpriteRenderer>(&picture, nullptr));
    const engine::Sprite* back = _sprites.Get("buildings/scaffold_2x2_back");
    const engine::Sprite* front = _sprites.Get("buildings/scaffold_2x2_front");
    ASSERT_NE(back, nullptr);
    // The house is 2 x 2, hence the scaffold pictures of that size. They are given once here;
    // whether they show depends on the upgrade.
    house.SetUpgradeScaffold(back, front);
    Seconds(20);
    house.OnBuildingPressed();
    SetBalance("Cash,1000,Gold,100");
    EXPECT_TRUE(house.CanUpgrade());
    EXPECT_FALSE(house.UpgradeScaffoldShown());
    const int uploads = _uploads;
    house.StartUpgrade();
    // The upload comes with the payment and not with the end of the upgrade, so a game closed in
    // between has already saved what was paid.
    EXPECT_EQ(_uploads, uploads + 1);  // the paid start is uploaded at once
    house.StartUpgrade();  // refused: one runs
    // An instant upgrade would cost 5 gold and raise the level under the running timer. The
    // balance and the level below show that it was refused too.
    house.UpgradeImmediately();
    EXPECT_FALSE(house.CanUpgrade());
    // The first entry of upgradeCash, 100, taken once from 1000 despite three calls.
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(900));
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(100));
    EXPECT_EQ(State().Balance().GetValue("SilverKey"), Decimal(1));  // the start's key reward
    // The upgrade holds one crane, where the construction held two.
    EXPECT_EQ(_cranes->CurrentBuildCount(), 1);
    EXPECT_EQ(_uploads, uploads + 1);
    EXPECT_TRUE(house.UpgradeScaffoldShown());
    ASSERT_NE(house.UpgradeProcess(), nullptr);
    EXPECT_DOUBLE_EQ(house.UpgradeProcess()->Duration(), 60.0);
    // A free speed-up ends the wait; the level rises in the routine's next step, once.
    const_cast<UpspeedableProcess*>(house.UpgradeProcess())->FreeSpeedup();
    Seconds(1);
    EXPECT_EQ(house.CurrentLevel(), 1);
    EXPECT_FALSE(house.UpgradeScaffoldShown());
    EXPECT_EQ(_cranes->CurrentBuildCount(), 0);
    // Twice the 60 s of the original timer. If the timer ran on after the speed-up, the level
    // would rise a second time in here.
    Seconds(120);
    EXPECT_EQ(house.CurrentLevel(), 1);
    EXPECT_EQ(house.Storage().Get<std::int32_t>("level", -1), 1);
    // The finished process has left the record, so a load would not run it again.
    EXPECT_FALSE(house.Storage().Contains(UpgradableBuilding::UpgradeProcessKey));
    // Level 1 lasts the list's last duration (120 s) and level 2 too: the list has only two entries.
    house.StartUpgrade();
    EXPECT_DOUBLE_EQ(house.UpgradeProcess()->Duration(), 120.0);
    Seconds(120);
    house.StartUpgrade();
    // The third upgrade asks for an entry beyond the two durations and gets the last, 120 s. The
    // cash suffices: 900 - 200 - 300 = 400.
    EXPECT_DOUBLE_EQ(house.UpgradeProcess()->Duration(), 120.0);
    Seconds(120);
    EXPECT_EQ(house.CurrentLevel(), 3);
    // Three prices make three upgrades, so level 3 is the top, and the reason given must say so.
    EXPECT_FALSE(house.CanUpgrade());
    ASSERT_NE(house.ReasonWhyCantUpgrade(), nullptr);
    EXPECT_EQ(house.ReasonWhyCantUpgrade()->ToString(), "[KeyString=object_upgraded_to_maximum_level]");
}

TEST_F(BuildingLifeTest, AnActivationRunningCannotBeStartedOrBoughtAgain) {
    KorCommunityBuilding& park = Place<KorCommunityBuilding>(_config.Park());
    Seconds(30);
    park.OnBuildingPressed();
    SetBalance("Cash,1000,Gold,100");
    // For an activatable building the first upgrade is its activation, so it is started with the
    // same call as any other.
    EXPECT_TRUE(park.CanActivate());
    park.StartUpgrade();
    EXPECT_FALSE(park.CanUpgrade());
    park.UpgradeImmediately();
    park.StartUpgrade();
    // One payment of 50, the first entry of the park's prices. The instant purchase, tried while
    // the timer ran, took no gold.
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(950));
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(100));
    Seconds(40);
    EXPECT_EQ(park.CurrentLevel(), 1);
    EXPECT_TRUE(park.Activated());
    // The activation counts as a level inside but not in what the player sees: level 1 is
    // displayed as 0.
    EXPECT_EQ(park.DisplayLevel(), 0);
    park.UpgradeImmediately();  // instant: gold 3, no crane
    EXPECT_EQ(park.CurrentLevel(), 2);
    // The second entry of upgradeInstantGold, 3, taken from 100. The level rises within the call,
    // without a step in between.
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(97));
    EXPECT_EQ(_cranes->CurrentBuildCount(), 0);
}

TEST_F(BuildingLifeTest, ADemolitionDuringAnUpgradeReleasesItsCranesAndKeepsTheLevel) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House());
    Seconds(20);
    house.OnBuildingPressed();
    SetBalance("Cash,1000");
    house.StartUpgrade();
    EXPECT_EQ(_cranes->CurrentBuildCount(), 1);
    house.StartDemolishing();
    // One second lets the upgrade's routine notice the demolition and give back its crane. The
    // demolition takes 10 s, so it can still be cancelled afterwards.
    Seconds(1);
    EXPECT_EQ(_cranes->CurrentBuildCount(), 0);
    EXPECT_FALSE(house.IsUpgrading());
    house.CancelDemolishment();
    Seconds(1);
    EXPECT_EQ(house.State(), BuildingState::Normal);
    // Twice the 60 s the upgrade would have taken, so a timer that had survived would show in the
    // level.
    Seconds(120);
    EXPECT_EQ(house.CurrentLevel(), 0);  // the upgrade does not resume
}

// Without enough cash the more-cash-or-gold popup only lets the player choose an offer; the upgrade
// pays the chosen offer itself, executed again from its query. An offer chosen after the building has
// gone, or once it is being demolished, pays nothing and gives nothing back: the cash bought stays
// exactly as it is. One chosen while the upgrade may still be done is paid once.
TEST_F(BuildingLifeTest, AnUpgradeOfferChosenAfterItsBuildingIsGoneNeitherLosesNorCreatesMoney) {
    // Opens the house, empties the balance and tries the upgrade, which must then ask for more
    // currency and not start. It uses EXPECT because a lambda that returns a value cannot use
    // gtest's fatal ASSERT; the caller checks for null.
    auto offerFor = [this](KorResidentialBuilding& house) {
        Seconds(20);
        house.OnBuildingPressed();
        SetBalance("Cash,0,Gold,0");
        house.StartUpgrade();
        EXPECT_FALSE(house.IsUpgrading());
        std::shared_ptr<MoreCashGoldPopupRequest> more = OpenMoreCashGold();
        EXPECT_NE(more, nullptr);
        if (more != nullptr) {
            EXPECT_TRUE(more->CallerPays());
        }
        // The popup closes, but the shared request lives on, so its callback can still be called
        // after the building has changed.
        Popups().CloseAllPopups(true);
        return more;
    };
    struct Case {
        const char* name;
        bool destroyed, demolishing;
    };
    for (const Case& c : {Case{"gone", true, false}, Case{"being demolished", false, true}, Case{"still there", false, false}}) {
        SCOPED_TRACE(c.name);
        // The record still holds the house of the case before, which would be read back as already
        // open or in demolition.
        Record("house").InternalDictionary()->Clear();  // a new house each time
        KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House());
        const std::shared_ptr<MoreCashGoldPopupRequest> more = offerFor(house);
        ASSERT_NE(more, nullptr);
        const Currencies price = more->PurchasePrice();
        if (c.demolishing) {
            house.StartDemolishing();
            ASSERT_EQ(house.State(), BuildingState::Demolishing);
        }
        if (c.destroyed) {
            engine::Object::Destroy(house.GetGameObject());
            // Lets the object really go, so the callback below meets a building that no longer
            // exists.
            Seconds(1);
        }
        // The player buys what was missing (the store grants it), then the popup answers.
        SetBalance(price);
        // Read after the balance was set, so that the comparison covers the callback alone.
        const Currencies spent = State().CurrenciesSpent();
        const int uploads = _uploads;
        more->PurchaseCallback()(true, price);
        // Nothing may have moved: the balance, the total spent and the uploads stay as they were
        // before the answer.
        if (c.destroyed || c.demolishing) {
            EXPECT_EQ(State().Balance().GetValue("Cash"), price.GetValue("Cash"));
            EXPECT_EQ(State().Balance().GetValue("Gold"), price.GetValue("Gold"));
            EXPECT_EQ(State().CurrenciesSpent(), spent);
            EXPECT_EQ(_uploads, uploads);
        } else {
            EXPECT_TRUE(house.IsUpgrading());
            EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(0));
            // The price is booked as spent once. Together with the balance of 0 this rules out a
            // second payment and a refund.
            EXPECT_EQ(State().CurrenciesSpent(), spent + price);
            EXPECT_EQ(_uploads, uploads + 1);
        }
        // In the first case the reference is already dead, so only a house that still stands is
        // destroyed here.
        if (!c.destroyed) engine::Object::Destroy(house.GetGameObject());
        Seconds(1);
    }
}

// ---- Speed-ups without enough gold

// The popup only lets the player choose how to make up the gold (buying it, here granted into the
// balance as the store does) and pays nothing: the speed-up pays the chosen offer itself, asked
// again, and an answer that comes after the process has ended pays nothing, so the bought gold stays.
TEST_F(BuildingLifeTest, TheOfferChosenInTheNotEnoughPopupFinishesTheSpeedupOrPaysNothing) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House());
    SetBalance("Cash,0,Gold,0");
    house.OnBuildingPressed();
    std::shared_ptr<SpeedupPopupRequest> offer = OpenSpeedup();
    ASSERT_NE(offer, nullptr);
    UpspeedableProcess& process = *offer->Process();
    // False means not sped up: nothing is paid and the popup for the missing gold opens instead.
    EXPECT_FALSE(process.PaidSpeedup());
    std::shared_ptr<MoreCashGoldPopupRequest> more = OpenMoreCashGold();
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->CallerPays());
    const Currencies price = more->PurchasePrice();
    SetBalance(price);
    more->PurchaseCallback()(true, price);
    // The callback has paid and ended the process within the call. The building follows a step
    // later, hence the second that passes before its state is checked.
    EXPECT_TRUE(process.Speedupped());
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(0));
    Seconds(1);
    EXPECT_EQ(house.State(), BuildingState::WaitingForConstructionFinish);

    // The offer has closed itself: its process no longer runs.
    EXPECT_FALSE(offer->IsValid());
    Popups().CloseAllPopups(true);
    // Used for its short construction of one second, which ends while the choice is still open.
    KorResidentialBuilding& second = Place<KorResidentialBuilding>(_config.Hut());
    SetBalance("Cash,0,Gold,0");
    second.OnBuildingPressed();
    ASSERT_NE(OpenSpeedup(), nullptr);
    EXPECT_FALSE(OpenSpeedup()->Process()->PaidSpeedup());
    std::shared_ptr<MoreCashGoldPopupRequest> late = OpenMoreCashGold();
    ASSERT_NE(late, nullptr);
    Seconds(2);  // the hut's second has passed
    const Currencies latePrice = late->PurchasePrice();
    SetBalance(latePrice);
    // Taken after the balance was set and before the late answer, so any payment made by that
    // answer would show.
    const Currencies spent = State().CurrenciesSpent();
    late->PurchaseCallback()(true, latePrice);
    EXPECT_EQ(State().Balance().GetValue("Gold"), latePrice.GetValue("Gold"));
    EXPECT_EQ(State().CurrenciesSpent(), spent);
}

// ---- The speed-up popup

// The popup on its own labels, opened for the requests the popup manager opens.
class SpeedupPopupTest : public BuildingLifeTest {
protected:
    void SetUp() override {
        BuildingLifeTest::SetUp();
        // The expected timer texts are English, so the language is fixed and not left to the
        // default.
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
        engine::GameObject& object = engine::GameObject::Create("SpeedupPopup");
        _popup = &object.AddComponent<SpeedupPopup>();
        auto label = [&object](const char* name) {
            return &engine::GameObject::Create(name, object.GetTransform()).AddComponent<engine::Text>();
        };
        SpeedupPopup::Parts parts;
        parts.Title = label("Title");
        parts.Subtitle = label("Subtitle");
        parts.Body = label("Body");
        parts.SpeedupButtonLabel = label("Price");
        parts.CancelButtonLabel = label("Cancel");
        parts.Timer = label("Timer");
        // A copy of the label pointers for the tests to read from; the labels themselves belong to
        // the popup's object.
        _parts = parts;
        _popup->SetParts(parts);
        _popup->Initialize(nullptr, Popups());
        _popup->Initialize(*_timing, State());
        // Takes the place of the popup view: it opens this popup for speed-up requests and passes
        // over other kinds, such as the one for missing gold.
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) {
            if (std::dynamic_pointer_cast<SpeedupPopupRequest>(request)) _popup->Open(request);
        };
        // Runs for the closing of any request and notes it, so a test can compare when the closing
        // came. The popup is closed only if it is still open.
        Popups().PopupClosedEvent += [this](const PopupRequestPtr&, bool) {
            _order.push_back("closed");
            if (_popup->IsOpen()) _popup->Close(true);
        };
    }
    SpeedupPopup* _popup = nullptr;
    SpeedupPopup::Parts _parts;
    // What happened, in order; a test may add entries of its own after the fixture's.
    std::vector<std::string> _order;
};

TEST_F(SpeedupPopupTest, TheOfferCountsDownAndClosesWhenItsProcessEnds) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House());
    house.OnBuildingPressed();
    ASSERT_TRUE(_popup->IsOpen());
    EXPECT_EQ(_popup->AnalyticsScreenName(), "speedup_building_construction");
    EXPECT_EQ(_parts.Timer->GetText(), " 20s");
    const std::string price = _parts.SpeedupButtonLabel->GetText();
    EXPECT_FALSE(price.empty());
    // The price appears twice, on the button and in the text, and the two must agree.
    EXPECT_NE(_parts.Body->GetText().find(price), std::string::npos);
    Seconds(5);
    EXPECT_EQ(_parts.Timer->GetText(), " 15s");
    Seconds(15);
    // 5 and 15 s make up the 20 s of the construction. The offer must go by itself, with one
    // closing and no click.
    EXPECT_FALSE(_popup->IsOpen());  // within one game second of the end
    EXPECT_EQ(_order, std::vector<std::string>{"closed"});
    // An ended process is not offered at all.
    house.OnBuildingPressed();
    EXPECT_FALSE(_popup->IsOpen());
}

TEST_F(SpeedupPopupTest, StoppingADemolitionClosesTheOfferFirst) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House());
    Seconds(20);
    house.OnBuildingPressed();
    house.StartDemolishing();
    // One of the 10 s of the demolition has passed, so there is still something to stop.
    Seconds(1);
    house.OnBuildingPressed();
    ASSERT_TRUE(_popup->IsOpen());
    const UpspeedableProcess* process = house.DemolishProcess();
    // Added after the fixture's handler, so it notes its entry second. At that moment it asks the
    // process whether it has been cancelled.
    Popups().PopupClosedEvent += [&](const PopupRequestPtr&, bool) {
        _order.push_back(process->Cancelled() ? "cancelled before closing" : "not cancelled yet");
    };
    _popup->OnCancelClicked();
    EXPECT_TRUE(process->Cancelled());
    // One closing, and the process still uncancelled during it: the popup closes first and cancels
    // afterwards. In the reverse order the offer could also close itself because its process had
    // ended.
    EXPECT_EQ(_order, (std::vector<std::string>{"closed", "not cancelled yet"}));
    // The cancelled process turns the house back to normal in the building's next step, not within
    // the click.
    Seconds(1);
    EXPECT_EQ(house.State(), BuildingState::Normal);
}

TEST_F(SpeedupPopupTest, WithoutEnoughGoldTheOfferStaysAndKeepsCounting) {
    Place<KorResidentialBuilding>(_config.House()).OnBuildingPressed();
    SetBalance("Cash,0,Gold,0");
    // Without gold the click leads to the popup for missing gold. The offer stays open beneath it
    // and the timer is not stopped, so 20 s less 3 s leaves 17 s.
    _popup->OnSpeedupClicked();
    EXPECT_TRUE(_popup->IsOpen());
    Seconds(3);
    EXPECT_EQ(_parts.Timer->GetText(), " 17s");
}

// ---- Save round trip of every kind

struct RoundTripCase {
    const char* name;
    // False saves the building in its construction, true in its first upgrade.
    bool upgrading;
};

class BuildingRoundTripTest : public BuildingLifeTest, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    // Starts the building's construction (and with `upgrading`, finishes it and starts an upgrade),
    // restarts the application after 10 s and 5 s closed, and checks the timer goes on where it was.
    template <class T>
    void RoundTrip(const BuildingProperties& properties, double duration) {
        const bool upgrading = GetParam().upgrading;
        T* building = &Place<T>(properties);
        // Values that are not the defaults, so that a key lost in the save text shows up after the
        // restart.
        building->SetMirrored(true);
        building->SetWasBuiltWithCash(true);
        const std::string identifier = building->UniqueIdentifier();
        if (upgrading) {
            Seconds(properties.ConstructionDurationSeconds());
            building->OnBuildingPressed();
            SetBalance("Cash,100000,Gold,100");
            building->StartUpgrade();
            ASSERT_TRUE(building->IsUpgrading()) << properties.BaseKey();
            // The upgrade's own duration replaces the one passed in: 60 s for the house, 600 s for
            // the shop, 40 s for the park.
            duration = building->UpgradeProcess()->Duration();
        }
        building->SetHappiness(7);
        Seconds(10);
        // 10 s played and 5 s closed: the closed time counts too, so 15 s of the duration are gone
        // below.
        building = &RestartWith<T>(*building, properties, 5);
        EXPECT_EQ(building->UniqueIdentifier(), identifier);
        EXPECT_TRUE(building->Mirrored());
        EXPECT_TRUE(building->WasBuiltWithCash());
        EXPECT_EQ(building->Happiness(), 7);
        // The crane manager is a new one as well. It must know the job from its own record and
        // match it by the saved identifier.
        EXPECT_TRUE(_cranes->IsTracking(*building));
        const UpspeedableProcess* process = upgrading ? building->UpgradeProcess() : building->ConstructionProcess();
        ASSERT_NE(process, nullptr) << properties.BaseKey();
        EXPECT_NEAR(process->TimeLeft(), duration - 15, 0.01) << properties.BaseKey();
        // Stops one second before the end. A house under construction has 20 - 15 = 5 s left, and
        // 4 s pass here.
        Seconds(duration - 16);
        EXPECT_EQ(building->CurrentLevel(), 0);
        // Two seconds pass the end by one, which leaves the routine a step to act on it.
        Seconds(2);
        if (upgrading) {
            EXPECT_EQ(building->CurrentLevel(), 1) << properties.BaseKey();
            EXPECT_EQ(building->State(), BuildingState::Normal);
        } else {
            EXPECT_EQ(building->State(), BuildingState::WaitingForConstructionFinish) << properties.BaseKey();
        }
        EXPECT_FALSE(_cranes->IsTracking(*building));
    }
};

// The kinds follow each other in one test, each with a record of its own name. Every restart
// starts from the clock where the one before left it.
TEST_P(BuildingRoundTripTest, EveryKindGoesOnAfterARestart) {
    RoundTrip<KorResidentialBuilding>(_config.House(), 20 + 0);
    RoundTrip<KorCommercialBuilding>(_config.Shop(), 120);
    RoundTrip<KorCommunityBuilding>(_config.Park(), 30);
    if (!GetParam().upgrading) RoundTrip<KorDecoration>(_config.Statue(), 40);  // a statue has no levels
}

// A shop converting 1000 cash into 5 gold in 300 s is saved 10 s in and started again after
// `closedSeconds`: the conversion goes on from where it was (neither lost nor paid again) and bars an
// upgrade; once it ends, while closed or after, its gold waits to be tapped out one by one.
struct ConversionRestartCase {
    const char* name;
    // How long the game stays closed; together with the 10 s played before, this decides whether
    // the conversion is still running after the restart.
    int closedSeconds;
};

class ConversionRestartTest : public BuildingLifeTest, public ::testing::WithParamInterface<ConversionRestartCase> {};

TEST_P(ConversionRestartTest, ConversionGoesOnAfterARestart) {
    const int closed = GetParam().closedSeconds;
    auto* shop = &Place<KorCommercialBuilding>(_config.Shop());
    Seconds(_config.Shop().ConstructionDurationSeconds());
    shop->OnBuildingPressed();
    ASSERT_EQ(shop->State(), BuildingState::Normal);
    // Exactly the cost of the conversion, so after it has started the cash reads 0 until something
    // is paid back.
    SetBalance("Cash,1000,Gold,0");
    shop->StartCurrencyConversion(_config.ToGold());
    ASSERT_NE(shop->CurrencyConversionProcess(), nullptr);
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("0"));
    Seconds(10);

    shop = &RestartWith<KorCommercialBuilding>(*shop, _config.Shop(), closed);
    // Read directly after the restart: loading a running conversion must not pay back its cost.
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("0"));
    EXPECT_TRUE(shop->IsProfitRoutineRunning());
    // 285 s when closed for 5 s, and -710 s when closed for 1000 s. In the second case the
    // conversion ended long ago, and the checks of a running one are skipped.
    const double left = 300 - 10 - closed;
    if (left > 0) {
        ASSERT_NE(shop->CurrencyConversionProcess(), nullptr);
        EXPECT_NEAR(shop->CurrencyConversionProcess()->TimeLeft(), left, 0.01);
        EXPECT_EQ(shop->CurrencyConversionProcess()->ToCurrencies().ToString(),
                  Currencies::Parse("Gold,5").ToString());
        // The shop runs either its profit or a conversion, not both at once.
        EXPECT_EQ(shop->ProfitProcess(), nullptr);
        EXPECT_FALSE(shop->CanUpgrade());
        // Up to one second before the end, where the conversion must still be there. The two
        // seconds after it then cross the end.
        Seconds(left - 1);
        EXPECT_NE(shop->CurrencyConversionProcess(), nullptr);
    }
    Seconds(2);
    EXPECT_EQ(shop->CurrencyConversionProcess(), nullptr);
    ASSERT_NE(shop->CurrentProfitCollectBehaviour(), nullptr);
    // The 5 gold come out one for each tap, so the balance follows the number of taps. After the
    // last one there is nothing left to collect.
    for (int tap = 1; tap <= 5; ++tap) {
        shop->OnBuildingPressed();
        EXPECT_EQ(State().Balance().GetValue("Gold"), D(std::to_string(tap).c_str())) << "tap " << tap;
    }
    EXPECT_EQ(shop->CurrentProfitCollectBehaviour(), nullptr);
    EXPECT_TRUE(shop->CanUpgrade());
}

INSTANTIATE_TEST_SUITE_P(Cases, ConversionRestartTest,
                         ::testing::Values(ConversionRestartCase{"ClosedMidConversion", 5},
                                           ConversionRestartCase{"ClosedPastItsEnd", 1000}),
                         [](const ::testing::TestParamInfo<ConversionRestartCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Cases, BuildingRoundTripTest,
                         ::testing::Values(RoundTripCase{"MidConstruction", false}, RoundTripCase{"MidUpgrade", true}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(BuildingLifeTest, PeopleAndTheStoredRoadFlagAreSavedAndOldRecordsStillLoad) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House());
    Seconds(20);
    house.OnBuildingPressed();
    // Set by hand, so the values read back can only come from the record.
    house.SetPeople(3);
    house.SetMaxPeople(4);
    house.Serialize();
    KorResidentialBuilding& reread = Reload<KorResidentialBuilding>(house, _config.House());
    EXPECT_EQ(reread.People(), 3);
    EXPECT_EQ(reread.MaxPeople(), 4);
    EXPECT_EQ(reread.State(), BuildingState::Normal);
    // The road flag saved is the last road check's, not the derived answer of a building that needs
    // no road.
    EXPECT_TRUE(reread.HasRoad());
    // The house needs no road, so HasRoad answers true while the stored flag is false. True is
    // passed as the default, so a missing key would fail the check as well.
    EXPECT_FALSE(reread.Storage().Get<bool>(Building::HasRoadKey, true));
    // A record from before these keys: only a state.
    StorageDictionary old;
    old.Set("State", static_cast<std::int32_t>(BuildingState::Normal));
    // Keys that are absent must fall back to the values of a new building without failing. The
    // identifier is the exception: an empty one would not tell buildings apart, so one is made up.
    KorResidentialBuilding& fromOld = Make<KorResidentialBuilding>(_config.House(), old);
    EXPECT_EQ(fromOld.CurrentLevel(), 0);
    EXPECT_EQ(fromOld.People(), 0);
    EXPECT_FALSE(fromOld.WasBuiltWithCash());
    EXPECT_FALSE(fromOld.UniqueIdentifier().empty());
    // The identifier it was given is the one its next save writes.
    fromOld.Serialize();
    EXPECT_EQ(fromOld.Storage().Get<std::string>(GridTile::UniqueIdentifierKey, ""), fromOld.UniqueIdentifier());
}

// ---- Roads

TEST_F(BuildingLifeTest, AHouseFindsTheRoadAlongItsSideAndSavesWhatItFound) {
    engine::GameObject& island = engine::GameObject::Create("Island");
    auto& grid = island.AddComponent<IsometricGrid>();
    grid.Initialize(IslandSetup(IslandId::Island01, 0, GridSize(8, 8),
                                std::vector<SurfaceType>(64, SurfaceType::Grass), {}));
    // Built by hand and not through Make, because this house needs the grid and a place on it. It
    // still goes on the list, so that TearDown ends it before the managers.
    auto& house = engine::GameObject::Create("roadHouse").AddComponent<KorResidentialBuilding>();
    _buildings.emplace_back(house.GetGameObject());
    house.Initialize(Record("roadHouse"), &grid, Context(), &_config.RoadHouse(), GridIndex(3, 3));
    ASSERT_TRUE(grid.AddTileAt(house, GridIndex(3, 3), false));
    house.SetStatus(GridTile::GridTileStatus::Preview);
    house.SetStatus(GridTile::GridTileStatus::Created);
    // The configuration does not mention checkForRoad for this house, so this confirms that the
    // default is to need a road.
    ASSERT_TRUE(_config.RoadHouse().CheckForRoad());
    EXPECT_FALSE(house.HasRoad());
    // A road on a corner of the footprint's outside does not count; one along a side does.
    const struct {
        GridIndex at;
        bool touches;
    } roads[] = {{GridIndex(4, 4), false}, {GridIndex(4, 3), true}};
    for (const auto& r : roads) {
        auto& road = engine::GameObject::Create("road").AddComponent<Road>(RoadType::Road);
        road.Initialize(StorageDictionary(), &grid, Context(), nullptr, r.at);
        ASSERT_TRUE(grid.AddTileAt(road, r.at, false));
        // The house is told by hand that its surroundings changed and looks along its sides again.
        house.OnAdjacentRoadsChanged(&road);
        EXPECT_EQ(house.HasRoad(), r.touches) << r.at.ToString();
        // The default is the opposite of what is expected, so a flag that was never written fails
        // too.
        EXPECT_EQ(house.Storage().Get<bool>(Building::HasRoadKey, !r.touches), r.touches);
    }
}

// ---- The construction site

TEST_F(BuildingLifeTest, ScaffoldingMaths) {
    // The build-up takes half the construction but no more than 60 s: 20 s gives 10, while 3600 s
    // would give 1800 and is held at 60. A duration of zero gives zero.
    const struct {
        double duration, build;
    } builds[] = {{20, 10}, {3600, 60}, {1, 0.5}, {0, 0}};
    for (const auto& b : builds) EXPECT_DOUBLE_EQ(ConstructionYard::BuildDuration(b.duration), b.build) << b.duration;
    const struct {
        float height;
        std::int32_t layers;
    } heights[] = {{250, 2}, {30, 1}, {500, 3}, {100, 1}, {0, 1}};
    // At least one layer, even for a height of 0.
    for (const auto& h : heights) EXPECT_EQ(ConstructionYard::ScaffoldingLayersFor(h.height), h.layers) << h.height;
    // The result fits an isometric grid: x is (2 - 1) * 50 = 50 and y is (2 + 1) * 25 = 75, while
    // the depth is passed through unchanged.
    const engine::Vector3 p = ConstructionYard::GetLocalPosition(2, 1, -3);
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.y, 75);
    EXPECT_FLOAT_EQ(p.z, -3);
}

TEST_F(BuildingLifeTest, TheSiteRisesShowsTheShellAndComesDownWithTheTimer) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House(), true);
    ConstructionYard* yard = house.GetConstructionYard();
    ASSERT_NE(yard, nullptr);
    // The site destroys itself with the construction, so the end of the test asks this handle and
    // not `yard`.
    const engine::Handle<engine::GameObject> yardObject(yard->GetGameObject());
    EXPECT_EQ(yard->ScaffoldingLayers(), 1);
    EXPECT_EQ(yard->FloorTileCount(), 4u);         // 2 x 2
    ASSERT_EQ(yard->Scaffoldings().size(), 1u);
    EXPECT_EQ(yard->Scaffoldings()[0].size(), 8u);  // two per side, corners twice
    // Three steps for each of the eight scaffoldings: one to appear and two to rise. Spread over
    // 9.5 s, a step takes about 0.4 s.
    EXPECT_EQ(yard->BuildUpSteps().size(), 24u);
    auto active = [&] {
        int count = 0;
        for (ConstructionScaffolding* s : yard->Scaffoldings()[0]) count += s->GetGameObject().ActiveSelf() ? 1 : 0;
        return count;
    };
    // D = 10: the scaffolding rises over 9.5 s (its last step then waits one step more), the shell
    // shows with the bang, and the scaffolding comes down from 10 s to 20 s.
    Seconds(4.7, 0.1f);
    EXPECT_FALSE(yard->ShellShown());
    // After 4.7 s nearly twelve steps' time has passed: eight have made all the scaffoldings
    // appear, and the next ones have begun to raise them, starting with the first.
    EXPECT_EQ(active(), 8);
    EXPECT_EQ(yard->Scaffoldings()[0][0]->Stage(), 1);
    Seconds(4.7, 0.1f);  // 9.4 s
    EXPECT_EQ(yard->Scaffoldings()[0][7]->Stage(), 1);
    Seconds(0.2, 0.1f);  // 9.6 s
    EXPECT_EQ(yard->Scaffoldings()[0][7]->Stage(), 2);
    Seconds(0.4, 0.1f);  // 10 s
    EXPECT_TRUE(yard->ShellShown());
    // The shell takes the place of the floor tiles, so the two are not shown together.
    EXPECT_FALSE(yard->FloorShown());
    Seconds(5.1, 0.1f);  // 15.1 s: all one stage down, the first half two stages down
    EXPECT_EQ(active(), 8);
    EXPECT_EQ(yard->Scaffoldings()[0][0]->Stage(), 0);
    EXPECT_EQ(yard->Scaffoldings()[0][7]->Stage(), 1);
    // The way down also has 24 steps, over 10 s. After 9.5 s about 22 are done: eight to each
    // lower stage, then six scaffoldings gone, which leaves two.
    Seconds(4.4, 0.1f);  // 19.5 s: most are gone
    EXPECT_LT(active(), 4);
    EXPECT_EQ(house.ConstructionProgressOverlay(), nullptr);  // no overlay layer in this test
    Seconds(0.6, 0.1f);
    // 20.1 s in all: the site is gone and the banner waits.
    EXPECT_FALSE(yardObject);
    EXPECT_EQ(house.State(), BuildingState::WaitingForConstructionFinish);
}

// The smoke rises while the site stands; the bang goes off once, when the shell comes into view,
// and not again when the site is shown anew after that moment (an island loaded mid-construction).
TEST_F(BuildingLifeTest, TheSiteSmokesAndBangsOnceWhenItsShellShows) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House(), true);
    ConstructionYard* yard = house.GetConstructionYard();
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(yard->SmokeParticles(), nullptr);
    ASSERT_NE(yard->BangParticles(), nullptr);
    // Small steps throughout, since the moments checked here lie less than a second apart.
    Seconds(2, 0.1f);
    EXPECT_TRUE(yard->SmokeParticles()->IsPlaying());
    EXPECT_GT(yard->SmokeParticles()->ParticleCount(), 0);
    // The site was given a shell time of 10 s, half of the house's 20 s, so at 9.3 s the bang has
    // not begun.
    Seconds(7.3, 0.1f);  // 9.3 s: the shell is not up yet
    EXPECT_FALSE(yard->BangParticles()->IsRunning());
    Seconds(0.9, 0.1f);  // 10.2 s
    EXPECT_TRUE(yard->ShellShown());
    EXPECT_GT(yard->BangParticles()->ParticleCount(), 0);
    Seconds(3, 0.1f);  // 13.2 s: the burst is over and does not come back
    EXPECT_FALSE(yard->BangParticles()->IsRunning());
    EXPECT_TRUE(yard->SmokeParticles()->IsPlaying());

    // Closed for no time at all, so the site is loaded at 13.2 s, after its shell appeared and
    // before the construction ends. The shell must stand at once and the smoke go on, without
    // another bang.
    KorResidentialBuilding& again = RestartWith<KorResidentialBuilding>(house, _config.House(), 0, true);
    ConstructionYard* reloaded = again.GetConstructionYard();
    ASSERT_NE(reloaded, nullptr);
    Seconds(1, 0.1f);
    EXPECT_TRUE(reloaded->ShellShown());
    EXPECT_TRUE(reloaded->SmokeParticles()->IsPlaying());
    EXPECT_FALSE(reloaded->BangParticles()->IsRunning());
}

TEST_F(BuildingLifeTest, ASiteOfOneSecondAppliesItsRisingAtOnce) {
    KorResidentialBuilding& hut = Place<KorResidentialBuilding>(_config.Hut(), true);
    ConstructionYard* yard = hut.GetConstructionYard();
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->Scaffoldings()[0].size(), 4u);  // 1 x 1: one per side
    EXPECT_EQ(yard->FloorTileCount(), 1u);
    Seconds(0.1, 0.1f);
    EXPECT_TRUE(yard->ShellShown());  // D - 0.5 = 0: every rising step at once, no 0/0
    // The rise has no time to spread over, so a single frame has to bring every scaffolding to its
    // highest stage.
    for (ConstructionScaffolding* s : yard->Scaffoldings()[0]) EXPECT_EQ(s->Stage(), 2);
    Seconds(1.0, 0.1f);
    EXPECT_EQ(hut.State(), BuildingState::WaitingForConstructionFinish);
    EXPECT_EQ(hut.GetConstructionYard(), nullptr);
}

// A construction of one second has its shell due at once (half of it, less the half second the
// scaffolding takes, is nothing): a site shown a frame or two after that moment (the game reopened
// just then) still bangs once, while one shown well after it does not.
TEST_F(BuildingLifeTest, AOneSecondSiteShownAFrameLateStillBangs) {
    struct Case {
        double closedSeconds;
        bool bangs;
    };
    // The shell of the hut is due at 0 s, so the time closed is also how late the site is shown.
    // Even the longest case, 0.6 s and the frames after it, stays within the one second of
    // construction, so the site still exists.
    for (const Case& c : {Case{0.1, true}, Case{0.2, true}, Case{0.6, false}}) {
        SCOPED_TRACE(c.closedSeconds);
        Record("hut").InternalDictionary()->Clear();
        // Saved directly after placing, with no frame in between, so the construction has used up
        // none of its second.
        const std::string saved = SaveAndDestroy(Place<KorResidentialBuilding>(_config.Hut(), true));
        EndBuildings();
        _cranes->Serialize();
        _cranes.reset();
        _timing.reset();
        // The steps of RestartWith written out, because that method takes whole seconds and would
        // cut 0.1 s down to 0.
        _elapsed += c.closedSeconds;
        StartGameAt(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc) + TimeSpan::FromSeconds(_elapsed));
        Build();
        KorResidentialBuilding& reopened =
            Make<KorResidentialBuilding>(_config.Hut(), StorageController::StringToStorage(saved), true);
        ConstructionYard* yard = reopened.GetConstructionYard();
        ASSERT_NE(yard, nullptr);
        // Two short frames: enough for the site to show its shell and start the burst, and too
        // short to carry a case past its moment.
        Seconds(0.1, 0.05f);
        EXPECT_TRUE(yard->ShellShown());
        EXPECT_EQ(yard->BangParticles()->IsRunning(), c.bangs);
        // Ends the reopened hut before the next case clears the record it writes to.
        EndBuildings();
    }
}

TEST_F(BuildingLifeTest, AnOverriddenConstructionDrivesTheSiteByItsOwnDuration) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House(), true);
    // Changed after the construction has started and the site exists, so the running site has to
    // take over the new duration.
    house.OverrideConstructionDuration(2);
    ConstructionYard* yard = house.GetConstructionYard();
    ASSERT_NE(yard, nullptr);
    Seconds(0.8, 0.1f);  // D = 1: the shell shows after about half a second, not after ten
    EXPECT_TRUE(yard->ShellShown());
    // 2.3 s in all, past the overridden 2 s and far short of the 20 s in the house's properties.
    Seconds(1.5, 0.1f);
    EXPECT_EQ(house.State(), BuildingState::WaitingForConstructionFinish);
}

}  // namespace
}  // namespace kor::testing
