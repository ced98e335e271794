/*
 * Compares, for each kind of road, the number of agents wanted with the number alive, then removes
 * the surplus or creates what is missing. SpawnRoadAgents does all of this and runs once at
 * initialisation, on every road event and after a completed removal, so it has to cope with being
 * entered again from its own calls. Agents are held through handles, which may have gone empty,
 * and every listed agent carries a subscription to its removal that is taken back when it goes or
 * when the spawner is destroyed.
 */
#include "islands/agents/RoadAgentSpawner.h"

#include "engine/platform/Random.h"
#include "islands/GridEnumExtensions.h"
#include "islands/agents/RoadAgentsAssetCollection.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/Road.h"
#include "islands/roads/RoadBuilder.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

namespace {
using RoadHandler = Callback<void(Road*)>;
using RemovedHandler = Callback<void(MovingAgent*)>;
}  // namespace

void RoadAgentSpawner::Initialize(IsometricGrid& isometricGrid, RoadBuilder& roadBuilder, Timing& timing,
                                  OverlayManager* overlayManager) {
    _isometricGrid = engine::Handle<IsometricGrid>(&isometricGrid);
    _roadBuilder = engine::Handle<RoadBuilder>(&roadBuilder);
    _timing = &timing;
    _overlayManager = engine::Handle<OverlayManager>(overlayManager);
    SpawnRoadAgents();
    // Subscribed with the same object and method that OnDestroy binds again to unsubscribe; the
    // two places must stay in step.
    roadBuilder.RoadBuiltEvent += RoadHandler::Bind(this, &RoadAgentSpawner::OnRoadChanged);
    roadBuilder.RoadRemovedEvent += RoadHandler::Bind(this, &RoadAgentSpawner::OnRoadChanged);
}

// The cast drops the fraction: at 0.125 per cell, 7 cells want 0.875 and get no agent, 8 cells get
// one, and 20 cells want 2.5 and get two.
std::int32_t RoadAgentSpawner::AgentsFor(float agentsPerRoad, std::int32_t roads) {
    const float wanted = agentsPerRoad * static_cast<float>(roads);
    return static_cast<std::int32_t>(wanted);
}

std::vector<RoadAgent*> RoadAgentSpawner::GetRoadAgents(const std::function<bool(const RoadAgent&)>& predicate) const {
    std::vector<RoadAgent*> agents;
    // Handles whose agent no longer exists are skipped, so the result and ActiveCount are right
    // even before the list is pruned.
    for (const engine::Handle<RoadAgent>& handle : _activeRoadAgents)
        if (RoadAgent* agent = handle.Get(); agent != nullptr && predicate(*agent)) agents.push_back(agent);
    return agents;
}

std::size_t RoadAgentSpawner::ActiveCount() const {
    return GetRoadAgents([](const RoadAgent&) { return true; }).size();
}

void RoadAgentSpawner::SpawnRoadAgents() {
    IsometricGrid* grid = _isometricGrid.Get();
    RoadBuilder* builder = _roadBuilder.Get();
    if (grid == nullptr || builder == nullptr || _timing == nullptr || _spawning) return;
    // An agent created below that cannot be placed is removed at once, which spawns again: the
    // outer pass finishes the count.
    _spawning = true;
    std::erase_if(_activeRoadAgents, [](const engine::Handle<RoadAgent>& handle) { return !handle; });
    for (const Ratio& ratio : RoadTypeToRoadAgentRatio) {
        const RoadType kind = ratio.Type;
        // A road whose type contains several kinds is counted for each of them, so one cell can
        // add to the share of more than one ratio.
        const auto shares = [kind](const Road& road) { return GridEnumExtensions::Contains(road.RoadType(), kind); };
        const std::int32_t roads = builder->GetRoadCount(shares);
        std::vector<RoadAgent*> agents =
            GetRoadAgents([kind](const RoadAgent& agent) { return GridEnumExtensions::Contains(agent.RoadType(), kind); });
        // Negative when there are too many: 16 path cells at 0.125 want 2 agents, so with 5 alive
        // this is -3 and three draws follow.
        const std::int32_t missing = AgentsFor(ratio.AgentsPerRoad, roads) - static_cast<std::int32_t>(agents.size());
        if (missing < 0) {
            // The draws index a separate list of pointers, so OnAgentRemoved may erase from
            // _activeRoadAgents meanwhile without disturbing this loop. The list cannot be empty
            // here, since the wanted number is not below zero.
            for (std::int32_t i = 0; i < -missing; ++i)
                agents[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(agents.size())))]->Remove();
            continue;
        }
        if (missing == 0) continue;
        if (!builder->RoadExists([&shares, kind](const Road& road) { return shares(road) && road.HasNeighbour(kind); }))
            continue;
        // A kind without templates gets no agents.
        if (!RoadAgentsAssetCollection::IsAvailable()) continue;
        const std::vector<RoadAgentTemplate>& templates = RoadAgentsAssetCollection::Instance()->Templates(kind);
        if (templates.empty()) continue;
        for (std::int32_t i = 0; i < missing; ++i) {
            const RoadAgentTemplate& recipe =
                templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
            RoadAgent& agent = recipe.Instantiate(grid->GetTransform());
            // Subscribing and listing come before Initialize because Initialize may remove the
            // agent at once; OnAgentRemoved must then already be bound and find the agent in the
            // list, or a dead entry would stay behind.
            agent.RemovedEvent += RemovedHandler::Bind(this, &RoadAgentSpawner::OnAgentRemoved);
            _activeRoadAgents.emplace_back(&agent);
            agent.Initialize(*grid, *_timing, _overlayManager.Get(), kind);
        }
    }
    // Every `continue` above stays inside the loop over the ratios, so the flag is cleared on each
    // normal way out; a new early return after it is set would have to clear it too, or no agent
    // would ever be spawned again.
    _spawning = false;
}

void RoadAgentSpawner::OnRoadChanged(Road* road) {
    (void)road;
    SpawnRoadAgents();
}

void RoadAgentSpawner::OnAgentRemoved(MovingAgent* agent) {
    // Erased before any new spawning, so the agent that is going is no longer counted and its
    // place can be filled. Empty handles are dropped in the same pass.
    std::erase_if(_activeRoadAgents, [agent](const engine::Handle<RoadAgent>& handle) {
        return !handle || static_cast<MovingAgent*>(handle.Get()) == agent;
    });
    agent->RemovedEvent -= RemovedHandler::Bind(this, &RoadAgentSpawner::OnAgentRemoved);
    // An agent destroyed with its island (or by anyone else) is only forgotten; a completed removal
    // is replaced where the share calls for it.
    if (agent->RemovalCompleted()) SpawnRoadAgents();
}

// Takes back every subscription so that neither the builder nor an agent that lives on calls into
// a destroyed spawner. The builder may be gone already, hence the check. With the handles reset, a
// later SpawnRoadAgents returns at once.
void RoadAgentSpawner::OnDestroy() {
    if (RoadBuilder* builder = _roadBuilder.Get()) {
        builder->RoadBuiltEvent -= RoadHandler::Bind(this, &RoadAgentSpawner::OnRoadChanged);
        builder->RoadRemovedEvent -= RoadHandler::Bind(this, &RoadAgentSpawner::OnRoadChanged);
    }
    for (const engine::Handle<RoadAgent>& handle : _activeRoadAgents)
        if (RoadAgent* agent = handle.Get()) agent->RemovedEvent -= RemovedHandler::Bind(this, &RoadAgentSpawner::OnAgentRemoved);
    _activeRoadAgents.clear();
    _roadBuilder.Reset();
    _isometricGrid.Reset();
}

}  // namespace kor
