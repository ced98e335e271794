/*
 * Reads a tile's footprint, mirroring and surface from the property dictionary once, at
 * construction, so the getters only return stored values.
 */
#include "foundation/config/tiles/GridTileProperties.h"

#include <utility>

#include "engine/core/Log.h"
#include "foundation/utilities/EnumExtensions.h"

namespace kor {

GridTileProperties::GridTileProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _size(GetProperty<std::int32_t>("blocksX", 0), GetProperty<std::int32_t>("blocksY", 0)),
      _canMirror(GetProperty("mirrorable", true, true)) {
    const std::string surface = GetProperty("surface", UnknownString.data());
    // Tested before the enum parse because "all" is no member name of SurfaceType and would
    // otherwise end in the warning.
    if (surface == AllSurfacesText) {
        _surfaceType = kor::SurfaceType::None;
    } else if (!EnumExtensions::TryParseEnum(surface, _surfaceType)) {
        // The key comes from BaseKey() because the baseKey parameter has already been moved into
        // the base class.
        engine::Log::Warning("Cannot parse '" + BaseKey() + "." + surface + "' to SurfaceType");
        _surfaceType = kor::SurfaceType::None;
    }
}

}  // namespace kor
