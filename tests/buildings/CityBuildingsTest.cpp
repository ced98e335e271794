// Happiness, people and landmark boosts of the city's buildings on a grass grid: what each building
// gives its island follows its level, its road and the landmarks in range.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "buildings/particles/BuildingParticles.h"
#include "engine/particles/ParticleSystem.h"
#include "buildings/BuildingLevelValues.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "buildings/speedup/SpeedupPopupRequest.h"
#include "CityTestSupport.h"
#include "engine/platform/Random.h"
#include "engine/events/PointerInput.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "islands/input/DynamicDragThresholdEventSystem.h"
#include "islands/input/IslandInput.h"
#include "islands/input/IslandRaycaster.h"
#include "islands/input/MultiTouchInputModule.h"
#include "islands/input/TilePicking.h"
#include "engine/ui/Text.h"
#include "presentation/PlingAssetCollection.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/hud/Pling.h"
#include "presentation/hud/SpriteRendererPlingManager.h"
#include "localization/LocalizedText.h"

namespace kor::testing {
namespace {

// ---- Boosted values in single precision

TEST(BoostedValueTest, CeilingOfTheBoostInSinglePrecision) {
    struct Case {
        std::int32_t value, percent, expected;
    };
    for (const Case& c : std::vector<Case>{{5, 30, 7}, {10, 25, 13}, {1, 1, 2}, {4, 100, 8}, {7, 0, 7}, {0, 50, 0},
                                           {3, 10, 4}, {20, 15, 23}}) {
        EXPECT_EQ(BoostedValue(c.value, c.percent), c.expected) << c.value << " at " << c.percent << " %";
    }
}

TEST(EntryForLevelTest, ShortListsGiveTheirLastEntry) {
    const std::vector<std::int32_t> list{3, 5};
    EXPECT_EQ(EntryForLevel(list, 1, "jobs", "shop"), 5);
    EXPECT_EQ(EntryForLevel(list, 4, "jobs", "shop"), 5);
    EXPECT_EQ(EntryForLevel(list, -1, "jobs", "shop"), 3);
    EXPECT_EQ(EntryForLevel(std::vector<std::int32_t>{}, 0, "jobs", "shop"), 0);
    EXPECT_EQ(ExtraForNextLevel(list, 0), 2);
    EXPECT_EQ(ExtraForNextLevel(list, 1), 0);
    EXPECT_EQ(ExtraForNextLevel(list, -1), 0);
}

// ---- Happiness

TEST_F(CityTest, HappinessFollowsRoadBoostAndLevel) {
    KorCommunityBuilding& park = Place<KorCommunityBuilding>(_config.Park, {3, 3}, false);
    park.OnConstructionFinished();
    EXPECT_EQ(park.Happiness(), 0);  // no road
    EXPECT_EQ(park.UnboostedHappiness(), 0);
    EXPECT_EQ(_island->Happiness(), 0);

    park.SetHasRoad(true);
    EXPECT_EQ(park.Happiness(), 5);
    EXPECT_EQ(_island->Happiness(), 5);
    EXPECT_EQ(State().GlobalHappiness(), 5);
    EXPECT_EQ(park.ExtraHappinessNextLevel(), 3);

    park.AddBoostPercentage(30);  // 5 + ceil(1.5)
    EXPECT_EQ(park.Happiness(), 7);
    EXPECT_EQ(park.Storage().Get<std::int32_t>("happiness", -1), 7);
    park.AddBoostPercentage(70);  // 100 % doubles
    EXPECT_EQ(park.Happiness(), 10);

    park.SetCurrentLevel(1);
    park.OnUpgradeCompleted(0.0);
    EXPECT_EQ(park.Happiness(), 16);
    EXPECT_EQ(park.ExtraHappinessNextLevel(), 0);

    park.OnDemolishStarted();
    EXPECT_EQ(park.Happiness(), 0);
    EXPECT_EQ(_island->Happiness(), 0);
    park.OnDemolishCancelled();
    EXPECT_EQ(_island->Happiness(), 16);

    // A level outside the table changes nothing.
    park.SetCurrentLevel(7);
    park.SetHappiness();
    EXPECT_EQ(park.Happiness(), 16);
}

TEST_F(CityTest, SavedStateOfHappinessAndCashIsReadBack) {
    KorDecoration& flowers = Place<KorDecoration>(_config.Flowers, {2, 2});
    flowers.SetWasBuiltWithCash(true);
    flowers.OnConstructionFinished();
    flowers.AddBoostPercentage(1);  // 1 + ceil(0.01)
    ASSERT_EQ(flowers.Happiness(), 2);
    const StorageDictionary saved = flowers.Storage();

    auto& again = engine::GameObject::Create("Again").AddComponent<KorDecoration>();
    again.Initialize(saved, nullptr, Context(), &_config.Flowers, std::nullopt);
    EXPECT_EQ(again.Happiness(), 2);
    EXPECT_TRUE(again.WasBuiltWithCash());
    EXPECT_EQ(again.TotalBoostedPercentage(), 1);
    engine::Object::Destroy(again.GetGameObject());
}

TEST_F(CityTest, UpgradesCountOnceInTheStatisticsButActivationsDoNot) {
    Stats().SetIslandId(IslandId::Island01);
    Stats().IslandStatsData().Set("Island01", StorageDictionary());  // the island as its first load leaves it
    State().EarnCurrencies(Currencies::Parse("Cash,100"), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
    KorCommunityBuilding& mansion = Place<KorCommunityBuilding>(_config.Mansion, {2, 2});
    // Each timed upgrade (no duration configured) completes on the routine's next step.
    for (std::int32_t level = 1; level <= 10; ++level) {
        mansion.StartUpgrade();
        Seconds(1);
        ASSERT_EQ(mansion.CurrentLevel(), level);
    }
    EXPECT_EQ(Stats().NumberOfUpgrades(), 10);
    EXPECT_EQ(Stats().NumberOfLevel10Upgrades(), 1);
    EXPECT_EQ(Stats().TotalNumberOfMaxLevelBuildings(), 1);
    // One save when an upgrade starts (paid) and one when it completes (the new level).
    EXPECT_EQ(_uploads, 20);

    // The activation of a one-level building is neither an upgrade nor a building at its maximum.
    KorCommunityBuilding& gazebo = Place<KorCommunityBuilding>(_config.Gazebo, {4, 2});
    ASSERT_EQ(gazebo.CurrentLevel(), 0);
    gazebo.StartUpgrade();
    Seconds(1);
    EXPECT_EQ(gazebo.CurrentLevel(), 1);
    EXPECT_EQ(Stats().NumberOfUpgrades(), 10);
    EXPECT_EQ(Stats().TotalNumberOfMaxLevelBuildings(), 1);
    EXPECT_EQ(gazebo.Happiness(), 2);
}

// ---- Plings over the buildings

// Each pling made shows the kind of its template in its object's name.
class CityPlingsTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        _objects.emplace_back(&cameraObject);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(360);
        engine::GameObject& canvas = engine::GameObject::Create("OverlayCanvas");
        _objects.emplace_back(&canvas);
        _overlays = &canvas.AddComponent<OverlayManager>();
        _overlays->SetWorldCamera(&camera);
        std::vector<std::optional<PlingAssetCollection::Plings>> entries;
        const std::pair<PlingType, const char*> kinds[] = {
            {PlingType::Cash, "Cash"}, {PlingType::Xp, "XP"}, {PlingType::Worker, "Worker"}, {PlingType::Citizen, "Citizen"}};
        for (const auto& [type, kind] : kinds) {
            entries.emplace_back(PlingAssetCollection::Plings(type, [kind](engine::GameObject& object) -> Pling& {
                object.SetName(kind);
                engine::GameObject& label = engine::GameObject::Create("Value", object.GetTransform());
                label.AddComponent<engine::Text>();
                auto& pling = object.AddComponent<Pling>();
                pling.SetParts(&label.AddComponent<LocalizedText>(), nullptr, nullptr, nullptr);
                return pling;
            }));
        }
        engine::GameObject& plings = engine::GameObject::Create("Plings");
        _objects.emplace_back(&plings);
        plings.AddComponent<PlingAssetCollection>(std::move(entries));
        _prepare = [](Building& building) {
            auto& manager = building.GetGameObject().AddComponent<SpriteRendererPlingManager>();
            building.SetPlingManager(&manager);
        };
    }
    // The plings shown since the last call, as "kind text", in any order.
    std::multiset<std::string> TakePlings() {
        std::multiset<std::string> shown;
        for (Pling* pling : engine::Object::FindObjectsOfType<Pling>()) {
            shown.insert(pling->GetGameObject().Name() + " " + pling->GetComponentInChildren<engine::Text>()->GetText());
            engine::Object::Destroy(pling->GetGameObject());
        }
        Harness().Step(1, 0.0f);
        return shown;
    }
};

// ---- Residential buildings

TEST_F(CityPlingsTest, CapacityFollowsLevelAndBoostAndCutsThePeople) {
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House, {5, 5});
    house.OnConstructionFinished();
    EXPECT_EQ(house.MaxPeople(), 10);
    EXPECT_EQ(_island->Housing(), 10);
    house.AddBoostPercentage(25);  // 10 + ceil(2.5)
    EXPECT_EQ(house.MaxPeople(), 13);
    EXPECT_EQ(house.Storage().Get<std::int32_t>("maxPeople", -1), 13);

