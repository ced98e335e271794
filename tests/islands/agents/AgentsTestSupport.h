// Test support for road agents: the roads fixture on the offline game clock, agent templates of each
// kind without pictures (one car template with four), and agents whose movement step the test can
// call with a chosen time.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/time/Timing.h"
#include "islands/agents/Boat.h"
#include "islands/agents/Car.h"
#include "islands/agents/Pedestrian.h"
#include "islands/agents/RoadAgentSpawner.h"
#include "islands/agents/RoadAgentsAssetCollection.h"
#include "islands/roads/RoadsTestSupport.h"

namespace kor::testing {

// An agent whose step the test drives.
template <class T>
class Stepped : public T {
public:
    using T::UpdateGridPositionAndAngle;
    using T::VisibleOnRoad;
};

template <class T>
RoadAgentTemplate PlainAgent(const char* name) {
    return RoadAgentTemplate(name, [](engine::GameObject& object) -> RoadAgent& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        auto& agent = object.AddComponent<Stepped<T>>();
        agent.SetRenderers(&renderer, nullptr);
        return agent;
    });
}

class AgentsTest : public OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        timing = std::make_unique<Timing>(StorageDictionary());
        timing->GameTime();
        Harness().Step(1, 10.0f);
        fixture = std::make_unique<RoadsFixture>();
        grid = &fixture->MakeGrid();
        builder = &fixture->MakeBuilder(*grid);
        std::vector<RoadAgentsAssetCollection::RoadAgentPrefabs> entries;
        entries.push_back({RoadType::Road, {PlainAgent<Car>("car")}});
        entries.push_back({RoadType::Path, {PlainAgent<Pedestrian>("pedestrian")}});
        entries.push_back({RoadType::River, {PlainAgent<Boat>("boat")}});
        engine::GameObject::Create("RoadAgents").AddComponent<RoadAgentsAssetCollection>(std::move(entries));
    }

    // Roads of a kind on the cells, placed on the grid.
    void Lay(RoadType type, const std::vector<GridIndex>& cells) {
        for (GridIndex cell : cells) fixture->PlaceRoad(*grid, type, cell);
    }
    // A row of road cells along v from (u, 1).
    static std::vector<GridIndex> Row(int u, int count) {
        std::vector<GridIndex> cells;
        for (int v = 1; v < 1 + count; ++v) cells.emplace_back(u, v);
        return cells;
    }

    template <class T>
    Stepped<T>& NewAgent(RoadType type) {
        auto& agent = engine::GameObject::Create("Agent", grid->GetTransform()).AddComponent<Stepped<T>>();
        agent.SetRenderers(&agent.GetGameObject().template AddComponent<engine::SpriteRenderer>(), nullptr);
        agent.Initialize(*grid, *timing, nullptr, type);
        return agent;
    }

    std::unique_ptr<Timing> timing;
    std::unique_ptr<RoadsFixture> fixture;
    IsometricGrid* grid = nullptr;
    RoadBuilder* builder = nullptr;
};

}  // namespace kor::testing
