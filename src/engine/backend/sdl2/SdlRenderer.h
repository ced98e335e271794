// Draws a DrawList with an SDL_Renderer: the texture cache (uploads of engine textures, again after a
// texture's version changed, dropped when a texture has not been drawn for a while), clears and
// clipped, batched triangles, and read-back of the drawn frame for screenshots.
//
// The software rasteriser copies axis-parallel quads quickly but fills rotated ones triangle by
// triangle, several times slower. So on the software renderer a rotated (or scaled and rotated)
// sprite quad is drawn from a cache of upright images of exactly the pixels it covers (QuadRaster),
// keyed by the quad's shape and texture, not by its place: a sprite that moves keeps its image, and
// one that turns makes a new one. Images not drawn for a while, or beyond the cache's pixel budget,
// are released.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer {
public:
    // Frames a texture may go undrawn before its upload is released.
    static constexpr std::uint64_t UnusedFramesBeforeRelease = 300;

    // Accelerated unless `software` is asked or no accelerated renderer opens. Null on failure:
    // check Valid().
    SdlRenderer(SDL_Window* window, bool software);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool Valid() const { return _renderer != nullptr; }
    bool IsSoftware() const { return _software; }
    const std::string& DriverName() const { return _driver; }
    void OutputSize(int& width, int& height) const;

    // Draws the list into the back buffer (does not present).
    void Draw(const DrawList& list);
    void Present();
    // The back buffer as drawn by the last Draw (before Present).
    std::optional<PixelImage> ReadPixels() const;

    int CachedTextures() const { return static_cast<int>(_textures.size()); }
    // Upright images of rotated quads held, and how many were made (software renderer only).
    int CachedQuadImages() const { return static_cast<int>(_quadImages.size()); }
    std::uint64_t QuadImagesMade() const { return _quadImagesMade; }
    // Pixels the cache of rotated quads may hold before it drops the least recently drawn.
    static constexpr std::int64_t QuadImagePixelBudget = 8 * 1024 * 1024;
    // Frames a rotated quad's image may go undrawn before it is released.
    static constexpr std::uint64_t UnusedFramesBeforeQuadRelease = 120;

private:
    struct CachedTexture {
        SDL_Texture* Texture = nullptr;
        std::uint64_t Version = 0;
        std::uint64_t LastFrame = 0;
    };

    struct QuadImageKey {
        std::uint64_t TextureId = 0;
        std::uint64_t TextureVersion = 0;
        std::int32_t Shape[10] = {};  // the quad's edges and texture mapping, quantised
        bool operator==(const QuadImageKey&) const = default;
    };
    struct QuadImageKeyHash {
        std::size_t operator()(const QuadImageKey& key) const;
    };
    struct CachedQuadImage {
        SDL_Texture* Texture = nullptr;
        int Width = 0, Height = 0, OffsetX = 0, OffsetY = 0;
        std::uint64_t LastFrame = 0;
    };

    SDL_Texture* Upload(const Texture2D& texture);
    void ReleaseUnused();
    void DrawTriangles(const DrawList& list, const DrawCommand& command, SDL_Texture* texture);
    // Draws the quad at `first` (four vertices) from its cached upright image; false when it is not
    // a rotated parallelogram quad that the cache serves.
    bool DrawRotatedQuad(const DrawList& list, const Texture2D& texture, int first);
    void ReleaseUnusedQuadImages();

    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    std::string _driver;
    std::uint64_t _frame = 0;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    std::unordered_map<QuadImageKey, CachedQuadImage, QuadImageKeyHash> _quadImages;
    std::int64_t _quadImagePixels = 0;
    std::uint64_t _quadImagesMade = 0;
};

}  // namespace engine
