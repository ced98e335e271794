// The upright image of a rotated sprite quad that the software renderer draws: which quads it
// serves, and that a quarter turn of a 2 x 2 texture puts each texel where the turn takes it.
#include <gtest/gtest.h>

#include "engine/render/QuadRaster.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

DrawVertex V(float x, float y, float u, float v, Color32 tint = {255, 255, 255, 255}) { return {x, y, tint, u, v}; }

TEST(QuadRasterTest, ServesParallelogramsWithOneTintAndTellsRotatedOnes) {
    const DrawVertex upright[4] = {V(0, 0, 0, 0), V(10, 0, 1, 0), V(10, 10, 1, 1), V(0, 10, 0, 1)};
    ASSERT_TRUE(QuadShape::FromCorners(upright));
    EXPECT_FALSE(QuadShape::FromCorners(upright)->IsRotated());
    const DrawVertex turned[4] = {V(5, 0, 0, 0), V(10, 5, 1, 0), V(5, 10, 1, 1), V(0, 5, 0, 1)};
    ASSERT_TRUE(QuadShape::FromCorners(turned));
    EXPECT_TRUE(QuadShape::FromCorners(turned)->IsRotated());
    const DrawVertex skewedCorner[4] = {V(5, 0, 0, 0), V(10, 5, 1, 0), V(6, 12, 1, 1), V(0, 5, 0, 1)};
    EXPECT_FALSE(QuadShape::FromCorners(skewedCorner));
    const DrawVertex twoTints[4] = {V(5, 0, 0, 0), V(10, 5, 1, 0), V(5, 10, 1, 1), V(0, 5, 0, 1, {255, 0, 0, 255})};
    EXPECT_FALSE(QuadShape::FromCorners(twoTints));
}

TEST(QuadRasterTest, AQuarterTurnMovesEveryTexel) {
    Texture2D texture(2, 2);
    texture.SetFilter(FilterMode::Point);
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 128};
    const Color32 pixels[4] = {red, green, blue, white};  // top row red green, bottom row blue white
    texture.SetPixels(pixels);
    // The quad's first corner (texture top-left) at the top-right: a quarter turn clockwise on screen.
    const DrawVertex corners[4] = {V(4, 0, 0, 0), V(4, 4, 1, 0), V(0, 4, 1, 1), V(0, 0, 0, 1)};
    const auto shape = QuadShape::FromCorners(corners);
    ASSERT_TRUE(shape);
    const QuadImage image = QuadRaster::Rasterize(texture, *shape);
    ASSERT_EQ(image.Width, 4);
    ASSERT_EQ(image.Height, 4);
    EXPECT_EQ(image.OffsetX, -4);
    EXPECT_EQ(image.OffsetY, 0);
    auto at = [&](int x, int y) { return image.Argb[static_cast<std::size_t>(y * 4 + x)]; };
    auto argb = [](Color32 c) { return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; };
    EXPECT_EQ(at(3, 0), argb(red));    // top-right
    EXPECT_EQ(at(3, 3), argb(green));  // bottom-right
    EXPECT_EQ(at(0, 0), argb(blue));   // top-left
    EXPECT_EQ(at(0, 3), argb(white));  // bottom-left, its alpha kept
}

TEST(QuadRasterTest, PixelsOutsideTheQuadStayTransparent) {
    Texture2D texture(4, 4);
    std::vector<Color32> opaque(16, Color32{10, 20, 30, 255});
    texture.SetPixels(opaque);
    const DrawVertex diamond[4] = {V(10, 0, 0, 0), V(20, 10, 1, 0), V(10, 20, 1, 1), V(0, 10, 0, 1)};
    const QuadImage image = QuadRaster::Rasterize(texture, *QuadShape::FromCorners(diamond));
    ASSERT_EQ(image.Width, 20);
    EXPECT_EQ(image.Argb[0], 0u);                 // the bounding box's corner
    EXPECT_EQ(image.Argb[10 * 20 + 10] >> 24, 255u);  // the middle
}

}  // namespace
