// The road agent spawner keeps every kind at its share of agents per road cell; spline agents travel
// their splines and report arrivals.
#include <gtest/gtest.h>

#include "islands/agents/AgentsTestSupport.h"
#include "islands/agents/SplineAgent.h"
#include "islands/agents/SplineAgentsAssetCollection.h"
#include "presentation/splines/BezierSpline.h"

namespace kor {
namespace {

using testing::AgentsTest;

// Lays roads on a test grid and checks how many agents the spawner holds for a kind of road, then
// sends spline agents along a 300 unit line and checks when they arrive. The spawner sits on the
// grid's own game object and is made before or after the roads, so both the first fill and the
// reaction to later changes are exercised. Time moves only through the harness: steps with a
// length run fades and travel, steps of zero length just let a frame pass. The spline tests
// collect arrivals in a list filled by the agent's completion event.
class RoadAgentSpawnerTest : public AgentsTest {
protected:
    RoadAgentSpawner& MakeSpawner() {
        RoadAgentSpawner& spawner = grid->GetGameObject().AddComponent<RoadAgentSpawner>();
        spawner.Initialize(*grid, *builder, *timing, nullptr);
        return spawner;
    }
    // Agents that are fading out are still in the list, so a count falls only once a removal has
    // finished.
    static std::size_t Count(const RoadAgentSpawner& spawner, RoadType type) {
        return spawner.GetRoadAgents([type](const RoadAgent& agent) { return agent.RoadType() == type; }).size();
    }
    // A connected snake of road cells over the rows u = 1.. (v = 1..7 each), `count` long.
    static std::vector<GridIndex> Snake(int count) {
        // Odd rows run upwards in v and even rows downwards, so the end of one row touches the
        // start of the next: (1, 7) is followed by (2, 7). A length of 25 fills three rows and
        // ends with (4, 7) to (4, 4).
        std::vector<GridIndex> cells;
        for (int u = 1; static_cast<int>(cells.size()) < count; ++u)
            for (int i = 0; i < 7 && static_cast<int>(cells.size()) < count; ++i)
                cells.emplace_back(u, u % 2 == 1 ? 1 + i : 7 - i);
        return cells;
    }
};

TEST(RoadAgentShareTest, TheShareIsTheWholePartInSinglePrecision) {
    struct Case {
        float ratio;
        std::int32_t roads, agents;
    };
    // 25 cells are the telling case: 0.08f is slightly below 0.08, so a wider product would stay
    // just under 2 and be cut to 1, while the single precision product rounds to exactly 2.
    for (const Case& c : std::vector<Case>{{0.08f, 0, 0}, {0.08f, 12, 0}, {0.08f, 13, 1}, {0.08f, 24, 1},
                                           {0.08f, 25, 2}, {0.08f, 100, 8}, {0.125f, 7, 0}, {0.125f, 8, 1},
                                           {0.125f, 16, 2}}) {
        EXPECT_EQ(RoadAgentSpawner::AgentsFor(c.ratio, c.roads), c.agents) << c.ratio << " x " << c.roads;
    }
}

TEST_F(RoadAgentSpawnerTest, TheThirteenthConnectedRoadCellBringsTheFirstCar) {
    RoadAgentSpawner& spawner = MakeSpawner();
    EXPECT_EQ(spawner.ActiveCount(), 0u);
    const std::vector<GridIndex> cells = Snake(25);
    // The spawner started on an empty grid, so each placement has to bring the count up to date by
    // itself. The steps fall at 13 cells (1.04) and 25 cells (2.0).
    for (std::size_t i = 0; i < cells.size(); ++i) {
        fixture->PlaceRoad(*grid, RoadType::Road, cells[i]);
        const std::size_t roads = i + 1;
        EXPECT_EQ(Count(spawner, RoadType::Road), roads < 13 ? 0u : roads < 25 ? 1u : 2u) << roads << " cells";
    }
    EXPECT_EQ(Count(spawner, RoadType::Path), 0u);
}

TEST_F(RoadAgentSpawnerTest, LoneCellsGetNoTrafficWhileOtherKindsStillDo) {
    std::vector<GridIndex> lone;
    // Both coordinates advance by two, so none of these 20 cells touches another. Counted as
    // connected road they would be enough for a car.
    for (int u = 0; u < 10; u += 2)
        for (int v = 1; v < 8; v += 2) lone.emplace_back(u, v);
    ASSERT_GE(lone.size(), 13u);
    Lay(RoadType::Road, lone);
    Lay(RoadType::Path, Row(1, 0));
    // Eight cells in two separate groups still add up to one pedestrian. Some of them touch road
    // cells, which does not make those road cells connected.
    Lay(RoadType::Path, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {3, 7}, {3, 6}});
    RoadAgentSpawner& spawner = MakeSpawner();
    EXPECT_EQ(Count(spawner, RoadType::Road), 0u);
    EXPECT_EQ(Count(spawner, RoadType::Path), 1u);
}

TEST_F(RoadAgentSpawnerTest, ACrossingCountsForBothOfItsKinds) {
    std::vector<GridIndex> row;
    for (int u = 0; u < 10; ++u) row.emplace_back(u, 0);  // the water strip
    for (int u = 0; u < 3; ++u) row.emplace_back(u, 1);
    Lay(RoadType::RoadOverWater, row);  // 13 cells, each both a road and a river
    RoadAgentSpawner& spawner = MakeSpawner();
    EXPECT_EQ(Count(spawner, RoadType::Road), 1u);
    EXPECT_EQ(Count(spawner, RoadType::River), 1u);
}

TEST_F(RoadAgentSpawnerTest, SurplusAgentsFadeOutAndCountUntilTheyAreGone) {
    Lay(RoadType::Road, Snake(25));
    RoadAgentSpawner& spawner = MakeSpawner();
    ASSERT_EQ(Count(spawner, RoadType::Road), 2u);
    grid->GetTileAt(Snake(25).back())->DestroyTile();  // 24 cells: one car too many
    std::vector<RoadAgent*> cars = spawner.GetRoadAgents([](const RoadAgent&) { return true; });
    ASSERT_EQ(cars.size(), 2u);
    // Adding the two flags checks that exactly one car was chosen, without fixing which one.
    EXPECT_EQ(cars[0]->IsRemoving() + cars[1]->IsRemoving(), 1);
    // One second is about half of the fade; the 12 steps that follow bring it to 2.2 seconds, past
    // its end.
    Harness().Step(10, 0.1f);
    EXPECT_EQ(Count(spawner, RoadType::Road), 2u);  // still fading
    Harness().Step(12, 0.1f);
    EXPECT_EQ(Count(spawner, RoadType::Road), 1u);
}

TEST_F(RoadAgentSpawnerTest, AnAgentGoneAnyOtherWayIsForgottenAndOneThatLeftIsReplaced) {
    Lay(RoadType::Path, Snake(16));
    RoadAgentSpawner& spawner = MakeSpawner();
    std::vector<RoadAgent*> walkers = spawner.GetRoadAgents([](const RoadAgent&) { return true; });
    ASSERT_EQ(walkers.size(), 2u);
    // Destroyed by someone else: dropped from the list, no dangling entry, no replacement.
    engine::Object::Destroy(walkers[0]->GetGameObject());
    Harness().Step(1, 0.0f);
    // The share for 16 cells is two, yet the gap stays open until a removal completes.
    EXPECT_EQ(spawner.ActiveCount(), 1u);
    // A completed removal spawns again at once, back to the share.
    walkers[1]->Remove();
    Harness().Step(25, 0.1f);
    std::vector<RoadAgent*> now = spawner.GetRoadAgents([](const RoadAgent&) { return true; });
    // The completed removal fills both gaps at once, the one it left and the one from the
    // destroyed walker.
    ASSERT_EQ(now.size(), 2u);
    for (RoadAgent* walker : now) {
        EXPECT_NE(walker, walkers[1]);
        EXPECT_FALSE(walker->IsRemoving());
    }
    // The spawner going first leaves the agents nothing to call.
    engine::Object::Destroy(spawner);
    // Nothing is expected after this: the check is that the agents can go down with the grid once
    // their spawner no longer exists.
    Harness().Step(1, 0.0f);
    engine::Object::Destroy(grid->GetGameObject());
    Harness().Step(1, 0.0f);
}

class SplineAgentTest : public AgentsTest {
protected:
    SplineAgent& Spawn(float duration) {
        auto& spline = engine::GameObject::Create("Spline").AddComponent<Splines::BezierSpline>();
        // Straight up the screen, 300 units long.
        spline.SetControlPoints({{0, 0, 0}, {0, 100, 0}, {0, 200, 0}, {0, 300, 0}});
        // The type has to match the one registered in SetUp, which is where the collection finds
        // the recipe.
        SplineAgent* agent =
            SplineAgentsAssetCollection::SpawnSplineAgent(SplineAgentType::FishingBoat, spline, duration, *grid, *timing);
        EXPECT_NE(agent, nullptr);
        agent->PathCompletedEvent += [this](SplineAgent*, bool reverse) { arrivals.push_back(reverse); };
        return *agent;
    }
    void SetUp() override {
        AgentsTest::SetUp();
        SplineAgentsAssetCollection::Recipe recipe = [](engine::GameObject& object) -> SplineAgent& {
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            auto& agent = object.AddComponent<SplineAgent>();
            agent.SetRenderers(&renderer, nullptr);
            return agent;
        };
        engine::GameObject::Create("SplineAgents")
            .AddComponent<SplineAgentsAssetCollection>(
                std::vector<SplineAgentsAssetCollection::SplineAgentPrefab>{{SplineAgentType::FishingBoat, recipe}});
    }
    std::vector<bool> arrivals;
};

TEST_F(SplineAgentTest, ItCrossesItsSplineInItsTimeAndReportsEachEnd) {
    SplineAgent& agent = Spawn(10);
    // 300 units in 10 seconds give a speed of 30.
    EXPECT_NEAR(agent.MoveSpeed(), 30, 0.01f);
    Harness().Step(5, 1.0f);
    EXPECT_EQ(agent.TravelledDistance(), 0);  // idle until started
    agent.StartMoving(false);
    Harness().Step(25, 0.2f);
    EXPECT_NEAR(agent.TravelledDistance(), 150, 1);
    EXPECT_NEAR(agent.Angle(), 0, 0.01f);  // heading up
    // Six more seconds make eleven in all, one more than the crossing needs, and still only one
    // arrival is reported.
    Harness().Step(30, 0.2f);
    EXPECT_EQ(arrivals, std::vector<bool>{false});
    EXPECT_EQ(agent.Speed(), 0);
    EXPECT_EQ(agent.GridPosition(), grid->GetGridPointForWorldPosition({0, 300, 0}));
    // Backwards it heads down and goes back over the whole spline.
    agent.StartMoving(true);
    Harness().Step(10, 0.2f);
    EXPECT_NEAR(agent.Angle(), 180, 0.01f);
    Harness().Step(60, 0.2f);
    EXPECT_EQ(arrivals, (std::vector<bool>{false, true}));
}

TEST_F(SplineAgentTest, StartedBackwardsAtOnceItArrivesAtOnce) {
    SplineAgent& agent = Spawn(10);
    agent.StartMoving(true);
    // A new agent stands at distance 0, which is where a backward journey ends, so the first step
    // already completes it.
    Harness().Step(1, 0.1f);
    EXPECT_EQ(arrivals, std::vector<bool>{true});
}

}  // namespace
}  // namespace kor