    TakePlings();
    house.SetPeople(13);
    EXPECT_EQ(TakePlings(), (std::multiset<std::string>{"Citizen +13"}));
    house.AddBoostPercentage(-25);  // the capacity drops below the people: one cut, one pling
    EXPECT_EQ(house.People(), 10);
    EXPECT_EQ(_island->Population(), 10);
    EXPECT_EQ(TakePlings(), (std::multiset<std::string>{"Citizen -3"}));

    house.SetCurrentLevel(1);
    house.OnUpgradeCompleted(0.0);
    EXPECT_EQ(house.MaxPeople(), 20);
    EXPECT_EQ(house.UnboostedMaxPeople(), 20);
    EXPECT_EQ(house.ExtraPeopleNextLevel(), 0);

    house.OnDemolishStarted();
    EXPECT_EQ(house.People(), 0);
    EXPECT_EQ(house.MaxPeople(), 0);
    EXPECT_EQ(_island->Housing(), 0);
    EXPECT_FALSE(house.IsResidentialBehaviorRunning());
}

struct PeopleCase {
    const char* name;
    bool hasRoad;
    std::int32_t happiness;   // beside the house's own 0
    std::int32_t population;  // of the island before the house's people
    std::int32_t startPeople;
    std::int32_t step;  // expected change of one step
};

