/*
 * Blends the glyph bitmaps of a finished layout into one coverage buffer, line by line. Glyph
 * positions come from the layout and bitmaps from the font library, which must have the same font
 * chain as the one used for shaping, since glyphs name their font by index.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace engine {

AlphaImage TextRasterizer::Rasterize(const TextLayout& layout, FontLibrary& fonts, float alignX) {
    AlphaImage image;
    // Never below 1, so an empty layout still gives a valid image with one clear pixel.
    image.Width = std::max(1, static_cast<int>(std::ceil(layout.Width)));
    image.Height = std::max(1, static_cast<int>(std::ceil(layout.Height)));
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height), 0);
    for (const ShapedLine& line : layout.Lines) {
        const float left = std::round((layout.Width - line.Width) * std::clamp(alignX, 0.0f, 1.0f));
        for (const ShapedGlyph& glyph : line.Glyphs) {
            const FontLibrary::GlyphBitmap* bitmap = fonts.Rendered(glyph.Font, layout.PixelSize, glyph.Glyph);
            if (bitmap == nullptr) continue;
            const int originX = static_cast<int>(std::lround(left + glyph.X)) + bitmap->Left;
            // Top counts upwards from the baseline to the bitmap's first row, while image rows
            // count downwards, hence the subtraction.
            const int originY = static_cast<int>(std::lround(line.Baseline + glyph.Y)) - bitmap->Top;
            for (int row = 0; row < bitmap->Height; ++row) {
                const int y = originY + row;
                if (y < 0 || y >= image.Height) continue;
                const std::uint8_t* source = bitmap->Pixels.data() + static_cast<std::ptrdiff_t>(row) * bitmap->Width;
                std::uint8_t* target = image.Pixels.data() + static_cast<std::ptrdiff_t>(y) * image.Width;
                // Clips the columns to the image up front. With originX -3 the loop starts at
                // column 3; a bitmap 10 wide at originX 5 in an image 12 wide stops before column
                // 7.
                const int firstColumn = std::max(0, -originX);
                const int lastColumn = std::min(bitmap->Width, image.Width - originX);
                for (int column = firstColumn; column < lastColumn; ++column) {
                    // Joined letters overlap a little: combine coverage instead of overwriting it.
                    const int a = target[originX + column];
                    const int b = source[column];
                    // The result stays within 0 to 255: 128 over 128 gives 256 - 64 = 192, and
                    // full coverage stays 255 whatever is added.
                    target[originX + column] = static_cast<std::uint8_t>(a + b - a * b / 255);
                }
            }
        }
    }
    return image;
}

}  // namespace engine
