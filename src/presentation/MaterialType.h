// The named materials interface images and sprites are drawn with (normal, clipped by a mask,
// greyscale, with added colour). The numbers are fixed: views and stored layouts name them.
#pragma once

#include <cstdint>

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

}  // namespace kor