class PeopleStepTest : public CityTest, public ::testing::WithParamInterface<PeopleCase> {};

TEST_P(PeopleStepTest, OnePersonAStepTowardsTheHappiness) {
    const PeopleCase& c = GetParam();
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House, {5, 5}, c.hasRoad);
    house.StopResidentialBehavior();
    house.SetMaxPeople();
    house.SetPeople(c.startPeople);
    _island->AddPopulation(c.population - c.startPeople);
    _island->AddHappiness(c.happiness);
    EXPECT_EQ(house.UpdatePeople(), c.step != 0);
    EXPECT_EQ(house.People(), c.startPeople + c.step);
    // Only a change is written.
    EXPECT_EQ(house.Storage().Get<std::int32_t>("people", -1), c.step != 0 ? c.startPeople + c.step : -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeopleStepTest,
                         ::testing::Values(PeopleCase{"EqualStays", true, 40, 40, 5, 0},
                                           PeopleCase{"MoreHappinessMovesIn", true, 41, 40, 5, 1},
                                           PeopleCase{"LessHappinessMovesOut", true, 39, 40, 5, -1},
                                           PeopleCase{"FullStays", true, 50, 40, 10, 0},
                                           PeopleCase{"NoRoadMovesOut", false, 50, 40, 5, -1},
                                           PeopleCase{"EmptyStaysEmpty", false, 50, 40, 0, 0}),
                         [](const ::testing::TestParamInfo<PeopleCase>& info) { return std::string(info.param.name); });

TEST_F(CityTest, PeopleRoutineFillsTheHouseOnTheGameClock) {
    engine::Random::InitState(5);
    _island->AddHappiness(100);
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House, {5, 5});
    house.OnConstructionFinished();
    ASSERT_TRUE(house.IsResidentialBehaviorRunning());
    // A change is followed by a wait of 1 to 3 seconds: 10 people within 30 seconds, never two in one.
    std::vector<std::int32_t> counts{house.People()};
    for (int second = 0; second < 40; ++second) {
        Seconds(1);
        if (house.People() != counts.back()) counts.push_back(house.People());
    }
    EXPECT_EQ(counts, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(_island->Population(), 10);

    // Without its road the house empties one person a step.
    house.SetHasRoad(false);
    Seconds(40);
    EXPECT_EQ(house.People(), 0);
}

// ---- Landmarks

