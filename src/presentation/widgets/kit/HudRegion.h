// Puts an element of the heads-up display into one of its regions, which the display hides and
// shows together (while a popup covers them, during a visit).
#pragma once

#include "engine/core/GameObject.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionType.h"
#include "presentation/hud/HUDRegionUpdater.h"

namespace kor::kit {

class HudRegion {
public:
    HudRegion() = delete;

    // The region of `type` on the object, known to the updater; its elements are added by the caller.
    static HUDRegion& Create(engine::GameObject& object, HUDRegionType type, HUDRegionUpdater& regions);
    // A region of the object alone, whose one element is the object itself (a button on its own).
    static HUDRegion& Own(engine::GameObject& object, HUDRegionType type, HUDRegionUpdater& regions);
};

}  // namespace kor::kit
