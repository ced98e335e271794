// Hides and shows the regions of the heads-up display on behalf of a requester: an open popup hides
// the mask of its request, the main heads-up view hides regions for the world map and cinematics.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionType.h"

namespace kor {

class HUDRegionUpdater final : public engine::Component {
public:
    // Scene side: every region (not owned).
    void AddRegion(HUDRegion& region) { _hudRegions.emplace_back(&region); }

    static bool Contains(HUDRegionType regions, HUDRegionType region) {
        return (static_cast<std::int32_t>(regions) & static_cast<std::int32_t>(region)) != 0;
    }

    // Hides every region that shares a bit with the mask.
    void RequestHide(HUDRegion::Requester requester, HUDRegionType regions) {
        for (const engine::Handle<HUDRegion>& handle : _hudRegions) {
            HUDRegion* region = handle.Get();
            if (region != nullptr && Contains(regions, region->HudRegion())) region->RequestHide(requester);
        }
    }
    // Withdraws the requester from every region of All: the visiting-info region (and a region of
    // no type) is never touched.
    void RequestShow(HUDRegion::Requester requester) {
        for (const engine::Handle<HUDRegion>& handle : _hudRegions) {
            HUDRegion* region = handle.Get();
            if (region != nullptr && Contains(HUDRegionType::All, region->HudRegion())) region->RequestShow(requester);
        }
    }

private:
    std::vector<engine::Handle<HUDRegion>> _hudRegions;
};

}  // namespace kor
