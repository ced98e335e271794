// Draws a DrawList with an SDL_Renderer: the texture cache (uploads of engine textures, again after a
// texture's version changed, dropped when a texture has not been drawn for a while), clears and
// clipped, batched triangles, and read-back of the drawn frame for screenshots.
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

private:
    struct CachedTexture {
        SDL_Texture* Texture = nullptr;
        std::uint64_t Version = 0;
        std::uint64_t LastFrame = 0;
    };

    SDL_Texture* Upload(const Texture2D& texture);
    void ReleaseUnused();

    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    std::string _driver;
    std::uint64_t _frame = 0;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
};

}  // namespace engine
