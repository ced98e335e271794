/*
 * Adds a region component to an object and registers it with the updater; Own also makes the
 * object its region's element.
 */
#include "presentation/widgets/kit/HudRegion.h"

#include "presentation/hud/HUDRegionElement.h"

namespace kor::kit {

HUDRegion& HudRegion::Create(engine::GameObject& object, HUDRegionType type, HUDRegionUpdater& regions) {
    auto& region = object.AddComponent<HUDRegion>();
    region.SetHudRegion(type);
    // The type is set before the updater receives the region.
    regions.AddRegion(region);
    return region;
}

HUDRegion& HudRegion::Own(engine::GameObject& object, HUDRegionType type, HUDRegionUpdater& regions) {
    HUDRegion& region = Create(object, type, regions);
    region.AddElement(object.AddComponent<HUDRegionElement>());
    return region;
}

}  // namespace kor::kit
