#include "engine/render/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace engine {

AlphaImage TextRasterizer::Rasterize(const TextLayout& layout, FontLibrary& fonts, float alignX) {
    AlphaImage image;
    image.Width = std::max(1, static_cast<int>(std::ceil(layout.Width)));
    image.Height = std::max(1, static_cast<int>(std::ceil(layout.Height)));
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height), 0);
    for (const ShapedLine& line : layout.Lines) {
        const float left = std::round((layout.Width - line.Width) * std::clamp(alignX, 0.0f, 1.0f));
        for (const ShapedGlyph& glyph : line.Glyphs) {
            FontLibrary::SizedFont* font = fonts.At(glyph.Font, layout.PixelSize);
            if (font == nullptr) continue;
            FT_Face face = font->Face;
            if (FT_Load_Glyph(face, glyph.Glyph, FT_LOAD_DEFAULT) != 0) continue;
            if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
            const int originX = static_cast<int>(std::lround(left + glyph.X)) + face->glyph->bitmap_left;
            const int originY = static_cast<int>(std::lround(line.Baseline + glyph.Y)) - face->glyph->bitmap_top;
            for (unsigned int row = 0; row < bitmap.rows; ++row) {
                const int y = originY + static_cast<int>(row);
                if (y < 0 || y >= image.Height) continue;
                const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                for (unsigned int column = 0; column < bitmap.width; ++column) {
                    const int x = originX + static_cast<int>(column);
                    if (x < 0 || x >= image.Width) continue;
                    // Joined letters overlap a little: combine coverage instead of overwriting it.
                    auto& target = image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) +
                                                static_cast<std::size_t>(x)];
                    const int a = target;
                    const int b = source[column];
                    target = static_cast<std::uint8_t>(a + b - a * b / 255);
                }
            }
        }
    }
    return image;
}

}  // namespace engine
