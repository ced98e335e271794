// One surface of an island and its share of the island's land, as the world map describes an island.
#pragma once

#include <string_view>

#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

struct SurfaceTypeInfo {
    kor::SurfaceType SurfaceType = kor::SurfaceType::None;
    // A fraction: 0.25 is a quarter.
    float Percentage = 0.0f;

    // A surface name (case ignored) and an invariant fraction (blanks, a sign on either side, a
    // decimal point and ',' groups allowed). On failure the warning "Parse error: Cannot parse {text}
    // to {SurfaceType|Single}" and false, result unchanged.
    static bool TryParse(std::string_view surfaceText, std::string_view fractionText, SurfaceTypeInfo& result);
};

}  // namespace kor