TEST_F(CityTest, BoostRectangleIsTheFootprintGrownByTheRange) {
    KorLandmarkBuilding& tower = Place<KorLandmarkBuilding>(_config.Tower, {10, 10}, false);
    tower.OnConstructionFinished();
    ASSERT_EQ(tower.BoostTiles(), 2);
    struct Case {
        GridIndex index;
        GridSize size;
        bool inRange;
    };
    // The rectangle covers u and v 7..12.
    for (const Case& c : std::vector<Case>{{{12, 7}, GridSize::One(), true},
                                           {{13, 10}, GridSize::One(), false},
                                           {{7, 7}, GridSize::One(), true},
                                           {{6, 10}, GridSize::One(), false},
                                           {{10, 6}, GridSize::One(), false},
                                           {{13, 12}, GridSize(2, 2), true},
                                           {{14, 12}, GridSize(2, 2), false},
                                           {{8, 8}, GridSize(1, 3), true},
                                           {{8, 6}, GridSize(1, 3), false}}) {
        EXPECT_EQ(tower.IsInRange(c.index, c.size), c.inRange) << c.index.ToString() << " " << c.size.u << "x" << c.size.v;
    }
}

TEST_F(CityTest, LandmarksBoostBuildingsInRangeOnceEach) {
    KorCommunityBuilding& near = Place<KorCommunityBuilding>(_config.Park, {12, 7});
    KorCommunityBuilding& far = Place<KorCommunityBuilding>(_config.Park, {13, 10});
    KorLandmarkBuilding& statue = Place<KorLandmarkBuilding>(_config.Statue, {4, 4});
    KorLandmarkBuilding& tower = Place<KorLandmarkBuilding>(_config.Tower, {10, 10});
    tower.OnConstructionFinished();
    statue.OnConstructionFinished();
    EXPECT_EQ(near.TotalBoostedPercentage(), 10);
    EXPECT_EQ(far.TotalBoostedPercentage(), 0);
    EXPECT_EQ(statue.TotalBoostedPercentage(), 0);  // never a landmark
    EXPECT_EQ(tower.BoostedBuildingsIDs(), std::set<std::string>{near.UniqueIdentifier()});

    // Boosting again changes nothing.
    tower.SetBuildingsInRangeBoosted();
    EXPECT_EQ(near.TotalBoostedPercentage(), 10);

    // A building placed in range later is boosted as it arrives; one removed loses its boost.
    KorResidentialBuilding& house = Place<KorResidentialBuilding>(_config.House, {9, 8});
    EXPECT_EQ(house.TotalBoostedPercentage(), 10);
    _grid->RemoveAtIndex(house.Index(), house.Size());
    EXPECT_EQ(house.TotalBoostedPercentage(), 0);
    EXPECT_EQ(tower.BoostedBuildingsIDs().size(), 1u);

    // Upgrading from 10 % to 15 % with range 3: the old building moves by 5, the new one in range ends at 15.
    tower.SetCurrentLevel(1);
    tower.OnUpgradeCompleted(0.0);
    EXPECT_EQ(tower.BoostPercentage(), 15);
    EXPECT_EQ(tower.BoostTiles(), 3);
    EXPECT_EQ(near.TotalBoostedPercentage(), 15);
    EXPECT_EQ(far.TotalBoostedPercentage(), 15);
    EXPECT_EQ(tower.Storage().Get<std::int32_t>("CurrentBoostPercentage", -1), 15);

    // Without its road the landmark takes every boost back; with it again it gives them again.
    tower.SetHasRoad(false);
    tower.OnAdjacentRoadsChanged(nullptr);  // the road check finds none
    EXPECT_EQ(near.TotalBoostedPercentage(), 0);
    EXPECT_EQ(far.TotalBoostedPercentage(), 0);
    EXPECT_TRUE(tower.BoostedBuildingsIDs().empty());
    Road& road = PlaceRoad({11, 10});  // touches the tower's side
    EXPECT_TRUE(tower.HasRoad());
    EXPECT_EQ(near.TotalBoostedPercentage(), 15);
    RemoveRoad(road);
    EXPECT_FALSE(tower.HasRoad());
    EXPECT_EQ(near.TotalBoostedPercentage(), 0);
    PlaceRoad({11, 10});

    tower.OnDemolishStarted();
    EXPECT_EQ(near.TotalBoostedPercentage(), 0);
    EXPECT_EQ(far.Happiness(), 5);
}

