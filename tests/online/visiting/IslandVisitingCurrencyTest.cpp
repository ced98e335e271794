// The visiting currency on a friend's island: the balloon counts within the daily caps (two, then one
// on another island, then none), the caps checked again when a balloon is collected, the buildings
// remembered on a repeated visit, commercial buildings first, one balloon per eligible building, the
// daily reset at the next start after midnight, and no balloons for a player who is no friend.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "islands/tiles/ReadOnlyWrapper.h"
#include "online/IslandVisitingCurrencyProperties.h"
#include "online/visiting/IslandVisitingCurrencyManager.h"
#include "online/visiting/IslandVisitingCurrencySpawner.h"
#include "online/visiting/VisitingLoopback.h"

namespace kor {
namespace {

using Kind = ReadOnlyWrapper::BuildingType;

// Makes two players friends over the loopback and runs the currency manager on the storage of
// player "a", who does the visiting. A test builds an island of read-only buildings, has a spawner
// place balloons on it, taps them, and then reads the silver key balance and the manager's
// counters. Spawners share the one manager, so what is collected on one island lowers what the
// next may pay.
class IslandVisitingCurrencyTest : public testing::VisitingLoopback {
protected:
    void SetUp() override {
        VisitingLoopback::SetUp();
        _currencyProperties = std::make_unique<IslandVisitingCurrencyProperties>(_currencyText, "islandVisitingCurrency");
        Player& a = StartPlayer("a");
        Player& b = StartPlayer("b");
        _friendId = b.UserId();
        const std::string code = b.server->Authenticator().CurrentAuthentication().FriendCode();
        // Success and failure both set the flag, so a refused request ends the wait at once and
        // shows up in the HasFriend assertion instead of as a timeout.
        bool done = false;
        a.friends->SendFriendRequest(code, "friend_request_sent_friendcode", [&done](const FriendData&) { done = true; },
                                     [&done] { done = true; });
        ASSERT_TRUE(PumpUntil([&done] { return done; }));
        ASSERT_TRUE(a.friends->HasFriend(_friendId));
        StartCurrencyManager();
    }
    // The spawners were initialised with a reference to the manager, so their objects are
    // destroyed and a frame is run before the manager is reset.
    void TearDown() override {
        for (engine::GameObject* object : _objects) engine::Object::Destroy(*object);
        Harness().Step(1, 0.0f);
        _manager.reset();
        VisitingLoopback::TearDown();
    }
    // Acts as a restart: the old manager saves into the storage dictionary and the new one is
    // built on that same dictionary. The first call, from SetUp, has nothing to save. Spawners
    // made earlier were given the old manager, so a test that wants balloons after a restart has
    // to make a new visit.
    void StartCurrencyManager() {
        if (_manager) _manager->Serialize();
        _manager = std::make_unique<IslandVisitingCurrencyManager>(
            StorageController::GameRoot().GetStorageDict("a").GetStorageDict("IslandVisitingTokenManager"), State(),
            *P("a").friends, *_currencyProperties);
    }
    // An island of read-only buildings of these kinds, in grid order.
    std::vector<ReadOnlyWrapper*> Island(const std::string& name, std::initializer_list<Kind> kinds) {
        engine::GameObject& root = engine::GameObject::Create(name);
        _objects.push_back(&root);
        std::vector<ReadOnlyWrapper*> buildings;
        int i = 0;
        for (Kind kind : kinds) {
            ReadOnlyWrapper& wrapper = ReadOnlyWrapper::Create(root.GetTransform(), name + std::to_string(i));
            wrapper.SetType(kind);
            // The identifier is how a building is recognised on a later visit, so island names
            // must differ within a test. Island "one" yields "one-0", "one-1" and so on; the
            // increment sits here, after the object's name has used the same number.
            wrapper.SetUniqueIdentifier(name + "-" + std::to_string(i++));
            buildings.push_back(&wrapper);
        }
        return buildings;
    }
    // A visit of the island: its balloons placed.
    IslandVisitingCurrencySpawner& Visit(IslandId island, const std::vector<ReadOnlyWrapper*>& buildings,
                                         const std::string& userId = {}) {
        // An empty userId stands for the friend made in SetUp. Each call adds a fresh spawner
        // object, which lives until TearDown, so the returned reference holds for the whole test.
        engine::GameObject& object = engine::GameObject::Create("Spawner");
        _objects.push_back(&object);
        auto& spawner = object.AddComponent<IslandVisitingCurrencySpawner>();
        spawner.Initialize(*_manager, nullptr, island, userId.empty() ? _friendId : userId);
        spawner.SpawnCurrencies(buildings);
        return spawner;
    }
    Decimal Keys() const { return const_cast<IslandVisitingCurrencyTest*>(this)->State().Balance().GetValue("SilverKey"); }
    // Taps each balloon on show. A tap need not pay, because the caps are checked again at that
    // moment, so the keys gained can be fewer than the balloons tapped.
    void CollectAll(IslandVisitingCurrencySpawner& spawner) {
        for (ReadOnlyWrapper* building : spawner.ShowingBuildings()) spawner.OnCurrencyBalloonClicked(*building);
    }

