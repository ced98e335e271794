// Keeps an island's traffic in proportion to its roads: for every kind of road agent a share of
// agents per road cell of that kind. Whenever a road is built or removed and whenever an agent has
// gone, it creates the missing agents (only where some road of the kind has a placed neighbour of
// the kind, so lone cells get no traffic) or asks surplus ones, picked at random, to fade out.
// Agents still fading count until they are gone.
//
// One per loaded island, a component of the island's root; the agents are children of the grid
// object. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "islands/agents/RoadAgent.h"
#include "islands/roads/RoadType.h"

namespace kor {

class IsometricGrid;
class MovingAgent;
class OverlayManager;
class Road;
class RoadBuilder;
class Timing;

class RoadAgentSpawner : public engine::Component {
public:
    struct Ratio {
        RoadType Type;
        float AgentsPerRoad;
    };
    // Visited in this order.
    static constexpr std::array<Ratio, 3> RoadTypeToRoadAgentRatio{{
        {RoadType::Road, 0.08f},
        {RoadType::Path, 0.125f},
        {RoadType::River, 0.08f},
    }};

    RoadAgentSpawner() { SetReceivesFrameCalls(false); }

    // Keeps the collaborators (not owned; overlays may be null), spawns, then follows the builder's
    // road events.
    void Initialize(IsometricGrid& isometricGrid, RoadBuilder& roadBuilder, Timing& timing,
                    OverlayManager* overlayManager);

    // The active agents satisfying the predicate, in order of creation.
    std::vector<RoadAgent*> GetRoadAgents(const std::function<bool(const RoadAgent&)>& predicate) const;
    std::size_t ActiveCount() const;

    // Creates or removes agents until every kind has its share.
    void SpawnRoadAgents();

    // How many agents a number of road cells of a kind calls for (single precision, whole part).
    static std::int32_t AgentsFor(float agentsPerRoad, std::int32_t roads);

protected:
    void OnDestroy() override;

private:
    void OnRoadChanged(Road* road);
    void OnAgentRemoved(MovingAgent* agent);

    engine::Handle<IsometricGrid> _isometricGrid;
    engine::Handle<RoadBuilder> _roadBuilder;
    Timing* _timing = nullptr;                  // not owned
    engine::Handle<OverlayManager> _overlayManager;
    std::vector<engine::Handle<RoadAgent>> _activeRoadAgents;
    bool _spawning = false;
};

}  // namespace kor