// The landmark's particles loop every 20 to 30 s while it stands finished, shown and on a road: the
// first play comes after a wait (nothing at load), the landmark pulses with each play and the
// buildings it boosts half a second later; hiding, losing the road or a demolition stop the loop.
TEST_F(CityTest, ALandmarkSparklesNowAndThenWhileItBoostsAndItsNeighboursPulseAfterIt) {
    KorCommunityBuilding& near = Place<KorCommunityBuilding>(_config.Park, {12, 7});
    StorageDictionary storage = StorageController::GameRoot().GetStorageDict("Island").GetStorageDict("Tower");
    storage.Set("State", static_cast<std::int32_t>(BuildingState::Normal));
    storage.Set("HasRoad", true);
    engine::GameObject& object = engine::GameObject::Create("tower");
    _objects.emplace_back(&object);
    auto& tower = object.AddComponent<KorLandmarkBuilding>();
    engine::GameObject& holder = engine::GameObject::Create("LandmarkParticles", object.GetTransform());
    auto system = [&holder](const char* name) -> engine::ParticleSystem& {
        auto& made = engine::GameObject::Create(name, holder.GetTransform()).AddComponent<engine::ParticleSystem>();
        made.Main().PlayOnAwake = false;
        made.Main().Loop = false;
        made.Main().Duration = 0.5f;
        made.Emission().RateOverTime = 0;
        made.Emission().Bursts = {{0, 5}};
        return made;
    };
    engine::ParticleSystem& back = system("Glow");
    engine::ParticleSystem& front = system("Sparkles");
    auto& particles = holder.AddComponent<BuildingParticles>();
    particles.SetParticleSystems(&back, &front);
    tower.SetLandmarkParticles(&particles);
    int played = 0;
    particles.PlayedEvent += [&played] { ++played; };
    tower.Initialize(storage, _grid, Context(), &_config.Tower, GridIndex{10, 10});
    ASSERT_TRUE(_grid->AddTileAt(tower, {10, 10}, false));
    tower.SetBuildingsInRangeBoosted();
    ASSERT_EQ(near.TotalBoostedPercentage(), 10);

    EXPECT_TRUE(particles.IsLooping());
    Harness().Step(1, 0.0f);
    EXPECT_EQ(front.ParticleCount(), 0);
    Harness().Step(190, 0.1f);  // 19 s: the shortest wait has not passed
    EXPECT_EQ(played, 0);
    EXPECT_FALSE(tower.IsPulsing());
    int step = 190;
    while (played == 0 && step < 310) {
        Harness().Step(1, 0.1f);
        ++step;
    }
    ASSERT_EQ(played, 1);  // between 20 and 30 s
    EXPECT_TRUE(tower.IsPulsing());
    EXPECT_FALSE(near.IsPulsing());
    Harness().Step(1, 0.1f);
    EXPECT_GT(front.ParticleCount(), 0);
    EXPECT_GT(back.ParticleCount(), 0);
    EXPECT_FALSE(near.IsPulsing());
    Harness().Step(5, 0.1f);  // the neighbours half a second after
    EXPECT_TRUE(near.IsPulsing());
    Harness().Step(100, 0.1f);  // the next play is at least 20 s after the first
    EXPECT_EQ(played, 1);

    // Hidden (build mode): the loop stops; shown again it waits afresh.
    tower.SetHidden(true);
    EXPECT_FALSE(particles.IsLooping());
    tower.SetHidden(false);
    EXPECT_TRUE(particles.IsRoutineRunning());
    // A demolition stops it for good.
    tower.OnDemolishStarted();
    EXPECT_FALSE(particles.IsLooping());
    EXPECT_FALSE(particles.IsRoutineRunning());
    Harness().Step(400, 0.1f);
    EXPECT_EQ(played, 1);
}

TEST_F(CityTest, BoostsOfSeveralLandmarksAddUpAndClampAt100) {
    KorCommercialBuilding& shop = Place<KorCommercialBuilding>(_config.Shop, {6, 6});
    shop.SetMaxEmployeesAndProfit();
    ASSERT_EQ(shop.MaxEmployees(), 4);
    std::vector<KorLandmarkBuilding*> statues;
    for (const GridIndex index : {GridIndex(5, 6), GridIndex(7, 6), GridIndex(6, 5), GridIndex(6, 7), GridIndex(5, 5),
                                  GridIndex(7, 7)}) {
        statues.push_back(&Place<KorLandmarkBuilding>(_config.Statue, index));
        statues.back()->OnConstructionFinished();
    }
    EXPECT_EQ(shop.TotalBoostedPercentage(), 120);
    EXPECT_EQ(shop.ClampedBoostPercentage(), 100);
    EXPECT_EQ(shop.MaxEmployees(), 8);
    EXPECT_EQ(shop.CurrentProfit().GetValue("Cash"), D("200"));
    statues[0]->OnDemolishStarted();
    statues[1]->OnDemolishStarted();
    statues[2]->OnDemolishStarted();
    EXPECT_EQ(shop.TotalBoostedPercentage(), 60);
    EXPECT_EQ(shop.MaxEmployees(), 7);  // 4 + ceil(2.4)
}

