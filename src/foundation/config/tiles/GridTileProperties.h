// The configuration of anything that can stand on the grid: its footprint in cells, whether it may
// be placed mirrored and the surface it needs. Plain tiles (scenery, roads, the airship platform, the
// buy sign) use it as it is; building and expansion-chest properties build on it.
#pragma once

#include <string>
#include <string_view>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class GridTileProperties : public BaseProperties {
public:
    // The "surface" text of a tile that may stand anywhere.
    static constexpr std::string_view AllSurfacesText = "all";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = "scenery"},
        BalancePropertyClassAttribute{.Key = "road"},
        BalancePropertyClassAttribute{.Key = "airshipPlatform"},
        BalancePropertyClassAttribute{.Key = "expansionSign"},
        BalancePropertyAttribute{.Key = "blocksX", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "blocksY", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "mirrorable", .RequiredKey = false, .ParseType = PropertyParseType::Boolean},
        BalancePropertyAttribute{.Key = "surface", .ParseType = PropertyParseType::String},
    };

    GridTileProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "blocksX" (u) and "blocksY" (v), 0 each by default.
    GridSize Size() const { return _size; }
    // "mirrorable", default true.
    bool CanMirror() const { return _canMirror; }
    // "surface": a surface name (case ignored), or "all" for None; anything else (a missing key too)
    // is warned about and gives None.
    kor::SurfaceType SurfaceType() const { return _surfaceType; }

private:
    GridSize _size;
    bool _canMirror;
    kor::SurfaceType _surfaceType = kor::SurfaceType::None;
};

}  // namespace kor
