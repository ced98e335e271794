// The world map's model: the directed connection graph, the islands discovered on the map (stored,
// unlocked, revealed), the newly unlocked island that follows the airship, visibility, and the save.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/properties/IslandExtensions.h"
#include "islands/worldmap/IslandConnectionGraph.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapTestSupport.h"

namespace kor::testing {
namespace {

// Checks travel between islands on two levels: the connection graph alone, built from a short
// configuration text, and the whole map model run over a fake islands manager, real storage and a
// stepped game clock. Map tests first set up connections, stored values and unlocked islands, then
// call StartMap, then act through Map() and read back state, recorded events or storage. Calling
// StartMap again over the same storage plays the part of a restart.
constexpr IslandId I1 = IslandId::Island01;
constexpr IslandId I2 = IslandId::Island02;
constexpr IslandId I3 = IslandId::Island03;
constexpr IslandId I4 = IslandId::Island04;
constexpr IslandId I5 = IslandId::Island05;

// Ends are numbered from zero while the constants count from one, so C("c1", 0, 1, 3600) is the
// connection from I1 to I2. The text ends in a newline, so several results can be joined with +;
// each needs its own key, because the key prefixes its property lines.
std::string C(const std::string& key, int from, int to, int seconds) {
    return ConnectionsConfig::Connection(key, from, to, seconds);
}

// ---- The graph

TEST(IslandConnectionGraphTest, ConnectionsAreDirected) {
    const ConnectionsConfig config(C("c1", 0, 1, 3600));
    const IslandConnectionGraph graph(config.Graph().IslandConnectionsProperties());
    EXPECT_TRUE(graph.AreIslandsConnected(I1, I2));
    EXPECT_EQ(graph.GetTravelTimeBetweenIslands(I1, I2), 3600);
    EXPECT_FALSE(graph.AreIslandsConnected(I2, I1));
    // -1 stands for "no connection", so it can't be mistaken for a travel time.
    EXPECT_EQ(graph.GetTravelTimeBetweenIslands(I2, I1), -1);
    const IslandConnection expected{I1, I2, 3600};
    EXPECT_EQ(graph.GetConnections(I1), std::vector<IslandConnection>{expected});
    // Unlike the two lookups above, the list ignores direction: a connection is listed at its
    // destination as well as at its start.
    EXPECT_EQ(graph.GetConnections(I2), std::vector<IslandConnection>{expected});
    EXPECT_TRUE(graph.GetConnections(I3).empty());
}

TEST(IslandConnectionGraphTest, ListsKeepConfigurationOrderAndTheFirstConnectionDecides) {
    // Both ways between 1 and 2, a second (later) 1->2 with another time, and 3->1.
    const ConnectionsConfig config(C("a", 0, 1, 100) + C("b", 1, 0, 200) + C("c", 0, 1, 300) + C("d", 2, 0, 400));
    const IslandConnectionGraph graph(config.Graph().IslandConnectionsProperties());
    EXPECT_EQ(graph.AllConnections().size(), 4u);
    // "a" and "c" both lead from I1 to I2; the 100 of "a" wins because it comes first, not because
    // it is shorter.
    EXPECT_EQ(graph.GetTravelTimeBetweenIslands(I1, I2), 100);
    EXPECT_EQ(graph.GetTravelTimeBetweenIslands(I2, I1), 200);
    EXPECT_FALSE(graph.AreIslandsConnected(I1, I3));
    EXPECT_TRUE(graph.AreIslandsConnected(I3, I1));
    std::vector<std::int32_t> times;
    for (const IslandConnection& connection : graph.GetConnections(I1)) times.push_back(connection.TravelDuration);
    // I1 starts "a" and "c" and is the destination of "b" and "d", so all four are listed, in the
    // order of the text.
    EXPECT_EQ(times, (std::vector<std::int32_t>{100, 200, 300, 400}));
}

TEST(IslandConnectionGraphTest, AConnectionWithoutEndsIsFiledUnderNone) {
    const ConnectionsConfig config("x.type=islandConnection\nx.travelDurationSeconds=5\n");
    const IslandConnectionGraph graph(config.Graph().IslandConnectionsProperties());
    // Both ends are None here, yet the connection is listed once, not once for each end.
    EXPECT_EQ(graph.GetConnections(IslandId::None).size(), 1u);
    for (const IslandId id : IslandExtensions::AllIslandIds) EXPECT_TRUE(graph.GetConnections(id).empty());
}

// ---- The world map

class WorldMapTest : public WorldMapFixture {
protected:
    void TearDown() override {
        // The map was built on the fixture's clock, which the base TearDown destroys, so the map
        // has to go first.
        _map.reset();
        WorldMapFixture::TearDown();
    }
    // Call this before StartMap: a map receives its graph when it is constructed, and replacing
    // the configuration destroys the graph handed to an earlier map.
    void UseConnections(const std::string& text) { _config = std::make_unique<ConnectionsConfig>(text); }
    WorldMap& StartMap() {
        // Without this reset, make_unique would construct the new map while the old one was still
        // alive, and both would work on the same storage.
        _map.reset();
        _map = std::make_unique<WorldMap>(WorldMapStorage(), GameClock(), Runner(), GameMultipliers(), State(),
                                          Islands(), _config->Graph());
        // The handlers are attached after construction, so events raised inside the constructor
        // are not recorded. The lists are not emptied by a restart; a test that wants only later
        // events clears them itself.
        _map->NewIslandUnlockedEvent += [this](IslandId id) { _unlockedEvents.push_back(id); };
        _map->VisibilityChangedEvent += [this](bool visible) { _visibility.push_back(visible); };
        return *_map;
    }
    // Valid only after StartMap, as the pointer is null until then.
    WorldMap& Map() { return *_map; }
    std::vector<IslandId>& UnlockedEvents() { return _unlockedEvents; }
    std::vector<bool>& Visibility() { return _visibility; }

private:
    std::unique_ptr<ConnectionsConfig> _config =
        std::make_unique<ConnectionsConfig>(C("c1", 0, 1, 3600) + C("c2", 1, 2, 60));
    std::unique_ptr<WorldMap> _map;
    std::vector<IslandId> _unlockedEvents;
    std::vector<bool> _visibility;
};

TEST_F(WorldMapTest, ANewGameStartsOnTheMapWithTheFirstIslandNewlyUnlocked) {
    StartMap();
    EXPECT_TRUE(Map().IsVisible());
    EXPECT_EQ(Map().NewlyUnlockedIslandId(), I1);
    EXPECT_EQ(Map().Airship().CurrentState(), AirshipState::State::Hovering);
    EXPECT_EQ(Map().VisibleIslands(), std::set<IslandId>{I1});
    EXPECT_EQ(Map().GetTravelDuration(I2), -1);  // hovering

    // The fake's OpenIsland records the id and raises the island-changed event at once, so the
    // landing is complete when this call returns and no frame has to run.
    Map().GoToIsland(I1);
    EXPECT_EQ(Islands().Opened, std::vector<IslandId>{I1});
    EXPECT_EQ(Map().NewlyUnlockedIslandId(), IslandId::None);
    EXPECT_EQ(UnlockedEvents(), std::vector<IslandId>{I1});  // the landing announces the island opened
    EXPECT_EQ(Map().GetTravelDuration(I2), 3600);
    EXPECT_EQ(Map().GetTravelDuration(I3), -1);  // no connection from 1 to 3
}

TEST_F(WorldMapTest, TravelDurationIsRefusedWhileTravelling) {
    StartMap();
    Map().GoToIsland(I1);
    Map().Airship().StartTravelling(I2, 3600, Currency::CashCurrency(Decimal(0)), CurrenciesSpentReason::AirshipSend,
                                    {});
    // The same query gives 3600 once the airship has landed on I1, so the -1 comes from the
    // travelling state and not from the graph.
    EXPECT_EQ(Map().GetTravelDuration(I2), -1);
    EXPECT_EQ(Map().GetTravelDuration(I1), -1);
}

TEST_F(WorldMapTest, AnArrivalAtALockedIslandMakesItNewlyUnlockedUntilItIsOpened) {
    StartMap();
    Map().GoToIsland(I1);
    // Drops the I1 recorded by the landing, so that the list below holds the arrival alone.
    UnlockedEvents().clear();
    Map().Airship().StartTravelling(I2, 60, Currency::CashCurrency(Decimal(0)), CurrenciesSpentReason::AirshipSend, {});
    // The clock starts at 1000 s and the travel was started with 60 s, so it ends at 1060; the
    // 3600 s configured for this connection play no part.
    FrameUntil(1060);
    EXPECT_EQ(Map().NewlyUnlockedIslandId(), I2);
    EXPECT_EQ(UnlockedEvents(), std::vector<IslandId>{I2});
    // After a restart the pending island is derived from the airship again.
    Map().Serialize();
    StartMap();
    EXPECT_EQ(Map().NewlyUnlockedIslandId(), I2);
    Map().GoToIsland(I2);
    EXPECT_EQ(Map().NewlyUnlockedIslandId(), IslandId::None);
}

TEST_F(WorldMapTest, VisibilityChangesOnlyWhenItDiffersAndGoToIslandOnlyWhileShown) {
    StartMap();
    Map().ToggleWorldMap(true);
    // The map is already shown after StartMap, so showing it again raises nothing.
    EXPECT_TRUE(Visibility().empty());
    Map().ToggleWorldMap(false);
    Map().ToggleWorldMap(false);
    EXPECT_EQ(Visibility(), std::vector<bool>{false});
    Map().GoToIsland(I1);
    EXPECT_TRUE(Islands().Opened.empty());
}

TEST_F(WorldMapTest, StoredAndUnlockedIslandsAreVisibleAndSavedAsNumbers) {
    // Must be stored before StartMap for the new map to find it. The 0 is I1, which is also
    // unlocked below; the set keeps it once.
    WorldMapStorage().Set("VisibleIslands", std::vector<std::int32_t>{0});
    Islands().Unlocked = {I1, I3};
    StartMap();
    EXPECT_EQ(Map().VisibleIslands(), (std::set<IslandId>{I1, I3}));
    Map().IslandShown(I5);
    EXPECT_TRUE(Map().IsIslandVisible(I5));
    Map().Serialize();
    EXPECT_EQ(WorldMapStorage().GetList<std::int32_t>("VisibleIslands"), (std::vector<std::int32_t>{0, 2, 4}));
    // The default of -1 makes a missing entry fail the comparison.
    EXPECT_EQ(WorldMapStorage().GetStorageDict("Airship").Get<std::int32_t>("State", -1), 1);
}

// The reveal rule: an island is discovered once a connection in its list starts at an unlocked
// island. Connections: 1->2, 2->3, 4->1 and 5->4.
struct RevealCase {
    // Used as the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Replaces the fake's whole set, including the I1 it holds by default.
    std::set<IslandId> unlocked;
    std::vector<IslandId> revealed;
};

class WorldMapRevealTest : public WorldMapTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(WorldMapRevealTest, RevealsWhatAnUnlockedIslandLeadsTo) {
    const RevealCase& c = GetParam();
    UseConnections(C("a", 0, 1, 10) + C("b", 1, 2, 10) + C("c", 3, 0, 10) + C("d", 4, 3, 10));
    Islands().Unlocked = c.unlocked;
    StartMap();
    // With I1 and I2 unlocked, 1->2 leads to an island already visible and adds nothing, while
    // 2->3 adds I3. The vectors are compared in order.
    EXPECT_EQ(Map().RevealIslands(), c.revealed);
    for (const IslandId id : c.revealed) EXPECT_TRUE(Map().IsIslandVisible(id));
    // Being revealed is not being unlocked: in the first case I2 is now visible but still locked,
    // so 2->3 does not go on to reveal I3.
    EXPECT_TRUE(Map().RevealIslands().empty());  // once only
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMapRevealTest,
    ::testing::Values(
        // 4->1 does not reveal 4 from 1: the connection starts at the locked island.
        RevealCase{"FirstIsland", {I1}, {I2}},
        RevealCase{"SecondIsland", {I1, I2}, {I3}},
        // Unlocked 4 is visible anyway; 5->4 starts at locked 5, so 5 stays hidden.
        RevealCase{"UnlockedFromEndStaysHidden", {I4}, {I1}},
        RevealCase{"NothingUnlocked", {}, {}}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kor::testing