TEST_F(CityTest, LandmarkWithoutRoadBoostsNothingEvenWhenUpgraded) {
    KorCommunityBuilding& park = Place<KorCommunityBuilding>(_config.Park, {11, 11});
    KorLandmarkBuilding& tower = Place<KorLandmarkBuilding>(_config.Tower, {10, 10}, false);
    tower.OnConstructionFinished();
    tower.SetCurrentLevel(1);
    tower.OnUpgradeCompleted(0.0);
    EXPECT_EQ(park.TotalBoostedPercentage(), 0);
    EXPECT_TRUE(tower.BoostedBuildingsIDs().empty());
}

TEST_F(CityTest, ReloadedLandmarkNeitherRepeatsNorLosesItsBoosts) {
    KorCommunityBuilding& park = Place<KorCommunityBuilding>(_config.Park, {11, 11});
    KorLandmarkBuilding& tower = Place<KorLandmarkBuilding>(_config.Tower, {10, 10});
    tower.OnConstructionFinished();
    ASSERT_EQ(park.TotalBoostedPercentage(), 10);
    const StorageDictionary saved = StorageController::StringToStorage(StorageController::StorageToString(tower.Storage()));
    const GridIndex index = tower.Index();
    _grid->RemoveAtIndex(index, tower.Size());  // takes its boosts back
    engine::Object::Destroy(tower.GetGameObject());
    Harness().Step(1, 0.0f);
    ASSERT_EQ(park.TotalBoostedPercentage(), 0);
    park.AddBoostPercentage(10);  // as the park's own saved state holds it

    // The landmark read back knows it boosts the park already.
    engine::GameObject& object = engine::GameObject::Create("tower");
    _objects.emplace_back(&object);
    auto& again = object.AddComponent<KorLandmarkBuilding>();
    again.Initialize(saved, _grid, Context(), &_config.Tower, index);
    ASSERT_TRUE(_grid->AddTileAt(again, index, false));
    EXPECT_EQ(park.TotalBoostedPercentage(), 10);
    EXPECT_EQ(again.BoostPercentage(), 10);
    EXPECT_EQ(again.BoostedBuildingsIDs(), std::set<std::string>{park.UniqueIdentifier()});

    // An identifier no longer on the grid is logged and kept.
    _grid->RemoveAtIndex(park.Index(), park.Size());
    ASSERT_EQ(park.TotalBoostedPercentage(), 0);
    again.OnAdjacentRoadsChanged(nullptr);
    EXPECT_TRUE(again.BoostedBuildingsIDs().empty());
}

// A boost given to a building still under construction only waits for its construction to end, but
// it is saved with the building at once: the landmark saves at once that it gives it, and a restart
// before the construction ends must find both.
TEST_F(CityTest, ABoostGivenDuringConstructionIsSavedAtOnce) {
    KorLandmarkBuilding& tower = Place<KorLandmarkBuilding>(_config.Tower, {10, 10});
    tower.OnConstructionFinished();
    // The park's construction runs for another 1000 s.
    StorageDictionary construction;
    construction.Set(UpspeedableProcess::StartTimeKey, _timing->GameTime());
    construction.Set(UpspeedableProcess::EndTimeKey, _timing->GameTime() + 1000);
    StorageController::GameRoot().GetStorageDict("Island").GetStorageDict("Tile" + std::to_string(_count))
        .Set(Building::ConstructionProcessKey, construction);
    KorCommunityBuilding& park = Place<KorCommunityBuilding>(_config.Park, {11, 11}, true, BuildingState::Constructing);
    ASSERT_EQ(park.State(), BuildingState::Constructing);
    EXPECT_EQ(park.TotalBoostedPercentage(), 10);
    EXPECT_EQ(tower.BoostedBuildingsIDs(), std::set<std::string>{park.UniqueIdentifier()});
    EXPECT_EQ(park.Storage().Get<std::int32_t>(Building::BoostedPercentageKey, 0), 10);
}

