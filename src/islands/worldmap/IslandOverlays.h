// The overlay templates of the game by kind, for the scene's overlay collection: the progress bar
// (over buildings and the airship) and the world map's island overlays.
#pragma once

#include <optional>
#include <vector>

#include "presentation/OverlayAssetCollection.h"

namespace engine {
class GameObject;
}

namespace kor {

class IslandOverlays {
public:
    IslandOverlays() = delete;

    static std::vector<std::optional<OverlayAssetCollection::Overlays>> Entries();
    // Adds the collection with every kind to the object.
    static OverlayAssetCollection& AddTo(engine::GameObject& object);
};

}  // namespace kor
