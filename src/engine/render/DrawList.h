// One frame's drawing, in screen pixels and in drawing order: textured, tinted triangles in batches of
// one texture each, plus clears of camera viewports. The model side fills it (sprites, then interface);
// the backend only uploads textures and hands the batches to the GPU or the software rasteriser.
//
// The colour mode of what is added (a material's, see Material.h) is turned into what every backend
// can draw: a batch names a variant of its texture (the original, its greyscale, or its silhouette:
// white where it covers) and a blend (alpha, or additive), and the vertex colours are set to match;
// an added colour becomes a second, additive pass of the silhouette tinted by that colour.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {

class Texture2D;

// Same layout as the backend's vertex type (position, colour, texture coordinate).
struct DrawVertex {
    float X = 0, Y = 0;
    Color32 Tint{255, 255, 255, 255};
    float U = 0, V = 0;
};

struct DrawRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// Which pixels of the texture a batch draws (the backend makes and keeps the variants).
enum class TextureVariant : std::uint8_t { Original, Greyscale, Silhouette };
// How a batch meets what is drawn below: over it by the alpha, or added (times the alpha).
enum class BlendMode : std::uint8_t { Alpha, Additive };

struct DrawCommand {
    enum class Kind { Triangles, Clear };
    Kind Type = Kind::Triangles;
    const Texture2D* Texture = nullptr;  // nullptr draws untextured (flat colour)
    TextureVariant Variant = TextureVariant::Original;
    BlendMode Blend = BlendMode::Alpha;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
    DrawRect Viewport;  // Clear: the area cleared; Triangles: the clip rectangle
    Color ClearColor;
};

class DrawList {
public:
    // GreyscaleTint lifts the luminance by this much (of 255) before the colour multiplies it, so that
    // dark texels (outlines) still show the colour: 18 %.
    static constexpr int GreyscaleLift = 46;

    void Reset(int screenWidth, int screenHeight);

    void Clear(DrawRect viewport, Color color);
    // Restricts the following triangles to a rectangle (a camera's viewport); full screen by default.
    void SetClip(DrawRect clip);
    // How the following quads and fans combine their colour with their texture (Tint after Reset).
    void SetColorMode(ColorMode mode) { _mode = mode; }
    ColorMode GetColorMode() const { return _mode; }
    // A quad of four vertices in order top-left, top-right, bottom-right, bottom-left (any winding works).
    void AddQuad(const Texture2D* texture, const DrawVertex (&corners)[4]);
    // A convex polygon drawn as a fan around its first vertex.
    void AddFan(const Texture2D* texture, const DrawVertex* vertices, int count);

    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    // Number of quads and fans added since Reset (for tests and statistics).
    int Primitives() const { return _primitives; }

private:
    DrawCommand& Batch(const Texture2D* texture, TextureVariant variant = TextureVariant::Original,
                       BlendMode blend = BlendMode::Alpha);
    // The vertices in the current colour mode other than Tint.
    void AddInMode(const Texture2D* texture, const DrawVertex* vertices, int count, bool fan);
    void AddTriangles(DrawCommand& batch, const DrawVertex* vertices, int count, bool fan);

    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    std::vector<DrawCommand> _commands;
    DrawRect _clip;
    int _width = 0;
    int _height = 0;
    int _primitives = 0;
    ColorMode _mode = ColorMode::Tint;
    std::vector<DrawVertex> _scratch;  // vertices recoloured for a mode
};

}  // namespace engine
