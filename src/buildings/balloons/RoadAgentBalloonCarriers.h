// The island's cars, pedestrians and boats as balloon carriers. An agent is free while no balloon
// icon is set on it; showing a balloon puts the WalkerBalloon icon on the agent (its icon manager is
// added the first time) and, when the balloon ends, takes the icon away again. Agents are walked in
// the road-agent spawner's order of creation.
//
// A component of a normal island's root, beside the road-agent spawner it reads.
#pragma once

#include "buildings/balloons/IWalkerBalloonCarriers.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

class GridTileIconManager;
class OverlayManager;
class RoadAgent;
class RoadAgentSpawner;
class Timing;

class RoadAgentBalloonCarriers : public engine::Component, public IWalkerBalloonCarriers {
public:
    RoadAgentBalloonCarriers() { SetReceivesFrameCalls(false); }

    // Keeps the collaborators (timing and overlays not owned; they outlive the island; overlays may
    // be null, and then no balloon can show).
    void Initialize(RoadAgentSpawner& spawner, const Timing& timing, OverlayManager* overlayManager);

    std::size_t FreeCarrierCount() const override;
    // Without an icon to show it on (no overlays or no template), the balloon expires at once.
    void ShowBalloon(std::size_t freeCarrier, const std::shared_ptr<WalkerBalloon>& balloon) override;

    // Whether the agent shows a balloon now.
    static bool CarriesBalloon(const RoadAgent& agent);

private:
    engine::Handle<RoadAgentSpawner> _spawner;
    const Timing* _timing = nullptr;  // not owned
    engine::Handle<OverlayManager> _overlayManager;
};

}  // namespace kor
