// The templates of the city's buildings for the scene's template collection: one per configured
// residential, commercial, community, decoration and landmark building, each drawn by the picture
// named after its base key (buildings/<key>), with the icons manager over it; a commercial building
// swells at each collection and a landmark carries the marking of its boost range.
#pragma once

#include <optional>
#include <vector>

#include "islands/tiles/GridTileTemplate.h"

namespace kor {

class ITileConfiguration;
class OverlayManager;
class SpriteLibrary;

class BuildingTemplates {
public:
    BuildingTemplates() = delete;
    // The sprite library and the overlay manager (none: the buildings show no icons) are not owned
    // and must outlive every building made from the templates.
    static std::vector<std::optional<GridTileTemplate>> Of(ITileConfiguration& configuration, SpriteLibrary& sprites,
                                                           OverlayManager* overlayManager = nullptr);
};

}  // namespace kor