    // A range with the single value 2 makes the draw predictable: two balloons per island. The
    // total of 3 is below the 5 per friend, so with one friend the total is the cap that is
    // reached first.
    CombinedPropertiesDictionary _currencyText{
        ConfigurationText{"islandVisitingCurrency.amountRange=[2]\nislandVisitingCurrency.dailyAmountPerFriend=5\n"
                          "islandVisitingCurrency.dailyAmountTotal=3\n"},
        PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    std::unique_ptr<IslandVisitingCurrencyProperties> _currencyProperties;
    std::unique_ptr<IslandVisitingCurrencyManager> _manager;
    std::vector<engine::GameObject*> _objects;
    std::string _friendId;
};

TEST_F(IslandVisitingCurrencyTest, TwoBalloonsThenOneOnAnotherIslandThenNone) {
    const Decimal before = Keys();
    IslandVisitingCurrencySpawner& first = Visit(IslandId::Island01, Island("one", {Kind::Commercial, Kind::Residential, Kind::Decoration}));
    EXPECT_EQ(first.ShowingBuildings().size(), 2u);
    CollectAll(first);
    EXPECT_EQ(Keys(), before + Decimal(2));
    EXPECT_TRUE(first.ShowingBuildings().empty());
    // Two shops could each take a balloon, but 2 of the day's 3 are already collected, so just one
    // is placed.
    IslandVisitingCurrencySpawner& second = Visit(IslandId::Island02, Island("two", {Kind::Commercial, Kind::Commercial}));
    EXPECT_EQ(second.ShowingBuildings().size(), 1u);
    CollectAll(second);
    EXPECT_EQ(Keys(), before + Decimal(3));
    EXPECT_TRUE(Visit(IslandId::Island03, Island("three", {Kind::Commercial})).ShowingBuildings().empty());
    EXPECT_EQ(_manager->CurrenciesCollected(), 3);
    // Three of the friend's five are used and two remain, which shows that the third island stayed
    // empty because of the daily total and not the friend's cap.
    EXPECT_EQ(_manager->GetCurrenciesRemainingForFriend(_friendId), 2);
}

TEST_F(IslandVisitingCurrencyTest, BalloonsPlacedBeforeAnyCollectionNeverPayMoreThanTheCaps) {
    const Decimal before = Keys();
    // Both visits happen while nothing has been collected, so neither sees the other's balloons
    // and each places its full two: four on show against a total of 3.
    IslandVisitingCurrencySpawner& first = Visit(IslandId::Island01, Island("one", {Kind::Commercial, Kind::Commercial}));
    IslandVisitingCurrencySpawner& second = Visit(IslandId::Island02, Island("two", {Kind::Commercial, Kind::Commercial}));
    ASSERT_EQ(first.ShowingBuildings().size() + second.ShowingBuildings().size(), 4u);
    CollectAll(first);
    // The first island paid 2, so here the first tap pays the third key and the second pays
    // nothing. The unpaid balloon still disappears, as the empty list below shows.
    CollectAll(second);
    EXPECT_EQ(Keys(), before + Decimal(3));
    EXPECT_EQ(_manager->CurrenciesCollected(), 3);
    EXPECT_TRUE(second.ShowingBuildings().empty());
}

TEST_F(IslandVisitingCurrencyTest, ARepeatedVisitShowsTheBalloonsOnTheSameBuildings) {
    // Four of these five buildings are not where a balloon ends up by rank alone, as there is no
    // shop among them. The vector is kept and passed to both visits, so that the same identifiers
    // come back.
    const std::vector<ReadOnlyWrapper*> island =
        Island("one", {Kind::Residential, Kind::Decoration, Kind::Community, Kind::Residential, Kind::Landmark});
    IslandVisitingCurrencySpawner& first = Visit(IslandId::Island01, island);
    std::vector<ReadOnlyWrapper*> shown = first.ShowingBuildings();
    ASSERT_EQ(shown.size(), 2u);
    // Collecting just one leaves the other balloon, on shown[1], for the later visit to find.
    first.OnCurrencyBalloonClicked(*shown[0]);
    // Left and entered again (also after a restart): the one left, on its building.
    StartCurrencyManager();
    const std::vector<ReadOnlyWrapper*> again = Visit(IslandId::Island01, island).ShowingBuildings();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], shown[1]);
    // Once the data expired, the amounts are drawn again and the buildings forgotten.
    Advance(3600);
    // The hour is enough for the data to expire. With the range [2] the new draw can only give 2,
    // so the amount is back to 2 although one balloon was collected before.
    EXPECT_EQ(_manager->GetCurrencyData(_friendId)->Island(IslandId::Island01).Amount, 2);
    EXPECT_TRUE(_manager->GetCurrencyData(_friendId)->Island(IslandId::Island01).BuildingsShowingCurrency.empty());
}

TEST_F(IslandVisitingCurrencyTest, CommercialBuildingsComeFirstAndEachEligibleBuildingTakesOne) {
    struct Case {
        const char* name;
        std::vector<Kind> kinds;
        std::vector<Kind> shown;  // the kinds showing a balloon, in any order
    };
    // Each case has two balloons to place. In the second, the shop takes one and the other goes to
    // the decoration at index 2, not the house at index 0, because the rest are taken from the
    // end. In the third, the unknown building and the scenery are not eligible, so one balloon is
    // left without a place.
    const Case cases[] = {
        {"two shops among others", {Kind::Residential, Kind::Commercial, Kind::Decoration, Kind::Commercial},
         {Kind::Commercial, Kind::Commercial}},
        {"one shop, then the others in the grid's order from its end", {Kind::Residential, Kind::Commercial, Kind::Decoration},
         {Kind::Commercial, Kind::Decoration}},
        {"fewer eligible buildings than balloons", {Kind::Unknown, Kind::Decoration, Kind::Scenery}, {Kind::Decoration}},
    };
    // Every case visits an island of its own, so buildings remembered for one cannot affect the
    // next. Nothing is collected either, which keeps the caps at their full amounts throughout.
    int island = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReadOnlyWrapper*> buildings;
        engine::GameObject& root = engine::GameObject::Create(c.name);
        _objects.push_back(&root);
        // Built by hand because Island takes an initializer list, which cannot be made from the
        // vector held in the case.
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            ReadOnlyWrapper& wrapper = ReadOnlyWrapper::Create(root.GetTransform(), "b" + std::to_string(i));
            wrapper.SetType(c.kinds[i]);
            wrapper.SetUniqueIdentifier(std::string(c.name) + std::to_string(i));
            buildings.push_back(&wrapper);
        }
        std::vector<Kind> shown;
        for (ReadOnlyWrapper* b : Visit(static_cast<IslandId>(island++), buildings).ShowingBuildings())
            shown.push_back(b->Type());
        std::vector<Kind> expected = c.shown;
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(IslandVisitingCurrencyTest, APlayerWhoIsNoFriendGetsNoBalloonsAndTheCountersResetAfterMidnight) {
    // A shop would take a balloon on a friend's island, so the empty result comes from the user id
    // alone. The visit must not leave a data entry for the stranger either.
    EXPECT_TRUE(Visit(IslandId::Island01, Island("one", {Kind::Commercial}), "stranger").ShowingBuildings().empty());
    EXPECT_EQ(_manager->GetCurrencyData("stranger"), nullptr);
    CollectAll(Visit(IslandId::Island01, Island("two", {Kind::Commercial, Kind::Commercial})));
    EXPECT_EQ(_manager->CurrenciesCollected(), 2);
    EXPECT_EQ(_manager->CurrenciesCollectedExpireTime(), AntiCheatDateTime::Today().AddDays(1));
    // Later the same day nothing resets; the first start of the next day does.
    StartCurrencyManager();
    EXPECT_EQ(_manager->CurrenciesCollected(), 2);
    // A full day reaches the next midnight whatever the hour at which the test runs. The old
    // manager still saves its count of 2 in the restart that follows, so the zero comes from the
    // new manager discarding an expired count.
    Advance(24 * 3600);
    StartCurrencyManager();
    EXPECT_EQ(_manager->CurrenciesCollected(), 0);
    EXPECT_EQ(_manager->GetCurrenciesRemainingForFriend(_friendId), 5);
}

}  // namespace
}  // namespace kor
