// One region of the heads-up display (the level, the currency bars, the shop button, ...) with the
// widgets that belong to it. Several parties hide regions at the same time and independently (an
// open popup, the world map, a cinematic, the visiting view): the region shows again only when every
// requester that hid it has withdrawn. A requester may stand in the list more than once and then
// needs as many withdrawals.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "presentation/hud/HUDRegionElement.h"
#include "presentation/hud/HUDRegionType.h"

namespace kor {

class HUDRegion final : public engine::Component {
public:
    // Any object that hides regions, compared by identity.
    using Requester = const void*;

    // Scene side: the region's type and its elements (not owned).
    void SetHudRegion(HUDRegionType region) { _hudRegion = region; }
    void AddElement(HUDRegionElement& element) { _hudRegionElements.emplace_back(&element); }

    HUDRegionType HudRegion() const { return _hudRegion; }
    bool IsHidden() const { return !_requesters.empty(); }

    void RequestHide(Requester requester) {
        _requesters.push_back(requester);
        SetShowing(false);
    }
    // Withdraws one occurrence of the requester (none when it never asked); shows the region once
    // no requester is left.
    void RequestShow(Requester requester) {
        const auto found = std::find(_requesters.begin(), _requesters.end(), requester);
        if (found != _requesters.end()) _requesters.erase(found);
        if (_requesters.empty()) SetShowing(true);
    }
    void SetShowing(bool isShowing) {
        for (const engine::Handle<HUDRegionElement>& element : _hudRegionElements)
            if (HUDRegionElement* target = element.Get()) target->SetRegionShowing(isShowing);
    }

private:
    HUDRegionType _hudRegion = HUDRegionType::None;
    std::vector<engine::Handle<HUDRegionElement>> _hudRegionElements;
    std::vector<Requester> _requesters;
};

}  // namespace kor
