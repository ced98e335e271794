/*
 * Draws a textured parallelogram into an ARGB image on the CPU. FromCorners reduces four vertices
 * to two edge vectors and the matching texture edges, or refuses shapes that do not fit that form.
 * Rasterize then inverts the edge matrix and maps each pixel centre back to quad coordinates and
 * on to a texel. Positions are relative to the first corner, and the image's offset says where its
 * top-left pixel lies from there. The shape carries no tint, so the pixels hold plain texture
 * colours.
 */
#include "engine/render/QuadRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Also serves IsRotated as the limit below which an edge component counts as zero.
constexpr float PositionTolerance = 0.05f;  // pixels
// Texture coordinates are fractions of the texture, hence the much smaller value: on a side of
// 2048 texels it is about 0.02 texel.
constexpr float UvTolerance = 1e-5f;

}  // namespace

// Corner 0 is the origin, corner 1 ends the x edge and corner 3 the y edge; corner 2 is only
// checked. Corners (10,10), (30,10), (30,20), (10,20) give the edges (20,0) and (0,10), and 10 +
// 20 + 0 = 30 confirms the third. All four tints must be equal, since a shape has no place for a
// gradient.
std::optional<QuadShape> QuadShape::FromCorners(const DrawVertex (&c)[4]) {
    if (!(c[0].Tint == c[1].Tint && c[0].Tint == c[2].Tint && c[0].Tint == c[3].Tint)) return std::nullopt;
    QuadShape shape;
    shape.EdgeX[0] = c[1].X - c[0].X;
    shape.EdgeX[1] = c[1].Y - c[0].Y;
    shape.EdgeY[0] = c[3].X - c[0].X;
    shape.EdgeY[1] = c[3].Y - c[0].Y;
    // The third corner closes the parallelogram, in position and in texture.
    if (std::abs(c[0].X + shape.EdgeX[0] + shape.EdgeY[0] - c[2].X) > PositionTolerance ||
        std::abs(c[0].Y + shape.EdgeX[1] + shape.EdgeY[1] - c[2].Y) > PositionTolerance)
        return std::nullopt;
    shape.Uv0[0] = c[0].U;
    shape.Uv0[1] = c[0].V;
    shape.UvX[0] = c[1].U - c[0].U;
    shape.UvX[1] = c[1].V - c[0].V;
    shape.UvY[0] = c[3].U - c[0].U;
    shape.UvY[1] = c[3].V - c[0].V;
    if (std::abs(c[0].U + shape.UvX[0] + shape.UvY[0] - c[2].U) > UvTolerance ||
        std::abs(c[0].V + shape.UvX[1] + shape.UvY[1] - c[2].V) > UvTolerance)
        return std::nullopt;
    return shape;
}

// An edge lies along an axis when either of its components is near zero. Mirrored quads and
// quarter turns therefore count as not rotated: the edges (0,20) and (-10,0) return false.
bool QuadShape::IsRotated() const {
    const bool xAlongAxis = std::abs(EdgeX[0]) < PositionTolerance || std::abs(EdgeX[1]) < PositionTolerance;
    const bool yAlongAxis = std::abs(EdgeY[0]) < PositionTolerance || std::abs(EdgeY[1]) < PositionTolerance;
    return !(xAlongAxis && yAlongAxis);
}

