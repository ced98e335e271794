/*
 * Offers an island's road agents to the balloon spawner by position: one call counts the agents
 * without a balloon icon, a later one takes a number below that count and puts a balloon on the
 * agent found there. Both ask the road-agent spawner afresh with the same filter, so a number
 * holds only while no agent comes, goes or changes its icon in between. The icon itself is the
 * sole record of which agents are taken.
 */
#include "buildings/balloons/RoadAgentBalloonCarriers.h"

#include "buildings/balloons/WalkerBalloon.h"
#include "buildings/balloons/WalkerBalloonView.h"
#include "buildings/icons/GridTileIconManager.h"
#include "engine/core/GameObject.h"
#include "islands/agents/RoadAgentSpawner.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

namespace {

bool IsFree(const RoadAgent& agent) { return !RoadAgentBalloonCarriers::CarriesBalloon(agent); }

}  // namespace

void RoadAgentBalloonCarriers::Initialize(RoadAgentSpawner& spawner, const Timing& timing,
                                          OverlayManager* overlayManager) {
    _spawner = &spawner;
    _timing = &timing;
    _overlayManager = overlayManager;
}

bool RoadAgentBalloonCarriers::CarriesBalloon(const RoadAgent& agent) {
    // An agent without an icon manager counts as free; ShowBalloon adds the manager when it needs
    // one.
    const GridTileIconManager* icons = agent.GetGameObject().GetComponent<GridTileIconManager>();
    return icons != nullptr && icons->IsShowingIcon(GridTileIconType::WalkerBalloon);
}

std::size_t RoadAgentBalloonCarriers::FreeCarrierCount() const {
    const RoadAgentSpawner* spawner = _spawner.Get();
    return spawner == nullptr ? 0 : spawner->GetRoadAgents(IsFree).size();
}

void RoadAgentBalloonCarriers::ShowBalloon(std::size_t freeCarrier, const std::shared_ptr<WalkerBalloon>& balloon) {
    if (!balloon) return;
    const RoadAgentSpawner* spawner = _spawner.Get();
    const std::vector<RoadAgent*> agents = spawner != nullptr ? spawner->GetRoadAgents(IsFree) : std::vector<RoadAgent*>{};
    WalkerBalloonView* view = nullptr;
    // A place past the end of the fresh list, say 3 when just 3 agents are free now, leaves the
    // view null, and the balloon expires below.
    if (freeCarrier < agents.size() && _timing != nullptr) {
        engine::GameObject& carrier = agents[freeCarrier]->GetGameObject();
        GridTileIconManager* icons = carrier.GetComponent<GridTileIconManager>();
        if (icons == nullptr) {
            icons = &carrier.AddComponent<GridTileIconManager>();
            icons->Initialize(_overlayManager.Get());
        }
        view = icons->SetIcon<WalkerBalloonView>(GridTileIconType::WalkerBalloon);
        if (view != nullptr) {
            // The icon goes with the balloon, and the agent is free again.
            engine::Handle<GridTileIconManager> owner(icons);
            // The callback holds a handle, not the bare pointer, because the icon manager may be
            // destroyed before the balloon ends; the removal is then skipped.
            view->Initialize(balloon, *_timing, _overlayManager.Get(), [owner] {
                if (GridTileIconManager* manager = owner.Get()) manager->RemoveIcon(GridTileIconType::WalkerBalloon);
            });
        }
    }
    // A balloon nobody can see would block its place among the active ones until it timed out.
    if (view == nullptr) balloon->Expire();
}

}  // namespace kor
