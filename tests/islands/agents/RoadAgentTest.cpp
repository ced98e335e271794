// Road agents: their waypoint paths, the sides they may take, movement on the game clock with its
// catch-up limit, pictures by heading and removal.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Random.h"
#include "islands/agents/AgentsTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "islands/agents/BoatPath.h"
#include "islands/agents/MovingImageAgent.h"
#include "islands/agents/PedestrianPath.h"
#include "islands/grid/GridNeighbour.h"

namespace kor {
namespace {

using D = Direction;
using Kind = RoadAgentPath::Kind;
using testing::AgentsTest;
using testing::Stepped;

// Checks road agents from the bottom up: waypoint paths through one cell, the choice of the next
// direction, movement over many cells, then visibility, pictures and removal. Most movement tests
// lay a small road whose shape forces the route, call the agent's step with a chosen number of
// seconds and compare position, cell or state. Fades run on the harness clock instead. Where a
// start could differ between runs, the random generator is seeded again first.
TEST(RoadAgentPathTest, TheTurnDecidesTheTableAndItsLength) {
    struct Case {
        const RoadAgentPath::Tables* tables;
        D origin, target;
        Kind kind;
        float length;
        std::size_t waypoints;
    };
    const auto& car = CarPath::SharedTables();
    const auto& walker = PedestrianPath::SharedTables();
    // Both directions are headings: equal ones go straight on, opposite ones turn back, and no
    // origin counts as straight. A clockwise change, such as NE to SE, takes the short inner turn
    // and the other way round the longer outer one.
    const std::vector<Case> cases{
        {&car, D::None, D::NE, Kind::Straight, 1.0f, 2},
        {&car, D::SE, D::SE, Kind::Straight, 1.0f, 2},
        {&car, D::SW, D::NE, Kind::UTurn, 1.2268f, 8},
        {&car, D::NE, D::SE, Kind::InnerTurn, 0.6472f, 5},   // clockwise
        {&car, D::NE, D::NW, Kind::OuterTurn, 1.2976f, 5},   // counter-clockwise
        {&walker, D::NE, D::SW, Kind::UTurn, 1.2f, 4},
        {&walker, D::NW, D::NE, Kind::InnerTurn, 0.8f, 3},
        {&walker, D::SE, D::NE, Kind::OuterTurn, 1.2f, 3},
        {&BoatPath::SharedTables(), D::NW, D::SE, Kind::UTurn, 1.5626f, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.origin) + " to " + ToString(c.target));
        EXPECT_EQ(RoadAgentPath::KindFor(c.origin, c.target), c.kind);
        const RoadAgentPath path(*c.tables, c.origin, c.target, {3, 2});
        EXPECT_NEAR(path.TotalDistance(), c.length, 1e-3f);
        ASSERT_EQ(path.GetWaypoints().size(), c.waypoints);
        // A path runs from the entry edge to the target side's edge, with the cell's index added.
        const GridPoint end = path.PositionAt(path.TotalDistance() + 1);
        // Reading one unit beyond the length stops at the last waypoint instead of running on.
        EXPECT_EQ(end, path.GetWaypoints().back().Point + GridIndex(3, 2));
    }
    // A combined direction fits no table: straight, with a warning.
    EXPECT_EQ(RoadAgentPath::KindFor(D::SE_NE, D::NE), Kind::Straight);
}

TEST(RoadAgentPathTest, ReadingAPathInterpolatesPositionsButNotHeadings) {
    const RoadAgentPath path(CarPath::SharedTables(), D::SW, D::NE, {0, 0});  // the U-turn towards NE
    EXPECT_EQ(path.PositionAt(0), GridPoint(0.8f, 1));
    EXPECT_EQ(path.RotationAt(0), 225);
    // Half-way along the first segment (0.35 long).
    const GridPoint middle = path.PositionAt(0.175f);
    // The segment runs along v only: u stays at 0.8 while v drops by 0.175 from 1.
    EXPECT_NEAR(middle.U, 0.8f, 1e-5f);
    EXPECT_NEAR(middle.V, 0.825f, 1e-5f);
    EXPECT_EQ(path.RotationAt(0.175f), 225);
    // The first segment ends at 0.35, so 0.36 already has the second waypoint's heading. In
    // between, the heading stays at 225 rather than sliding towards 195.
    EXPECT_EQ(path.RotationAt(0.36f), 195);
    // Far beyond the path's length of about 1.23, the index stays at the last of the eight
    // waypoints.
    EXPECT_EQ(path.WaypointIndexAt(100), 7u);
}

TEST_F(AgentsTest, DeadEndsTurnBackAndJunctionsNeverDo) {
    // The row u = 4, v = 1..5, crossed at (4, 3) by (5, 3) and (3, 3); a walkway at (4, 6).
    Lay(RoadType::Road, Row(4, 5));
    Lay(RoadType::Road, {{5, 3}, {3, 3}});
    Lay(RoadType::Path, {{4, 6}});
    auto& car = NewAgent<Car>(RoadType::Road);
    struct Case {
        GridIndex cell;
        D heading;  // the heading of entry
        std::vector<D> expected;
    };
    // On this grid NE leads to v + 1, SW to v - 1, NW to u + 1 and SE to u - 1. A car entering (5,
    // 3) with heading NW therefore came from (4, 3) and can only leave by SE.
    const std::vector<Case> cases{
        {{4, 5}, D::NE, {D::SW}},                // dead end (the walkway is no road): only the way back
        {{4, 1}, D::SW, {D::NE}},
        {{4, 3}, D::NE, {D::NE, D::SE, D::NW}},  // crossing: every way but back
        {{4, 3}, D::SE, {D::NE, D::SE, D::SW}},
        {{4, 2}, D::SW, {D::SW}},                // straight on
        {{5, 3}, D::NW, {D::SE}},
        {{4, 4}, D::None, {D::NE, D::SW}},       // a fresh start keeps both sides
        {{0, 0}, D::NE, {}},                     // no road: nowhere
        {{4, 6}, D::NE, {}},                     // a road of another kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.u) + "," + std::to_string(c.cell.v) + " " + ToString(c.heading));
        const RoadAgent::Directions found = car.PossibleDirections(c.cell, c.heading);
        // The comparison includes the order: the directions come as NE, SE, SW, NW, with closed
        // ones left out.
        EXPECT_EQ(std::vector<D>(found.begin(), found.end()), c.expected);
    }
}

TEST_F(AgentsTest, AnAgentStartsHalfWayAlongAUTurnAndWalksOneCellUnitPerSecond) {
    Lay(RoadType::Road, Row(4, 2));  // (4, 1) and (4, 2)
    auto& car = NewAgent<Car>(RoadType::Road);
    ASSERT_NE(car.Path(), nullptr);
    EXPECT_EQ(car.Speed(), 1.0f);
    // With only two cells, each has one neighbour, so the start is a U-turn whichever cell is
    // picked.
    EXPECT_EQ(RoadAgentPath::KindFor(car.OriginDirection(), car.TargetDirection()), Kind::UTurn);
    EXPECT_EQ(car.AmountTraveledInTile(), 0.5f);
    const GridIndex start = car.OriginIndex();
    // A dead end on both sides: the car goes to the other cell, turns and comes back, for ever.
    car.UpdateGridPositionAndAngle(car.Path()->TotalDistance() - 0.5 + 0.25);
    EXPECT_NE(car.OriginIndex(), start);
    // The step covers the rest of the first path, about 1.2268 - 0.5, plus 0.25. That surplus must
    // carry over into the next cell rather than be lost at the border.
    EXPECT_NEAR(car.AmountTraveledInTile(), 0.25f, 1e-5f);
    EXPECT_EQ(RoadAgentPath::KindFor(car.OriginDirection(), car.TargetDirection()), Kind::UTurn);
    EXPECT_FALSE(car.IsRemoving());
    // The game clock standing still moves nothing.
    const GridPoint before = car.GridPosition();
    Harness().Step(3, 0.0f);
    EXPECT_EQ(car.GridPosition(), before);
}

TEST_F(AgentsTest, TheGameAwayForLongerThanFiveMinutesMakesUpOnlyFiveMinutes) {
    // A ring of four cells: every cell has two open sides, so the way is the same every time.
    const std::vector<GridIndex> ring{{4, 4}, {4, 5}, {5, 5}, {5, 4}};
    Lay(RoadType::Road, ring);
    struct Run {
        double seconds;
        GridPoint point;
        GridIndex cell;
    };
    std::vector<Run> runs{{299.5, {}, {}}, {300, {}, {}}, {1000, {}, {}}, {300 + 1e-3, {}, {}}};
    for (Run& run : runs) {
        // The same seed gives each run the same start, so the end points differ only through the
        // seconds passed in.
        engine::Random::InitState(7);
        auto& car = NewAgent<Car>(RoadType::Road);
        car.UpdateGridPositionAndAngle(run.seconds);
        EXPECT_FALSE(car.IsRemoving());
        run.point = car.GridPosition();
        run.cell = car.OriginIndex();
        engine::Object::Destroy(car.GetGameObject());
        // Lets the destroyed car go before the next one is made.
        Harness().Step(1, 0.0f);
    }
    // Half a second below the limit must still make a difference, which shows that the cap is not
    // lower than 300 seconds.
    EXPECT_NE(runs[0].point, runs[1].point);
    EXPECT_EQ(runs[1].point, runs[2].point);
    // One millisecond over the limit is dropped entirely, so the points match exactly.
    EXPECT_EQ(runs[1].point, runs[3].point);
    EXPECT_EQ(runs[1].cell, runs[2].cell);
}

TEST_F(AgentsTest, AnAgentFadesOutWhereItsRoadEndsAndWithoutAnyRoad) {
    auto& lost = NewAgent<Car>(RoadType::Road);  // no road of its kind anywhere
    // With no road to start from, the agent is put at (1, 1) and begins to fade at once.
    EXPECT_EQ(lost.GridPosition(), GridPoint(1, 1));
    EXPECT_TRUE(lost.IsRemoving());
    int removals = 0;
    bool completed = false;
    // Reads the flag while the event is running, to tell that the fade had reached its end when
    // the agent was reported as removed.
    lost.RemovedEvent += [&](MovingAgent* agent) {
        ++removals;
        completed = agent->RemovalCompleted();
    };
    Harness().Step(10, 0.1f);
    EXPECT_EQ(removals, 0);
    // Half of the opacity is gone after one second, so the whole fade takes two; the 11 steps
    // below pass that mark.
    EXPECT_NEAR(lost.SpriteRenderer()->GetColor().a, 0.5f, 0.05f);
    Harness().Step(11, 0.1f);
    EXPECT_EQ(removals, 1);
    EXPECT_TRUE(completed);

    Lay(RoadType::Road, Row(2, 2));
    auto& car = NewAgent<Car>(RoadType::Road);
    // The car begins with a U-turn on a row of two cells, so its target is the other cell.
    // Destroying that one leaves it no road to enter.
    const GridIndex ahead = GetNeighbour(car.OriginIndex(), car.TargetDirection());
    grid->GetTileAt(ahead)->DestroyTile();
    // The car finishes its path through the cell, then fades.
    car.UpdateGridPositionAndAngle(car.Path()->TotalDistance() - 0.5 - 0.01);
    // The car is 0.01 short of the end of its path here; the next step takes it 0.01 beyond, where
    // the missing road is noticed.
    EXPECT_FALSE(car.IsRemoving());
    car.UpdateGridPositionAndAngle(0.02);
    EXPECT_TRUE(car.IsRemoving());
}

TEST_F(AgentsTest, BoatsHideUnderBridgesAndOnlyThere) {
    auto& boat = NewAgent<Boat>(RoadType::River);
    Road* river = fixture->PlaceRoad(*grid, RoadType::River, {1, 1});
    Road* bridge = fixture->PlaceRoad(*grid, RoadType::RoadOverWater, {1, 2});
    Road* path = fixture->PlaceRoad(*grid, RoadType::PathOverWater, {1, 3});
    EXPECT_TRUE(boat.VisibleOnRoad(river));
    EXPECT_FALSE(boat.VisibleOnRoad(bridge));
    EXPECT_FALSE(boat.VisibleOnRoad(path));
    EXPECT_TRUE(boat.VisibleOnRoad(nullptr));
    auto& car = NewAgent<Car>(RoadType::Road);
    // The same bridge that hides a boat leaves a car visible: the answer depends on the kind of
    // agent as well as on the road.
    EXPECT_TRUE(car.VisibleOnRoad(bridge));

}

TEST_F(AgentsTest, ABoatIsHiddenOnEnteringABridgeAndShownOnTheNextRiverCell) {
    Lay(RoadType::River, {{6, 1}, {6, 3}});
    Lay(RoadType::RoadOverWater, {{6, 2}});
    auto& boat = NewAgent<Boat>(RoadType::River);
    int bridges = 0, riversAfterBridge = 0;
    GridIndex cell = boat.OriginIndex();
    for (int step = 0; step < 100; ++step) {
        boat.UpdateGridPositionAndAngle(0.1);
        // Visibility is compared only when the cell changes, so the cell the boat starts in is not
        // checked.
        if (boat.OriginIndex() == cell) continue;
        cell = boat.OriginIndex();
        const bool onBridge = cell == GridIndex(6, 2);
        EXPECT_EQ(boat.SpriteRenderer()->Enabled(), !onBridge);
        if (onBridge) ++bridges;
        else if (bridges > 0) ++riversAfterBridge;
    }
    // Without these two counts the test would also pass if the boat never reached the bridge or
    // never came out again.
    EXPECT_GT(bridges, 0);
    EXPECT_GT(riversAfterBridge, 0);
}

// An agent standing still with a fixed heading.
class StillImageAgent : public MovingImageAgent {
public:
    float heading = 0;

protected:
    // The heading is taken over during initialization, so a test has to set it before calling
    // InitializeMovingAgent.
    void SetInitialPosition() override { _angle = heading; }
    // Left empty so that no update can change the heading.
    void UpdatePositionAndAngle(double) override {}
};

TEST_F(AgentsTest, TheHeadingPicksThePictureMirroredAsItsEntrySaysAndItFadesWithTheAgent) {
    engine::Texture2D texture(2, 2);
    // Owns the sprites, while the entries hold plain pointers to them, so this list has to outlive
    // the agents' use of the pictures.
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::vector<MovingAgent::MovingAgentSprite> entries;
    for (int i = 0; i < 4; ++i) {
        sprites.push_back(engine::Sprite::Create(&texture));
        entries.emplace_back(MovingAgent::Sprites{sprites.back().get()},
                             std::vector<MovingAgent::MovingAgentSprite::ChildSprite>{}, i == 1);
    }
    for (const auto& [heading, index] : std::vector<std::pair<float, int>>{{45, 0}, {135, 1}, {225, 2}, {315, 3}}) {
        auto& object = engine::GameObject::Create("Airship");
        auto& image = object.AddComponent<engine::Image>();
        auto& agent = object.AddComponent<StillImageAgent>();
        agent.heading = heading;
        // Image, pictures and heading are all in place before initialization, which already has to
        // show the right picture.
        agent.SetImages(&image, nullptr);
        agent.SetAgentSprites(entries);
        agent.InitializeMovingAgent(*timing);
        EXPECT_EQ(image.GetSprite(), sprites[static_cast<std::size_t>(index)].get()) << heading;
        // Mirroring shows as a negative x scale, and only the entry with index 1 asks for it.
        EXPECT_EQ(object.GetTransform().LocalScale().x < 0, index == 1) << heading;
        agent.Remove();
        Harness().Step(5, 0.1f);
        // Half a second is a quarter of the two second fade, which leaves 0.75.
        EXPECT_NEAR(image.GetColor().a, 0.75f, 0.06f);
    }
}

TEST(MovingAgentPicturesTest, TheHeadingPicksItsSectorAndNoPicturesPickNone) {
    struct Case {
        int count;
        float angle;
        int index;
    };
    // The circle is cut into equal sectors starting at 0 degrees, and the whole part decides: with
    // 8 pictures a sector is 45 degrees wide, so 359.9 gives 7.99 and picks 7, while 360 wraps
    // round to 0. With 4 pictures, 135 / 90 is 1.5 and picks 1. A count of zero gives -1, not a
    // valid index.
    for (const Case& c : std::vector<Case>{{4, 45, 0}, {4, 135, 1}, {4, 225, 2}, {4, 315, 3}, {8, 45, 1},
                                           {8, 135, 3}, {8, 225, 5}, {8, 315, 7}, {8, 0, 0}, {8, 359.9f, 7},
                                           {8, 360, 0}, {1, 200, 0}, {0, 45, -1}}) {
        EXPECT_EQ(MovingAgent::SpriteIndexFor(c.angle, c.count), c.index) << c.count << " at " << c.angle;
    }
}

}  // namespace
}  // namespace kor
