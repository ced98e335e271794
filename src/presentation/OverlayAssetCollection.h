// The scene-wide collection of overlay templates by kind: what the overlay layer builds the
// progress bars over buildings and the airship, and the world map's island overlays, from.
#pragma once

#include <optional>
#include <vector>

#include "presentation/DictionaryAssetCollection.h"
#include "presentation/OverlayType.h"
#include "presentation/hud/OverlayTemplate.h"

namespace kor {

class OverlayAssetCollection final
    : public DictionaryAssetCollection<OverlayType, OverlayTemplate, OverlayAssetCollection> {
public:
    using Overlays = SerializableDictionary;

    explicit OverlayAssetCollection(std::vector<std::optional<Overlays>> entries)
        : DictionaryAssetCollection(std::move(entries)) {}
};

}  // namespace kor