QuadImage QuadRaster::Rasterize(const Texture2D& texture, const QuadShape& shape) {
    QuadImage image;
    const float ax = shape.EdgeX[0], ay = shape.EdgeX[1], bx = shape.EdgeY[0], by = shape.EdgeY[1];
    // The signed area of the parallelogram, negative for mirrored quads, which the divisions below
    // handle through the sign. Near zero the quad has collapsed to a line and the inverse does not
    // exist.
    const float det = ax * by - ay * bx;
    if (std::abs(det) < 1e-3f || texture.Width() <= 0 || texture.Height() <= 0) return image;
    // Bounding box of the four corners, widened to whole pixels. Edges (3,4) and (-4,3) give x
    // from -4 to 3 and y from 0 to 7, so a 7 by 7 image with offset (-4, 0).
    const float xs[] = {0, ax, bx, ax + bx};
    const float ys[] = {0, ay, by, ay + by};
    const int x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    const int x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    const int y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    const int y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
    if (x1 - x0 <= 0 || y1 - y0 <= 0 || x1 - x0 > MaximumSide || y1 - y0 > MaximumSide) return image;
    image.Width = x1 - x0;
    image.Height = y1 - y0;
    image.OffsetX = x0;
    image.OffsetY = y0;
    // Pixels outside the quad are never written below and stay fully transparent.
    image.Argb.assign(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height), 0u);

    const int tw = texture.Width();
    const int th = texture.Height();
    const Color32* texels = texture.Pixels().data();
    const bool bilinear = texture.Filter() == FilterMode::Bilinear;
    // The texture coordinate's bounds: samples stay inside the quad's own rectangle of the texture
    // (an atlas neighbour must not bleed in).
    const float uA = shape.Uv0[0], uB = shape.Uv0[0] + shape.UvX[0] + shape.UvY[0];
    const float vA = shape.Uv0[1], vB = shape.Uv0[1] + shape.UvX[1] + shape.UvY[1];
    // Opposite corners are sorted, so flipped texture coordinates work too. For U from 0.25 to 0.5
    // on 64 texels the bounds are 16 and 31, the last texel inside.
    const float texMinX = std::min(uA, uB) * static_cast<float>(tw), texMaxX = std::max(uA, uB) * static_cast<float>(tw) - 1;
    const float texMinY = std::min(vA, vB) * static_cast<float>(th), texMaxY = std::max(vA, vB) * static_cast<float>(th) - 1;
    const int minX = static_cast<int>(texMinX), minY = static_cast<int>(texMinY);
    // A strip thinner than one texel would put the maximum below the minimum, which std::clamp
    // does not allow.
    const int maxX = std::max(minX, static_cast<int>(texMaxX)), maxY = std::max(minY, static_cast<int>(texMaxY));
    auto texel = [&](int x, int y) -> const Color32& {
        x = std::clamp(x, minX, maxX);
        y = std::clamp(y, minY, maxY);
        return texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(x)];
    };
    // Per pixel: the quad coordinates (s, t) of its centre, then the texture coordinate; all are
    // affine in the pixel, so they advance by constant steps along a row, and the pixels inside the
    // quad form one run per row, found from where s and t cross 0 and 1.
    const float dsdx = by / det, dtdx = -ay / det;
    // The steps form the inverse of the edge matrix. For edges (3,4) and (-4,3), det is 25 and s =
    // 0.12x + 0.16y, which is 1 at the end of the x edge, while t = -0.16x + 0.12y is 0 there.
    const float dsdy = -bx / det, dtdy = ax / det;
    const auto fw = static_cast<float>(tw), fh = static_cast<float>(th);
    // The run of i where 0 <= a + i * da < 1.
    auto run = [](float a, float da, int width, int& first, int& last) {
        // A coordinate that is constant along the row accepts or rejects the whole row; last =
        // first - 1 makes the range empty. Both calls only narrow the range, so an empty one stays
        // empty.
        if (da == 0) {
            if (!(a >= 0 && a < 1)) last = first - 1;
            return;
        }
        // With a = -0.5 and da = 0.1 the crossings are at 5 and 15. A negative step yields them in
        // reverse order, hence the swap.
        float lo = (0 - a) / da, hi = (1 - a) / da;
        if (lo > hi) std::swap(lo, hi);
        first = std::max(first, static_cast<int>(std::ceil(lo - 1e-4f)));
        last = std::min({last, static_cast<int>(std::floor(hi + 1e-4f)), width - 1});
    };
    for (int j = 0; j < image.Height; ++j) {
        // Sampling happens at pixel centres, half a pixel in from the pixel's corner.
        const float py = static_cast<float>(y0 + j) + 0.5f;
        const float px0 = static_cast<float>(x0) + 0.5f;
        const float s0 = px0 * dsdx + py * dsdy;
        const float t0 = px0 * dtdx + py * dtdy;
        int first = 0, last = image.Width - 1;
        run(s0, dsdx, image.Width, first, last);
        run(t0, dtdx, image.Width, first, last);
        std::uint32_t* row = image.Argb.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(image.Width);
        for (int i = first; i <= last; ++i) {
            const float s = s0 + static_cast<float>(i) * dsdx;
            const float t = t0 + static_cast<float>(i) * dtdx;
            // The run's ends are found with a margin: the exact test keeps the edges as the quad has them.
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            const float u = (shape.Uv0[0] + s * shape.UvX[0] + t * shape.UvY[0]) * fw;
            const float v = (shape.Uv0[1] + s * shape.UvX[1] + t * shape.UvY[1]) * fh;
            if (!bilinear) {
                const Color32& c = texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
                row[i] = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
                continue;
            }
            // Bilinear in fixed point: weights of 8 bits, channels summed in 32-bit integers.
            const float fu = u - 0.5f, fv = v - 0.5f;
            // Texel centres lie at half coordinates, which the shift by 0.5 accounts for. At u =
            // 10.75, fu is 10.25, so iu is 10 and wu is 64: three quarters of texel 10 and one
            // quarter of texel 11.
            const float flu = std::floor(fu), flv = std::floor(fv);
            const int iu = static_cast<int>(flu), iv = static_cast<int>(flv);
            const auto wu = static_cast<std::uint32_t>((fu - flu) * 256.0f);
            const auto wv = static_cast<std::uint32_t>((fv - flv) * 256.0f);
            const Color32& c00 = texel(iu, iv);
            const Color32& c10 = texel(iu + 1, iv);
            const Color32& c01 = texel(iu, iv + 1);
            const Color32& c11 = texel(iu + 1, iv + 1);
            // The four weights always add up to 65536, so the shift by 16 in mix divides by their
            // sum and 32768 rounds to nearest. Four equal texels come out unchanged, and the
            // largest sum, 255 * 65536 + 32768, fits 32 bits.
            const std::uint32_t w00 = (256 - wu) * (256 - wv), w10 = wu * (256 - wv), w01 = (256 - wu) * wv,
                                w11 = wu * wv;
            auto mix = [&](std::uint8_t Color32::*channel) {
                return (w00 * (c00.*channel) + w10 * (c10.*channel) + w01 * (c01.*channel) + w11 * (c11.*channel) +
                        32768u) >> 16;
            };
            row[i] = (mix(&Color32::a) << 24) | (mix(&Color32::r) << 16) | (mix(&Color32::g) << 8) | mix(&Color32::b);
        }
    }
    return image;
}

}  // namespace engine
