// The templates of the city's buildings for the scene's template collection: one per configured
// residential, commercial, community and decoration building, each drawn by the picture named after
// its base key (buildings/<key>).
#pragma once

#include <optional>
#include <vector>

#include "islands/tiles/GridTileTemplate.h"

namespace kor {

class ITileConfiguration;
class SpriteLibrary;

class BuildingTemplates {
public:
    BuildingTemplates() = delete;
    // The sprite library is not owned and must outlive every building made from the templates.
    static std::vector<std::optional<GridTileTemplate>> Of(ITileConfiguration& configuration, SpriteLibrary& sprites);
};

}  // namespace kor
