// The templates the island's grid makes building tiles from: one per building kind of the
// configuration (types "residential", "commercial", "community", "decoration" and "landmark"), each
// drawing the kind's picture (buildings/<key>), its level pictures (buildings/<key>_level<n>) and,
// while it is under construction, its construction site with the kind's construction picture as its
// shell; every building carries the icons manager over it and its upgrade sign (buildings/sign_*), a
// commercial building swells at each collection and a landmark carries the marking of its boost range.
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