TEST_F(CityTest, BoostMarkingShowsTheRangeWhileTilesAreHidden) {
    KorLandmarkBuilding& tower = Place<KorLandmarkBuilding>(_config.Tower, {10, 10});
    engine::GameObject& marking = engine::GameObject::Create("BoostUnderlay", tower.GetTransform());
    tower.SetBoostUnderlay(&marking.AddComponent<BoostUnderlay>());
    marking.SetActive(false);
    tower.OnConstructionFinished();
    // 2 cells of footprint and 2 of range on either side, lifted to the footprint's middle.
    EXPECT_FLOAT_EQ(marking.GetTransform().LocalScale().x, 6.0f);
    EXPECT_FLOAT_EQ(marking.GetTransform().LocalPosition().y, 50.0f);
    tower.SetHidden(true);
    EXPECT_TRUE(marking.ActiveSelf());
    tower.SetHidden(false);
    EXPECT_FALSE(marking.ActiveSelf());
    tower.SetCurrentLevel(1);
    tower.OnUpgradeCompleted(0.0);
    EXPECT_FLOAT_EQ(marking.GetTransform().LocalScale().x, 8.0f);
}

TEST_F(CityTest, LevelValuesOfALandmarkClampToTheirLists) {
    KorLandmarkBuilding& tower = Place<KorLandmarkBuilding>(_config.Tower, {10, 10});
    EXPECT_EQ(tower.GetBoostPercentageForLevel(-1), 10);
    EXPECT_EQ(tower.GetBoostPercentageForLevel(1), 15);
    EXPECT_EQ(tower.GetBoostPercentageForLevel(9), 15);
    EXPECT_EQ(tower.GetBoostTilesForLevel(9), 3);
    EXPECT_EQ(tower.ExtraBoostPercentageNextLevel(), 5);
    EXPECT_EQ(tower.ExtraBoostTilesNextLevel(), 1);
}

// ---- Taps

// A tap on a working building opens its building popup, and only one; a shop whose profit waits
// collects it instead and opens nothing. (An upgrading building's tap offers its speed-up: the life
// tests.)
TEST_F(CityTest, TapOpensTheBuildingPopupOrCollectsTheWaitingProfit) {
    auto opened = [this] {
        std::vector<std::string> kinds;
        for (const PopupRequestPtr& request : Popups().OpenedPopupRequests()) {
            if (std::dynamic_pointer_cast<BuildingPopupRequest>(request)) kinds.emplace_back("building");
            else if (std::dynamic_pointer_cast<SpeedupPopupRequest>(request)) kinds.emplace_back("speedup");
            else kinds.emplace_back("other");
        }
        return kinds;
    };
    auto& park = Place<KorCommunityBuilding>(_config.Park, GridIndex(2, 2));
    park.OnBuildingPressed();
    EXPECT_EQ(opened(), std::vector<std::string>{"building"});
    park.OnBuildingPressed();  // over its own popup: no second one
    EXPECT_EQ(opened(), std::vector<std::string>{"building"});
    Popups().CloseAllPopups(true);

    auto& shop = Place<KorCommercialBuilding>(_config.Shop, GridIndex(6, 6));
    shop.SetMaxEmployeesAndProfit();
    shop.SetEmployees(4);
    _island->AddPopulation(State().GlobalEmployees() - State().GlobalPopulation());
    Seconds(61);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
    const Decimal cash = State().Balance().GetValue("Cash");
    shop.OnBuildingPressed();
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash + Decimal(100));
    EXPECT_TRUE(opened().empty()) << "a collecting tap opens no popup";
    shop.OnBuildingPressed();  // nothing waits any more
    EXPECT_EQ(opened(), std::vector<std::string>{"building"});
}

