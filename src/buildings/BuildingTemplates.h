// The templates the island's grid makes building tiles from: one per building kind of the
// configuration (types "residential", "commercial", "community" and "decoration"), each drawing the
// kind's picture (buildings/<key>), its level pictures (buildings/<key>_level<n>) and, while it is
// under construction, its construction site with the kind's construction picture as its shell.
#pragma once

#include <optional>
#include <vector>

#include "islands/tiles/GridTileTemplate.h"

namespace kor {

class ITileConfiguration;
class SpriteLibrary;

class BuildingTemplates {
public:
    // The sprite library is not owned and must outlive every tile made from the templates.
    BuildingTemplates() = delete;
    static std::vector<std::optional<GridTileTemplate>> Of(ITileConfiguration& configuration, SpriteLibrary& sprites);
};

}  // namespace kor
