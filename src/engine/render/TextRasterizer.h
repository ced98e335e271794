// Draws a shaped text layout into an 8-bit coverage image (FreeType anti-aliased glyphs). The backend
// turns the image into a texture tinted with the label's colour.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/TextShaper.h"

namespace engine {

class FontLibrary;

struct AlphaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width * Height coverage values, rows top to bottom

    std::uint8_t At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
    }
};

class TextRasterizer {
public:
    // Each line is placed in the image's width by `alignX`: 0 left, 0.5 centred, 1 right.
    // The image is the layout's size rounded up (at least 1x1).
    static AlphaImage Rasterize(const TextLayout& layout, FontLibrary& fonts, float alignX);
};

}  // namespace engine