TEST_F(CityPlingsTest, PeopleWorkersAndCollectedProfitShowTheirPlings) {
    auto& house = Place<KorResidentialBuilding>(_config.House, GridIndex(2, 2));
    auto& shop = Place<KorCommercialBuilding>(_config.Shop, GridIndex(6, 6));
    TakePlings();
    struct Step {
        const char* name;
        std::function<void()> act;
        std::multiset<std::string> plings;
    };
    const Step steps[] = {
        {"three people move in", [&] { house.SetPeople(3); }, {"Citizen +3"}},
        {"two move out", [&] { house.SetPeople(1); }, {"Citizen -2"}},
        {"no change", [&] { house.SetPeople(1); }, {}},
        {"four start work", [&] { shop.SetMaxEmployeesAndProfit(); shop.SetEmployees(4); }, {"Worker +4"}},
        {"one leaves", [&] { shop.SetEmployees(3); }, {"Worker -1"}},
        {"a hidden building shows none", [&] { shop.GetGameObject().SetActive(false); shop.SetEmployees(4); shop.GetGameObject().SetActive(true); }, {}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(TakePlings(), step.plings) << step.name;
    }
    // A collected profit shows the plings of what it earned.
    _island->AddPopulation(State().GlobalEmployees() - State().GlobalPopulation());
    Seconds(61);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
    TakePlings();
    const Decimal cash = State().Balance().GetValue("Cash");
    shop.OnBuildingPressed();
    const Decimal earned = State().Balance().GetValue("Cash") - cash;
    EXPECT_GT(earned, Decimal::Zero);
    EXPECT_EQ(TakePlings(), (std::multiset<std::string>{"Cash " + earned.ToString()}));
}

// ---- Taps through the island's tile picking

// The island as the game builds it: its input surface over the grid, the tiles' picks, a camera over
// cell (5, 5) in the middle of the screen and the event system; taps go in as touches.
class CityTapTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        engine::GameObject& root = engine::GameObject::Create("Island");
        _objects.emplace_back(&root);
        root.AddComponent<engine::BoxCollider2D>().SetSize({100000, 100000});
        auto& input = root.AddComponent<IslandInput>();
        _input = &input;
        engine::GameObject& gridObject = engine::GameObject::Create("Grid", root.GetTransform());
        _grid = &gridObject.AddComponent<IsometricGrid>();
        _grid->Initialize(StorageDictionary(), *_layout, GridTileContext{}, false);
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        _objects.emplace_back(&cameraObject);
        const engine::Vector2 centre = IsometricGrid::PositionForGridPoint(GridPoint(5.5f, 5.5f));
        cameraObject.GetTransform().SetPosition({centre.x, centre.y, -10});
        cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(360);
        auto& raycaster = cameraObject.AddComponent<IslandRaycaster>();
        input.SetIslandRaycaster(&raycaster);
        input.Initialize();
        auto& picking = root.AddComponent<TilePicking>();
        picking.Initialize(*_grid);
        picking.FollowClicks(input);
        raycaster.SetTilePicking(&picking);
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        _objects.emplace_back(&events);
        events.AddComponent<DynamicDragThresholdEventSystem>();
        events.AddComponent<MultiTouchInputModule>();
        Harness().Step();
    }
    // A touch on the middle of the screen (cell (5, 5)), held for `frames` frames.
    void Tap(int frames = 1) {
        engine::PointerInput::ReportTouch(0, engine::TouchPhase::Began, {640, 360});
        Harness().Step(frames, 1.0f / 60.0f);
        engine::PointerInput::ReportTouch(0, engine::TouchPhase::Ended, {640, 360});
        Harness().Step();
    }
    // The handlers the island's taps go through.
    std::size_t TapListeners() const {
        return _input->PointerClickEvent.Count() + _input->PointerDownEvent.Count() + _input->PointerUpEvent.Count();
    }
    IslandInput* _input = nullptr;
    // The buildings whose popups are open.
    std::vector<const KorBuilding*> Opened() const {
        std::vector<const KorBuilding*> buildings;
        for (const PopupRequestPtr& request : const_cast<CityTapTest*>(this)->Popups().OpenedPopupRequests())
            if (auto popup = std::dynamic_pointer_cast<BuildingPopupRequest>(request)) buildings.push_back(popup->Building());
        return buildings;
    }
};

TEST_F(CityTapTest, ATapReachesOnlyTheBuildingUnderIt) {
    // A row of parks on either side of the tapped one, and one under the finger; the island's taps
    // go through the tile picking alone, however many buildings stand on it.
    const std::size_t listeners = TapListeners();
    std::vector<KorCommunityBuilding*> others;
    for (int u = 0; u < 12; ++u)
        if (u != 5) others.push_back(&Place<KorCommunityBuilding>(_config.Park, GridIndex(u, 8)));
    auto& tapped = Place<KorCommunityBuilding>(_config.Park, GridIndex(5, 5));
    EXPECT_EQ(TapListeners(), listeners);
    Harness().Step();
    Tap();
    EXPECT_EQ(Opened(), std::vector<const KorBuilding*>{&tapped});
    Popups().CloseAllPopups(true);
    Harness().Step();

    // Off every building: the island's surface, no popup.
    _grid->RemoveAtIndex(tapped.Index(), tapped.Size(), false);
    Harness().Step();
    Tap();
    EXPECT_TRUE(Opened().empty());
}

}  // namespace
}  // namespace kor::testing
