/*
 * Pairs overlay kinds with the templates that build them and hands the list to a collection
 * component. A template carries a building function, so listing it here does not yet create an
 * overlay.
 */
#include "islands/worldmap/IslandOverlays.h"

#include "engine/core/GameObject.h"
#include "islands/worldmap/IslandGoToOverlay.h"
#include "islands/worldmap/IslandSelectedOverlay.h"
#include "islands/worldmap/IslandUnlockOverlay.h"
#include "presentation/hud/ProgressOverlay.h"

namespace kor {

// AddTo passes on exactly this list, so a kind left out here is missing from the collection too.
std::vector<std::optional<OverlayAssetCollection::Overlays>> IslandOverlays::Entries() {
    std::vector<std::optional<OverlayAssetCollection::Overlays>> entries;
    entries.emplace_back(OverlayAssetCollection::Overlays(OverlayType::Progress, ProgressOverlay::Template()));
    entries.emplace_back(OverlayAssetCollection::Overlays(OverlayType::IslandButtons, IslandSelectedOverlay::Template()));
    entries.emplace_back(OverlayAssetCollection::Overlays(OverlayType::IslandGoTo, IslandGoToOverlay::Template()));
    entries.emplace_back(OverlayAssetCollection::Overlays(OverlayType::IslandUnlock, IslandUnlockOverlay::Template()));
    return entries;
}

OverlayAssetCollection& IslandOverlays::AddTo(engine::GameObject& object) {
    return object.AddComponent<OverlayAssetCollection>(Entries());
}

}  // namespace kor
