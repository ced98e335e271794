// What the building popup shows: a placed building (Upgrade), one waiting for activation (Activate),
// a building offered for construction (Preview) or a landmark shown without buying (LandmarkPreview).
#pragma once

#include <cstdint>

namespace kor {

enum class BuildingPopupContent : std::int32_t { Upgrade = 0, Activate = 1, Preview = 2, LandmarkPreview = 3 };

}  // namespace kor
