// Turns a textured parallelogram (a rotated, scaled or sheared sprite quad) into an upright image of
// exactly the pixels it covers on the screen, so a renderer without fast rotated drawing (the
// software rasteriser) can draw it as a plain copy and keep the image for the next frames. The
// image is placed relative to the quad's first corner rounded to whole pixels; its pixels are
// straight-alpha ARGB (0xAARRGGBB), transparent outside the quad, sampled from the texture at pixel
// centres (nearest or bilinear by the texture's filter).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Texture2D;

struct QuadImage {
    int Width = 0;
    int Height = 0;
    // Where the image's top-left pixel goes, relative to the quad's first corner rounded to pixels.
    int OffsetX = 0;
    int OffsetY = 0;
    std::vector<std::uint32_t> Argb;
};

// The shape of a quad without its place: two edges from the first corner and the texture mapping.
// Quads that differ only by where they stand share one image.
struct QuadShape {
    float EdgeX[2] = {0, 0};  // first corner -> second corner
    float EdgeY[2] = {0, 0};  // first corner -> fourth corner
    float Uv0[2] = {0, 0};
    float UvX[2] = {0, 0};  // change of the texture coordinate along EdgeX
    float UvY[2] = {0, 0};  // ... along EdgeY

    // The quad's corners (order of DrawList::AddQuad: the third opposite the first) form a
    // parallelogram with an affine texture mapping and one tint; nullopt otherwise.
    static std::optional<QuadShape> FromCorners(const DrawVertex (&corners)[4]);
    // The edges are not parallel to the screen's axes (SDL draws axis-parallel quads as copies).
    bool IsRotated() const;
};

class QuadRaster {
public:
    // Largest image side drawn this way; a quad larger than that is left to the triangle path.
    static constexpr int MaximumSide = 2048;

    // An empty image when the quad is degenerate or too large.
    static QuadImage Rasterize(const Texture2D& texture, const QuadShape& shape);
};

}  // namespace engine
