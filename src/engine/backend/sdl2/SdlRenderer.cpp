#include "engine/backend/sdl2/SdlRenderer.h"

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The draw list's vertices go to SDL without a copy.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, X) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, Tint) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, U) == offsetof(SDL_Vertex, tex_coord));

SdlRenderer::SdlRenderer(SDL_Window* window, bool software) {
    if (!software) {
        _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (_renderer == nullptr)
            Log::Warning(std::string("SDL: no accelerated renderer (") + SDL_GetError() + "), using software");
    }
    if (_renderer == nullptr) {
        // The software renderer draws into the window's surface; without this SDL would show that
        // surface through a second, GPU (or emulated GPU) renderer, which costs more than it saves.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        Log::Error(std::string("SDL: no renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _driver = info.name != nullptr ? info.name : "";
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, cached] : _textures) SDL_DestroyTexture(cached.Texture);
    _textures.clear();
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
}

void SdlRenderer::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (_renderer != nullptr) SDL_GetRendererOutputSize(_renderer, &width, &height);
}

SDL_Texture* SdlRenderer::Upload(const Texture2D& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    CachedTexture& cached = _textures[texture.Id()];
    cached.LastFrame = _frame;
    if (cached.Texture != nullptr && cached.Version == texture.Version()) return cached.Texture;
    int width = 0;
    int height = 0;
    if (cached.Texture != nullptr) SDL_QueryTexture(cached.Texture, nullptr, nullptr, &width, &height);
    if (cached.Texture == nullptr || width != texture.Width() || height != texture.Height()) {
        if (cached.Texture != nullptr) SDL_DestroyTexture(cached.Texture);
        // ARGB8888 is the format the software blitters blend fastest onto the window surface.
        cached.Texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           texture.Width(), texture.Height());
        if (cached.Texture == nullptr) {
            Log::Error("SDL: cannot create texture " + texture.Name() + ": " + SDL_GetError());
            _textures.erase(texture.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.Texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(cached.Texture,
                            texture.Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    std::vector<Uint32> argb(texture.Pixels().size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const Color32 c = texture.Pixels()[i];
        argb[i] = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
    }
    SDL_UpdateTexture(cached.Texture, nullptr, argb.data(), texture.Width() * 4);
    cached.Version = texture.Version();
    return cached.Texture;
}

void SdlRenderer::ReleaseUnused() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.LastFrame > UnusedFramesBeforeRelease) {
            SDL_DestroyTexture(it->second.Texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Draw(const DrawList& list) {
    if (_renderer == nullptr) return;
    ++_frame;
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    const int vertexCount = static_cast<int>(list.Vertices().size());
    for (const DrawCommand& command : list.Commands()) {
        const SDL_Rect rect{command.Viewport.X, command.Viewport.Y, command.Viewport.Width, command.Viewport.Height};
        SDL_RenderSetClipRect(_renderer, &rect);
        if (command.Type == DrawCommand::Kind::Clear) {
            const Color32 c = command.ClearColor.ToColor32();
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(_renderer, &rect);
            continue;
        }
        if (command.IndexCount == 0) continue;
        SDL_Texture* texture = command.Texture != nullptr ? Upload(*command.Texture) : nullptr;
        if (command.Texture != nullptr && texture == nullptr) continue;
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, list.Indices().data() + command.FirstIndex,
                           static_cast<int>(command.IndexCount));
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    ReleaseUnused();
}

void SdlRenderer::Present() {
    if (_renderer != nullptr) SDL_RenderPresent(_renderer);
}

std::optional<PixelImage> SdlRenderer::ReadPixels() const {
    if (_renderer == nullptr) return std::nullopt;
    PixelImage image;
    OutputSize(image.Width, image.Height);
    if (image.Width <= 0 || image.Height <= 0) return std::nullopt;
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(), image.Width * 4) != 0) {
        Log::Error(std::string("SDL: cannot read the frame back: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
