// The named materials interface images and sprites are drawn with (normal, clipped by a mask or
// drawn over it, greyscale, with added colour), handed out by MaterialAssetCollection. The numbers are
// fixed: views and stored layouts name them.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class MaterialType : std::int32_t {
    UITransparent = 0,
    UIClip = 1,
    UIClipGreyscale = 2,
    SpriteTransparent = 3,
    SpriteGreyScale = 4,
    SpriteAddColor = 5,
    SpriteGreyscaleTint = 6,
    UITransparentGreyscale = 7,
};

template <>
struct EnumNames<MaterialType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 8> Members{{
        {"UITransparent", 0},
        {"UIClip", 1},
        {"UIClipGreyscale", 2},
        {"SpriteTransparent", 3},
        {"SpriteGreyScale", 4},
        {"SpriteAddColor", 5},
        {"SpriteGreyscaleTint", 6},
        {"UITransparentGreyscale", 7},
    }};
};

}  // namespace kor
