// The island's road agents as balloon carriers: an agent carries at most one balloon, shown through
// the balloon icon on it, and is free again once that balloon ends; a balloon that cannot be shown
// ends at once rather than holding a place among the active ones.
#include <gtest/gtest.h>

#include <memory>

#include "buildings/balloons/RoadAgentBalloonCarriers.h"
#include "buildings/balloons/WalkerBalloon.h"
#include "buildings/balloons/WalkerBalloonView.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "buildings/icons/GridTileIconManager.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "islands/agents/AgentsTestSupport.h"
#include "presentation/hud/OverlayManager.h"

namespace kor::testing {
namespace {

constexpr const char* CashConfig =
    "cash.type=walkerBalloon\ncash.balloonType=Cash\ncash.groupType=Cash\ncash.showDuration=20\n"
    "cash.cooldownAfterClickMinutes=0\ncash.cooldownAfterShowMinutes=0\n";

class BalloonCarriersTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
            GridTileIconAssetCollection::DefaultTemplates(nullptr));
        overlays = &engine::GameObject::Create("Overlays").AddComponent<OverlayManager>();
    }

    // A car on 13 connected road cells, then a pedestrian on 8 path cells (in that order).
    RoadAgentSpawner& CarAndPedestrian() {
        Lay(RoadType::Road, Row(1, 7));
        Lay(RoadType::Road, {{2, 7}, {2, 6}, {2, 5}, {2, 4}, {2, 3}, {2, 2}});
        Lay(RoadType::Path, Row(4, 7));
        Lay(RoadType::Path, {{5, 7}});
        RoadAgentSpawner& spawner = grid->GetGameObject().AddComponent<RoadAgentSpawner>();
        spawner.Initialize(*grid, *builder, *timing, nullptr);
        return spawner;
    }
    std::shared_ptr<WalkerBalloon> Balloon() { return std::make_shared<WalkerBalloon>(cash, WalkerBalloonServices{}); }
    static std::shared_ptr<WalkerBalloon> Carried(const RoadAgent& agent) {
        const auto* icons = agent.GetGameObject().GetComponent<GridTileIconManager>();
        const auto* view =
            icons != nullptr ? dynamic_cast<WalkerBalloonView*>(icons->GetIcon(GridTileIconType::WalkerBalloon)) : nullptr;
        return view != nullptr ? view->Balloon() : nullptr;
    }

    CombinedPropertiesDictionary dict{ConfigurationText{CashConfig}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    const WalkerBalloonProperties cash{dict, "cash"};
    OverlayManager* overlays = nullptr;
};

TEST_F(BalloonCarriersTest, EachAgentCarriesOneBalloonUntilItEnds) {
    RoadAgentSpawner& spawner = CarAndPedestrian();
    const std::vector<RoadAgent*> agents = spawner.GetRoadAgents([](const RoadAgent&) { return true; });
    ASSERT_EQ(agents.size(), 2u);
    auto& carriers = grid->GetGameObject().AddComponent<RoadAgentBalloonCarriers>();
    carriers.Initialize(spawner, *timing, overlays);
    EXPECT_EQ(carriers.FreeCarrierCount(), 2u);

    // The second free one is the pedestrian; then the car is the only free one left.
    const std::shared_ptr<WalkerBalloon> first = Balloon();
    carriers.ShowBalloon(1, first);
    EXPECT_EQ(Carried(*agents[1]), first);
    EXPECT_EQ(Carried(*agents[0]), nullptr);
    EXPECT_EQ(carriers.FreeCarrierCount(), 1u);
    const std::shared_ptr<WalkerBalloon> second = Balloon();
    carriers.ShowBalloon(0, second);
    EXPECT_EQ(Carried(*agents[0]), second);
    EXPECT_EQ(carriers.FreeCarrierCount(), 0u);
    EXPECT_FALSE(first->Expired());

    // The pedestrian's balloon ends: its icon goes and it is free again, the car still carries.
    first->Expire();
    EXPECT_FALSE(RoadAgentBalloonCarriers::CarriesBalloon(*agents[1]));
    EXPECT_TRUE(RoadAgentBalloonCarriers::CarriesBalloon(*agents[0]));
    EXPECT_EQ(carriers.FreeCarrierCount(), 1u);
}

TEST_F(BalloonCarriersTest, ABalloonThatCannotShowEndsAtOnce) {
    RoadAgentSpawner& spawner = CarAndPedestrian();
    auto& carriers = grid->GetGameObject().AddComponent<RoadAgentBalloonCarriers>();
    // No interface layer to put the icon on.
    carriers.Initialize(spawner, *timing, nullptr);
    const std::shared_ptr<WalkerBalloon> balloon = Balloon();
    carriers.ShowBalloon(0, balloon);
    EXPECT_TRUE(balloon->Expired());
    EXPECT_EQ(carriers.FreeCarrierCount(), 2u);
}

}  // namespace
}  // namespace kor::testing
