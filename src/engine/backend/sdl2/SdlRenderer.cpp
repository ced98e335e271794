#include "engine/backend/sdl2/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/QuadRaster.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Colours as the engine keeps them (bytes R, G, B, A) become SDL's ARGB words: a little-endian load
// of the four bytes with red and blue swapped. Pixel loops here run in every build, debug ones too,
// so each pixel costs a few instructions and no call.
static_assert(sizeof(Color32) == 4 && std::endian::native == std::endian::little);
// Returns the AND of the pixels' alpha bits (0xFF000000 when every one is opaque), which costs
// nothing beside the swap and tells whether the pixels may be copied without blending.
std::uint32_t ToArgb(const Color32* from, std::uint32_t* to, std::size_t count) {
    std::memcpy(to, from, count * 4);
    std::uint32_t alpha = 0xFF000000u;
    for (std::uint32_t *p = to, *end = to + count; p != end; ++p) {
        const std::uint32_t c = *p;
        alpha &= c;
        *p = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    }
    return alpha & 0xFF000000u;
}

}  // namespace

// The draw list's vertices go to SDL without a copy.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, X) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, Tint) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, U) == offsetof(SDL_Vertex, tex_coord));

SdlRenderer::SdlRenderer(SDL_Window* window, bool software) : _window(window) {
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
    // SDL names the drawing driver, not the chip's maker: the nearest this backend can report.
    SystemInfo::SetGraphicsDeviceVendor(_driver);
}

SdlRenderer::SdlRenderer(SDL_Surface* target) : _target(target) {
    _renderer = SDL_CreateSoftwareRenderer(target);
    if (_renderer == nullptr) {
        Log::Error(std::string("SDL: no renderer for a render texture: ") + SDL_GetError());
        return;
    }
    _driver = "software";
    _software = true;
}

void SdlRenderer::DrawInto(RenderTexture& target, const DrawList& list) {
    if (_renderer == nullptr || target.Width() <= 0 || target.Height() <= 0) return;
    TargetRenderer& entry = _targets[target.Id()];
    if (entry.Surface == nullptr) {
        // ARGB words: the format SDL's software drawing is fast on (on any other it converts the
        // whole target for every call).
        entry.Surface = SDL_CreateRGBSurfaceWithFormat(0, target.Width(), target.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
        if (entry.Surface == nullptr) {
            Log::Error(std::string("SDL: cannot draw into render texture: ") + SDL_GetError());
            _targets.erase(target.Id());
            return;
        }
        entry.Renderer = std::make_unique<SdlRenderer>(entry.Surface);
    }
    // Drawn for the screen's next Draw, which counts its frame up first.
    entry.Frame = _frame + 1;
    if (!entry.Renderer->Valid()) return;
    entry.Renderer->Draw(list);
    SDL_RenderFlush(entry.Renderer->_renderer);
    // Into the texture's own texels (the swap of red and blue goes both ways).
    const auto* from = static_cast<const std::uint8_t*>(entry.Surface->pixels);
    for (int y = 0; y < target.Height(); ++y) {
        Color32* row = target.Texels() + static_cast<std::ptrdiff_t>(y) * target.Width();
        ToArgb(reinterpret_cast<const Color32*>(from + static_cast<std::ptrdiff_t>(y) * entry.Surface->pitch),
               reinterpret_cast<std::uint32_t*>(row), static_cast<std::size_t>(target.Width()));
    }
    target.Apply();
}

void SdlRenderer::ReleaseUndrawnTargets() {
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (it->second.Frame < _frame) {
            it->second.Renderer.reset();
            SDL_FreeSurface(it->second.Surface);
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, target] : _targets) {
        target.Renderer.reset();
        SDL_FreeSurface(target.Surface);
    }
    _targets.clear();
    for (auto& [id, cached] : _textures) SDL_DestroyTexture(cached.Texture);
    _textures.clear();
    for (auto& [key, cached] : _quadImages) SDL_FreeSurface(cached.Image);
    _quadImages.clear();
    for (auto& [key, cached] : _scaledImages) {
        if (cached.Image != nullptr) SDL_FreeSurface(cached.Image);
    }
    _scaledImages.clear();
    if (_stretchTarget != nullptr) SDL_FreeSurface(_stretchTarget);
    if (_mirrorTarget != nullptr) SDL_DestroyTexture(_mirrorTarget);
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
    ToArgb(texture.Pixels().data(), argb.data(), argb.size());
    SDL_UpdateTexture(cached.Texture, nullptr, argb.data(), texture.Width() * 4);
    cached.Version = texture.Version();
    return cached.Texture;
}

void SdlRenderer::ReleaseUnused() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.LastFrame > (_software ? UnusedFramesBeforeSoftwareRelease : UnusedFramesBeforeRelease) &&
            MayFree()) {
            ++_freesThisFrame;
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
    _freesThisFrame = 0;
    _imagesMadeThisFrame = 0;
    _plainCopiesThisFrame = 0;
    _flatFillsThisFrame = 0;
    for (const DrawCommand& command : list.Commands()) {
        const SDL_Rect rect{command.Viewport.X, command.Viewport.Y, command.Viewport.Width, command.Viewport.Height};
        // A render texture's passes clip to all of it: no clip at all, as SDL's software geometry
        // with a clip draws each call through a cleared copy of the whole target.
        const bool whole = _target != nullptr && rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= _target->w &&
                           rect.y + rect.h >= _target->h;
        SDL_RenderSetClipRect(_renderer, whole ? nullptr : &rect);
        if (command.Type == DrawCommand::Kind::Clear) {
            const Color32 c = command.ClearColor.ToColor32();
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(_renderer, &rect);
            continue;
        }
        if (command.IndexCount == 0) continue;
        const Texture2D* source =
            command.Texture != nullptr ? &_variants.Get(*command.Texture, command.Variant, _frame) : nullptr;
        const bool additive = command.Blend == BlendMode::Additive;
        SDL_SetRenderDrawBlendMode(_renderer, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        if (_software && _imageCaches) {
            // Uploaded only when SDL has to draw from the texture itself: a sprite whose quads all
            // come from cached images keeps no upload (it is released once unused for a while).
            LazyUpload upload{this, source, additive};
            DrawTriangles(list, command, source, upload);
            upload.Restore();
            continue;
        }
        SDL_Texture* texture = source != nullptr ? Upload(*source) : nullptr;
        if (source != nullptr && texture == nullptr) continue;
        if (additive && texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
        RenderIndexed(texture, list, command.FirstIndex, command.FirstIndex + command.IndexCount);
        if (additive && texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    ReleaseUndrawnTargets();
    ReleaseUnused();
    _variants.ReleaseUnused(_frame);
    // A frame drawn without the caches (the reference they are measured against) drew nothing from
    // them, so it tells nothing of which of their images the view has left behind.
    if (!_imageCaches) return;
    ReleaseUnusedQuadImages();
    ReleaseUnusedScaledImages();
    // Scratch grown for a large quad is not kept once a frame has gone without it.
    if (_scratchFrame < _frame) {
        if (_stretchTarget != nullptr &&
            static_cast<std::size_t>(_stretchTarget->w) * static_cast<std::size_t>(_stretchTarget->h) > ScratchPixelsKept)
            SDL_FreeSurface(std::exchange(_stretchTarget, nullptr));
        if (_sourcePixels.size() > ScratchPixelsKept) std::vector<std::uint32_t>().swap(_sourcePixels);
    }
}

std::size_t SdlRenderer::QuadImageKeyHash::operator()(const QuadImageKey& key) const {
    std::uint64_t h = key.TextureId * 0x9E3779B97F4A7C15ull ^ key.TextureVersion;
    for (const std::int32_t part : key.Shape) h = (h ^ static_cast<std::uint32_t>(part)) * 0x100000001B3ull;
    return static_cast<std::size_t>(h);
}

void SdlRenderer::RenderIndexed(SDL_Texture* texture, const DrawList& list, std::uint32_t first, std::uint32_t end) {
    // SDL looks at every vertex it is given (it checks each texture coordinate), so it gets only the
    // ones these triangles use, not the whole frame's: indices rebased onto the lowest one.
    const int* indices = list.Indices().data();
    int lowest = indices[first], highest = indices[first];
    for (std::uint32_t i = first + 1; i < end; ++i) {
        lowest = std::min(lowest, indices[i]);
        highest = std::max(highest, indices[i]);
    }
    _indices.resize(end - first);
    for (std::uint32_t i = first; i < end; ++i) _indices[i - first] = indices[i] - lowest;
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data()) + lowest;
    SDL_RenderGeometry(_renderer, texture, vertices, highest - lowest + 1, _indices.data(),
                       static_cast<int>(_indices.size()));
}

SDL_Surface* SdlRenderer::MakeImage(const void* pixels, int width, int height, int pitch) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (image == nullptr) return nullptr;
    const auto* from = static_cast<const std::uint8_t*>(pixels);
    auto* to = static_cast<std::uint8_t*>(image->pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * image->pitch, from + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(image, 1);
    return image;
}

void SdlRenderer::CopyImage(SDL_Surface* image, const DrawRect& to, const DrawRect& clip, Color32 tint, BlendMode blend,
                            const int* source, bool opaque) {
    SDL_Surface* screen = _target != nullptr ? _target : SDL_GetWindowSurface(_window);
    if (screen == nullptr) return;
    // What the renderer queued before is drawn first.
    SDL_RenderFlush(_renderer);
    const SDL_Rect clipRect{clip.X, clip.Y, clip.Width, clip.Height};
    SDL_SetClipRect(screen, &clipRect);
    // Unchanged modes leave the image's encoding alone; a tint or an added blend is blended per pixel.
    SDL_SetSurfaceColorMod(image, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(image, tint.a);
    // Opaque pixels blended come out as they are: a plain copy of their rows draws the same for a
    // fraction of the cost.
    const bool plain = opaque && blend != BlendMode::Additive && tint.r == 255 && tint.g == 255 && tint.b == 255 &&
                       tint.a == 255;
    SDL_SetSurfaceBlendMode(image, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                   : plain                      ? SDL_BLENDMODE_NONE
                                                                : SDL_BLENDMODE_BLEND);
    SDL_Rect target{to.X, to.Y, to.Width, to.Height};
    if (plain) ++_plainCopiesThisFrame;
    // SDL copies rows only between surfaces of one format: between ARGB and the window's XRGB it
    // converts pixel by pixel, slower than the blend. The image's pixels are seen in the screen's
    // format instead (the same bytes; the alpha byte the screen ignores is full).
    const SDL_PixelFormat* screenFormat = screen->format;
    if (plain && screenFormat->format != image->format->format && screenFormat->BytesPerPixel == 4 &&
        screenFormat->Rmask == 0x00FF0000u && screenFormat->Gmask == 0x0000FF00u && screenFormat->Bmask == 0x000000FFu &&
        SDL_MUSTLOCK(image) == SDL_FALSE) {
        if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels, image->w, image->h, 32, image->pitch,
                                                                   screenFormat->format)) {
            SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
            SDL_Rect from{0, 0, image->w, image->h};
            if (source != nullptr) from = SDL_Rect{source[0], source[1], source[2], source[3]};
            SDL_BlitSurface(view, &from, screen, &target);
            SDL_FreeSurface(view);
            SDL_SetClipRect(screen, nullptr);
            return;
        }
    }
    if (source != nullptr) {
        SDL_Rect from{source[0], source[1], source[2], source[3]};
        SDL_BlitSurface(image, &from, screen, &target);
    } else {
        SDL_BlitSurface(image, nullptr, screen, &target);
    }
    SDL_SetClipRect(screen, nullptr);
}

SDL_Texture* SdlRenderer::LazyUpload::Get() {
    if (!Tried) {
        Tried = true;
        Texture = Owner->Upload(*Source);
        if (Texture != nullptr && Additive) SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_ADD);
    }
    return Texture;
}

void SdlRenderer::LazyUpload::Restore() {
    if (Texture != nullptr && Additive) SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawTriangles(const DrawList& list, const DrawCommand& command, const Texture2D* source,
                                LazyUpload& upload) {
    const int* indices = list.Indices().data();
    const std::uint32_t end = command.FirstIndex + command.IndexCount;
    // Runs of triangles go to SDL as they are (it copies axis-parallel quads itself); a rotated quad
    // ends the run and is drawn from its upright image, keeping the drawing order.
    std::uint32_t runStart = command.FirstIndex;
    auto flush = [&](std::uint32_t upTo) {
        if (upTo <= runStart) return;
        if (source == nullptr) {
            RenderIndexed(nullptr, list, runStart, upTo);
        } else if (SDL_Texture* texture = upload.Get()) {
            RenderIndexed(texture, list, runStart, upTo);
        }
    };
    std::uint32_t at = command.FirstIndex;
    while (at + 3 <= end) {
        const int base = indices[at];
        const bool isQuad = at + 6 <= end && indices[at + 1] == base + 1 && indices[at + 2] == base + 2 &&
                            indices[at + 3] == base && indices[at + 4] == base + 2 && indices[at + 5] == base + 3;
        if (!isQuad) {
            at += 3;
            continue;
        }
        const DrawVertex* quad = list.Vertices().data() + base;
        const DrawVertex corners[4] = {quad[0], quad[1], quad[2], quad[3]};
        const std::optional<QuadShape> shape = QuadShape::FromCorners(corners);
        const std::optional<Color32> flat = shape && !shape->IsRotated() ? FlatColour(source, corners) : std::nullopt;
        if (flat) {
            // A flat colour over the quad (a dimmed sky over the whole view): filled, not a texel
            // scaled to the quad's size and blended through an image of that size.
            flush(at);
            runStart = FillFlat(corners, command.Viewport, *flat, command.Blend) ? at + 6 : at;
        } else if (source == nullptr) {
            // Left to SDL with the run.
        } else if (shape && shape->IsRotated()) {
            flush(at);
            if (DrawRotatedQuad(list, *source, base, command)) {
                runStart = at + 6;
            } else {
                runStart = at;  // drawn with the run after all
            }
        } else if (shape) {
            UprightImage image;
            if (UprightImageFor(*source, upload, corners, image)) {
                flush(at);
                if (image.Image != nullptr)
                    CopyImage(image.Image, image.Target, command.Viewport, Color32{255, 255, 255, 255}, command.Blend,
                              image.WholeImage ? nullptr : image.Source, image.Opaque);
                runStart = at + 6;
            }
        }
        at += 6;
    }
    runStart = std::min(runStart, end);
    flush(end);
}

std::optional<Color32> SdlRenderer::FlatColour(const Texture2D* texture, const DrawVertex (&c)[4]) {
    // Upright (the first edge along x, the second along y) and of one tint.
    if (std::abs(c[1].Y - c[0].Y) > 0.05f || std::abs(c[3].X - c[0].X) > 0.05f) return std::nullopt;
    if (!(c[1].Tint == c[0].Tint && c[2].Tint == c[0].Tint && c[3].Tint == c[0].Tint)) return std::nullopt;
    const Color32 tint = c[0].Tint;
    if (texture == nullptr) return tint;
    // Every corner maps into the same texel: the quad shows that texel's colour wherever it covers.
    const auto tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    const float u0 = std::min(c[0].U, c[2].U) * tw, u1 = std::max(c[0].U, c[2].U) * tw;
    const float v0 = std::min(c[0].V, c[2].V) * th, v1 = std::max(c[0].V, c[2].V) * th;
    const int x = static_cast<int>(std::floor(u0)), y = static_cast<int>(std::floor(v0));
    if (x < 0 || y < 0 || x >= texture->Width() || y >= texture->Height()) return std::nullopt;
    if (u1 > static_cast<float>(x + 1) + 1e-4f || v1 > static_cast<float>(y + 1) + 1e-4f) return std::nullopt;
    // Nor when a filter could mix in a neighbour: a point-filtered texel, or a texture of one texel.
    if (texture->Filter() != FilterMode::Point && (texture->Width() > 1 || texture->Height() > 1)) return std::nullopt;
    const Color32 texel =
        texture->Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->Width()) + static_cast<std::size_t>(x)];
    // SDL's colour and alpha modulation: each channel times the tint's, over 255.
    auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((unsigned{a} * b) / 255); };
    return Color32{times(texel.r, tint.r), times(texel.g, tint.g), times(texel.b, tint.b), times(texel.a, tint.a)};
}

bool SdlRenderer::FillFlat(const DrawVertex (&c)[4], const DrawRect& clip, Color32 colour, BlendMode blend) {
    if (blend != BlendMode::Alpha) return false;
    SDL_Surface* screen = _target != nullptr ? _target : SDL_GetWindowSurface(_window);
    if (screen == nullptr || screen->format->BytesPerPixel != 4 || SDL_MUSTLOCK(screen)) return false;
    ++_flatFillsThisFrame;
    // Whole pixels the way SDL fills a rectangle: corner and size cut to integers.
    const float minX = std::min(c[0].X, c[1].X), maxX = std::max(c[0].X, c[1].X);
    const float minY = std::min(c[0].Y, c[3].Y), maxY = std::max(c[0].Y, c[3].Y);
    int x0 = static_cast<int>(minX), y0 = static_cast<int>(minY);
    int x1 = x0 + static_cast<int>(maxX - minX), y1 = y0 + static_cast<int>(maxY - minY);
    x0 = std::max({x0, clip.X, 0});
    y0 = std::max({y0, clip.Y, 0});
    x1 = std::min({x1, clip.X + clip.Width, screen->w});
    y1 = std::min({y1, clip.Y + clip.Height, screen->h});
    if (x1 <= x0 || y1 <= y0 || colour.a == 0) return true;
    // What the renderer queued before is drawn first.
    SDL_RenderFlush(_renderer);
    const SDL_PixelFormat* format = screen->format;
    if (colour.a == 255) {
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_FillRect(screen, &rect, SDL_MapRGBA(format, colour.r, colour.g, colour.b, 255));
        return true;
    }
    // SDL's blended fill: each byte becomes byte x (255 - alpha) / 255 plus the colour's premultiplied
    // byte (channel x alpha / 255); a byte of no channel (the window's unused one) takes the alpha's.
    // Over a row of the colour's bytes laid out once, the loop is the same for every byte, which the
    // compiler turns into vector arithmetic: many times SDL's pixel by pixel fill over a whole view.
    const unsigned alpha = colour.a, inverse = 255 - alpha;
    auto premultiplied = [&](std::uint32_t mask) -> std::uint8_t {
        if (mask == format->Rmask) return static_cast<std::uint8_t>((unsigned{colour.r} * alpha) / 255);
        if (mask == format->Gmask) return static_cast<std::uint8_t>((unsigned{colour.g} * alpha) / 255);
        if (mask == format->Bmask) return static_cast<std::uint8_t>((unsigned{colour.b} * alpha) / 255);
        return static_cast<std::uint8_t>(alpha);
    };
    std::uint8_t pixel[4];
    for (int byte = 0; byte < 4; ++byte) {
        std::uint32_t mask = 0;
        std::uint8_t bytes[4] = {};
        bytes[byte] = 0xFF;
        std::memcpy(&mask, bytes, 4);
        pixel[byte] = premultiplied(mask);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    if (_fillRow.size() < rowBytes) _fillRow.resize(rowBytes);
    for (std::size_t i = 0; i < rowBytes; ++i) _fillRow[i] = pixel[i & 3];
    const std::uint8_t* add = _fillRow.data();
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = static_cast<std::uint8_t*>(screen->pixels) + static_cast<std::ptrdiff_t>(y) * screen->pitch +
                            static_cast<std::ptrdiff_t>(x0) * 4;
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i] = static_cast<std::uint8_t>((unsigned{row[i]} * inverse) / 255 + add[i]);
    }
    return true;
}

bool SdlRenderer::DrawRotatedQuad(const DrawList& list, const Texture2D& texture, int first, const DrawCommand& command) {
    const DrawVertex* quad = list.Vertices().data() + first;
    const DrawVertex corners[4] = {quad[0], quad[1], quad[2], quad[3]};
    const std::optional<QuadShape> shape = QuadShape::FromCorners(corners);
    if (!shape) return false;
    // Edges to a sixteenth of a pixel, texture coordinates to a millionth: finer differences do not
    // change the pixels drawn.
    QuadImageKey key;
    key.TextureId = texture.Id();
    key.TextureVersion = texture.Version() * 2 + (texture.Filter() == FilterMode::Bilinear ? 1 : 0);
    const float parts[10] = {shape->EdgeX[0], shape->EdgeX[1], shape->EdgeY[0], shape->EdgeY[1], shape->Uv0[0],
                             shape->Uv0[1],   shape->UvX[0],   shape->UvX[1],   shape->UvY[0],   shape->UvY[1]};
    for (int i = 0; i < 10; ++i)
        key.Shape[i] = static_cast<std::int32_t>(std::lround(parts[i] * (i < 4 ? 16.0f : 1e6f)));
    auto found = _quadImages.find(key);
    if (found == _quadImages.end()) {
        QuadShape quantised = *shape;
        for (int i = 0; i < 2; ++i) {
            quantised.EdgeX[i] = static_cast<float>(key.Shape[i]) / 16.0f;
            quantised.EdgeY[i] = static_cast<float>(key.Shape[2 + i]) / 16.0f;
        }
        const QuadImage image = QuadRaster::Rasterize(texture, quantised);
        if (image.Argb.empty()) return false;
        SDL_Surface* upload = MakeImage(image.Argb.data(), image.Width, image.Height, image.Width * 4);
        if (upload == nullptr) return false;
        CachedQuadImage cached{upload, image.Width, image.Height, image.OffsetX, image.OffsetY, _frame};
        _quadImagePixels += static_cast<std::int64_t>(image.Width) * image.Height;
        ++_quadImagesMade;
        found = _quadImages.emplace(key, cached).first;
    }
    CachedQuadImage& cached = found->second;
    cached.LastFrame = _frame;
    const DrawRect target{static_cast<int>(std::lround(quad[0].X)) + cached.OffsetX,
                          static_cast<int>(std::lround(quad[0].Y)) + cached.OffsetY, cached.Width, cached.Height};
    CopyImage(cached.Image, target, command.Viewport, quad[0].Tint, command.Blend);
    return true;
}

void SdlRenderer::ReleaseUnusedQuadImages() {
    for (auto it = _quadImages.begin(); it != _quadImages.end();) {
        if (_frame - it->second.LastFrame > UnusedFramesBeforeQuadRelease && MayFree()) {
            ++_freesThisFrame;
            _quadImagePixels -= static_cast<std::int64_t>(it->second.Width) * it->second.Height;
            SDL_FreeSurface(it->second.Image);
            it = _quadImages.erase(it);
        } else {
            ++it;
        }
    }
    if (_quadImagePixels <= QuadImagePixelBudget) return;
    // Over the budget (sprites turning all the time): drop the least recently drawn, never this frame's.
    std::vector<std::pair<std::uint64_t, QuadImageKey>> byAge;
    byAge.reserve(_quadImages.size());
    for (const auto& [key, cached] : _quadImages) byAge.emplace_back(cached.LastFrame, key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [frame, key] : byAge) {
        if (_quadImagePixels <= QuadImagePixelBudget || frame == _frame || !MayFree()) break;
        ++_freesThisFrame;
        auto it = _quadImages.find(key);
        _quadImagePixels -= static_cast<std::int64_t>(it->second.Width) * it->second.Height;
        SDL_FreeSurface(it->second.Image);
        _quadImages.erase(it);
    }
}

std::size_t SdlRenderer::ScaledImageKeyHash::operator()(const ScaledImageKey& key) const {
    std::uint64_t h = key.TextureId * 0x9E3779B97F4A7C15ull ^ key.TextureVersion;
    for (const std::int32_t part : key.Source) h = (h ^ static_cast<std::uint32_t>(part)) * 0x100000001B3ull;
    h = (h ^ static_cast<std::uint32_t>(key.Width)) * 0x100000001B3ull;
    h = (h ^ static_cast<std::uint32_t>(key.Height)) * 0x100000001B3ull;
    h = (h ^ key.Tint) * 0x100000001B3ull;
    h = (h ^ key.Mirror) * 0x100000001B3ull;
    for (const std::int32_t part : key.Cut) h = (h ^ static_cast<std::uint32_t>(part)) * 0x100000001B3ull;
    return static_cast<std::size_t>(h);
}

bool SdlRenderer::UprightImageFor(const Texture2D& texture, LazyUpload& upload, const DrawVertex (&c)[4],
                                  UprightImage& image) {
    // Upright: the first edge runs along x, the second along y (a quarter turn is left to SDL).
    if (std::abs(c[1].Y - c[0].Y) > 0.05f || std::abs(c[3].X - c[0].X) > 0.05f) return false;
    // One tint for the whole quad, or SDL blends the corners' colours.
    if (!(c[1].Tint == c[0].Tint && c[2].Tint == c[0].Tint && c[3].Tint == c[0].Tint)) return false;
    const float minX = std::min(c[0].X, c[1].X), maxX = std::max(c[0].X, c[1].X);
    const float minY = std::min(c[0].Y, c[3].Y), maxY = std::max(c[0].Y, c[3].Y);
    const float leftU = c[0].X <= c[1].X ? c[0].U : c[1].U, rightU = c[0].X <= c[1].X ? c[1].U : c[0].U;
    const float topV = c[0].Y <= c[3].Y ? c[0].V : c[3].V, bottomV = c[0].Y <= c[3].Y ? c[3].V : c[0].V;
    ScaledImageKey key;
    key.Mirror = (leftU > rightU ? ScaledImageKey::MirrorX : 0u) | (topV > bottomV ? ScaledImageKey::MirrorY : 0u);
    // A mirrored quad's image is moved by whole pixels from where SDL draws it, which keeps SDL's
    // cuts to whole pixels only left of and above the screen's corner: one beyond it is left to SDL.
    if (key.Mirror != 0 && (minX < 0 || minY < 0)) return false;
    const auto tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const int sx0 = static_cast<int>(std::lround(std::min(leftU, rightU) * tw));
    const int sx1 = static_cast<int>(std::lround(std::max(leftU, rightU) * tw));
    const int sy0 = static_cast<int>(std::lround(std::min(topV, bottomV) * th));
    const int sy1 = static_cast<int>(std::lround(std::max(topV, bottomV) * th));
    if (sx0 < 0 || sy0 < 0 || sx1 > texture.Width() || sy1 > texture.Height() || sx1 <= sx0 || sy1 <= sy0) return false;
    // Whole pixels the way SDL copies an upright quad: corner and size cut to integers.
    const int target[4] = {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX),
                           static_cast<int>(maxY - minY)};
    key.Width = target[2];
    key.Height = target[3];
    if (key.Width <= 0 || key.Height <= 0 || key.Width > MaximumScaledSide || key.Height > MaximumScaledSide)
        return false;
    const Color32 tint = c[0].Tint;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    key.TextureId = texture.Id();
    key.TextureVersion = texture.Version() * 2 + (texture.Filter() == FilterMode::Bilinear ? 1 : 0);
    key.Source[0] = sx0;
    key.Source[1] = sy0;
    key.Source[2] = sx1 - sx0;
    key.Source[3] = sy1 - sy0;
    key.Tint = (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) | (std::uint32_t{tint.b} << 8) | tint.a;
    if (key.Mirror != 0) {
        key.Cut[0] = static_cast<int>(maxX) - static_cast<int>(minX);
        key.Cut[1] = static_cast<int>(maxY) - static_cast<int>(minY);
    }
    // A render texture drawn into this frame is copied from the surface it was drawn on, one to one:
    // its texels change every frame, so no image of it would be drawn twice.
    if (const auto drawn = _targets.find(texture.Id()); drawn != _targets.end() && drawn->second.Surface != nullptr) {
        if (!white || key.Mirror != 0 || key.Width != key.Source[2] || key.Height != key.Source[3]) return false;
        image.Image = drawn->second.Surface;
        image.WholeImage = false;
        std::copy(key.Source, key.Source + 4, image.Source);
        image.Target = DrawRect{target[0], target[1], target[2], target[3]};
        return true;
    }
    if (const CachedScaledImage* cached = ScaledImageFor(texture, key, upload, c)) {
        image.Image = cached->Image;
        image.WholeImage = true;
        image.Target = DrawRect{target[0] + cached->OffsetX, target[1] + cached->OffsetY, cached->Width, cached->Height};
        return true;
    }
    // Until its image is made (a size asked for once, a sprite still growing or fading), the quad is
    // copied from its pixels made for this copy alone in the kept scratch surface, as its image would
    // be: no upload of the whole texture, no copy of it kept. A mirrored quad is drawn by SDL.
    // Nor a quad larger than the scratch kept (a backdrop scrolling its picture, a new size every
    // frame): SDL draws it from an upload of its texture, smaller than scratch the size of the screen.
    if (key.Mirror != 0 || static_cast<std::size_t>(key.Width) * static_cast<std::size_t>(key.Height) > ScratchPixelsKept)
        return false;
    image.Image = ScaledPixels(texture, key);
    if (image.Image == nullptr) return false;
    // A picture with no transparent pixel (a backdrop's photograph zooming, a new size every frame)
    // is copied over what lies under it instead of blended with it.
    image.Opaque = _scratchOpaque;
    image.WholeImage = false;
    image.Source[0] = image.Source[1] = 0;
    image.Source[2] = key.Width;
    image.Source[3] = key.Height;
    image.Target = DrawRect{target[0], target[1], target[2], target[3]};
    return true;
}

SdlRenderer::CachedScaledImage* SdlRenderer::ScaledImageFor(const Texture2D& texture, const ScaledImageKey& key,
                                                            LazyUpload& upload, const DrawVertex (&corners)[4]) {
    auto [found, inserted] = _scaledImages.try_emplace(key);
    CachedScaledImage& cached = found->second;
    const std::uint64_t previous = std::exchange(cached.LastFrame, _frame);
    if (inserted) cached.FirstFrame = _frame;
    if (cached.Made) {
        if (previous != _frame && cached.FramesDrawn < SettledFrames) ++cached.FramesDrawn;
        return &cached;
    }
    // A size or tint asked for once, not in the frame before (a lone sprite zooming or fading), is
    // drawn by SDL. One asked for again within the frame is made at once: the tiles of a city share
    // a few sizes, and the first frame of a new zoom would otherwise have SDL scale every one of
    // them, many times what making their images costs.
    // A mirrored sprite drifting by parts of a pixel is cut a pixel wider or narrower for a frame or
    // two every so often: the image of that cut is made at once while one of another cut was drawn
    // in this frame or the one before (the same sprite, not a zoom under way).
    if ((inserted || (previous != _frame && previous + 1 != _frame)) &&
        !(key.Mirror != 0 && SiblingCutDrawnSince(key, _frame - 1)))
        return nullptr;
    // A zoom that settles asks for a new image of every sprite in view at once: a frame makes a few
    // and SDL draws the others once more, to be made in the next frames (they are asked for again).
    if (_imagesMadeThisFrame >= MaximumImagesMadePerFrame) return nullptr;
    // Within the budget (the image holds at most its whole target), or drawn by SDL until there is room.
    if (!MakeRoomForScaled(static_cast<std::int64_t>(key.Width) * key.Height * 4)) return nullptr;
    if (key.Mirror != 0) {
        SDL_Texture* texture = upload.Get();
        if (texture == nullptr) return nullptr;
        MakeMirroredImage(texture, key, corners, cached);
    } else {
        MakeScaledImage(texture, key, cached);
    }
    ++_imagesMadeThisFrame;
    if (!cached.Made) return nullptr;
    cached.FramesDrawn = 1;
    _scaledImagePixels += static_cast<std::int64_t>(cached.Width) * cached.Height;
    ++_scaledImageCount;
    ++_scaledImagesMade;
    return &cached;
}

bool SdlRenderer::EnsureScratch(int width, int height) {
    _scratchFrame = _frame;
    if (_stretchTarget != nullptr && _stretchTarget->w >= width && _stretchTarget->h >= height) return true;
    const int w = std::max(width, _stretchTarget != nullptr ? _stretchTarget->w : 0);
    const int h = std::max(height, _stretchTarget != nullptr ? _stretchTarget->h : 0);
    if (_stretchTarget != nullptr) SDL_FreeSurface(_stretchTarget);
    _stretchTarget = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    return _stretchTarget != nullptr;
}

SDL_Surface* SdlRenderer::ScaledPixels(const Texture2D& texture, const ScaledImageKey& key) {
    const int sw = key.Source[2], sh = key.Source[3];
    const bool scales = key.Width != sw || key.Height != sh;
    const Color32* texels = texture.Pixels().data();
    auto rowOf = [&](int y) {
        return texels + static_cast<std::size_t>(key.Source[1] + y) * static_cast<std::size_t>(texture.Width()) +
               static_cast<std::size_t>(key.Source[0]);
    };
    // Into the corner of a scratch surface kept between images (grown when one is larger): straight
    // from the texels when the size is the rectangle's own, else stretched from a copy of them.
    if (!EnsureScratch(key.Width, key.Height)) return nullptr;
    std::uint32_t alpha = 0xFF000000u;
    if (!scales) {
        for (int y = 0; y < sh; ++y)
            alpha &= ToArgb(rowOf(y), reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_stretchTarget->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * _stretchTarget->pitch),
                   static_cast<std::size_t>(sw));
    } else {
        _sourcePixels.resize(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh));
        for (int y = 0; y < sh; ++y)
            alpha &= ToArgb(rowOf(y), _sourcePixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sw),
                   static_cast<std::size_t>(sw));
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(_sourcePixels.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect corner{0, 0, key.Width, key.Height};
        // SDL's own stretch, the one its scaled copy uses: the pixels come out as SDL would draw them.
        const bool stretched =
            source != nullptr &&
            (texture.Filter() == FilterMode::Bilinear ? SDL_SoftStretchLinear(source, nullptr, _stretchTarget, &corner)
                                                       : SDL_SoftStretch(source, nullptr, _stretchTarget, &corner)) == 0;
        if (source != nullptr) SDL_FreeSurface(source);
        if (!stretched) return nullptr;
    }
    // Both of SDL's stretches keep opaque pixels opaque (the linear one mixes only opaque texels), and
    // a tint keeps them so when its own alpha is full.
    _scratchOpaque = alpha == 0xFF000000u && (key.Tint & 0xFFu) == 0xFFu;
    auto* argb = static_cast<std::uint32_t*>(_stretchTarget->pixels);
    const int stride = _stretchTarget->pitch / 4;
    // The tint as SDL's modulation applies it: each channel times the tint's, over 255.
    if (key.Tint != 0xFFFFFFFFu) {
        const std::uint32_t mr = key.Tint >> 24, mg = (key.Tint >> 16) & 0xFF, mb = (key.Tint >> 8) & 0xFF,
                            ma = key.Tint & 0xFF;
        for (int y = 0; y < key.Height; ++y) {
            std::uint32_t* row = argb + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < key.Width; ++x) {
                const std::uint32_t p = row[x];
                row[x] = ((((p >> 24) * ma) / 255) << 24) | (((((p >> 16) & 0xFF) * mr) / 255) << 16) |
                         (((((p >> 8) & 0xFF) * mg) / 255) << 8) | (((p & 0xFF) * mb) / 255);
            }
        }
    }
    return _stretchTarget;
}

void SdlRenderer::MakeScaledImage(const Texture2D& texture, const ScaledImageKey& key, CachedScaledImage& cached) {
    if (SDL_Surface* pixels = ScaledPixels(texture, key))
        KeepVisible(static_cast<std::uint32_t*>(pixels->pixels), pixels->pitch / 4, key.Width, key.Height, cached);
}

void SdlRenderer::KeepVisible(std::uint32_t* argb, int stride, int width, int height, CachedScaledImage& cached) {
    // Only the rectangle of visible pixels is kept: the rest would be walked for nothing. A row is
    // searched from its left end to its first visible pixel and from its right end to its last, not
    // through the middle.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = argb + static_cast<std::ptrdiff_t>(y) * stride;
        int first = 0;
        while (first < width && row[first] < 0x01000000u) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (row[last] < 0x01000000u) --last;
        if (first < x0) x0 = first;
        if (last > x1) x1 = last;
        if (y0 > y) y0 = y;
        y1 = y;
    }
    cached.Made = true;
    if (x1 >= 0) {
        cached.OffsetX = x0;
        cached.OffsetY = y0;
        cached.Width = x1 - x0 + 1;
        cached.Height = y1 - y0 + 1;
        cached.Image = MakeImage(argb + static_cast<std::ptrdiff_t>(y0) * stride + x0, cached.Width, cached.Height,
                                 stride * 4);
        if (cached.Image == nullptr) cached.Made = false;  // tried again next frame
    } else {
        cached.Width = cached.Height = 0;  // nothing visible: the quad is skipped
    }
}

void SdlRenderer::MakeMirroredImage(SDL_Texture* upload, const ScaledImageKey& key, const DrawVertex (&corners)[4],
                                    CachedScaledImage& cached) {
    // The quad is drawn onto a transparent target where it stands, moved up and left by whole pixels,
    // with the texture's pixels written as they are (no blending); one pixel more each way than SDL's
    // cut keeps whatever its resampling reaches.
    const float left = std::min({corners[0].X, corners[1].X, corners[2].X, corners[3].X});
    const float top = std::min({corners[0].Y, corners[1].Y, corners[2].Y, corners[3].Y});
    const int originX = static_cast<int>(left), originY = static_cast<int>(top);
    const int width = key.Width + 2, height = key.Height + 2;
    // A target kept between images (grown when one is larger): only its corner is drawn and read.
    if (_mirrorTarget == nullptr || _mirrorTargetWidth < width || _mirrorTargetHeight < height) {
        const int w = std::max(width, _mirrorTargetWidth), h = std::max(height, _mirrorTargetHeight);
        if (_mirrorTarget != nullptr) SDL_DestroyTexture(_mirrorTarget);
        _mirrorTarget = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        _mirrorTargetWidth = _mirrorTarget != nullptr ? w : 0;
        _mirrorTargetHeight = _mirrorTarget != nullptr ? h : 0;
    }
    SDL_Texture* target = _mirrorTarget;
    if (target == nullptr) return;
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(_renderer, &clip);
    SDL_BlendMode textureBlend = SDL_BLENDMODE_BLEND, drawBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(upload, &textureBlend);
    SDL_GetRenderDrawBlendMode(_renderer, &drawBlend);
    bool ready = SDL_SetRenderTarget(_renderer, target) == 0;
    if (ready) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_NONE);
        SDL_Vertex moved[4];
        for (int i = 0; i < 4; ++i) {
            std::memcpy(&moved[i], &corners[i], sizeof(SDL_Vertex));
            moved[i].position.x -= static_cast<float>(originX);
            moved[i].position.y -= static_cast<float>(originY);
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        _sourcePixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        const SDL_Rect corner{0, 0, width, height};
        ready = SDL_RenderGeometry(_renderer, upload, moved, 4, indices, 6) == 0 &&
                SDL_RenderReadPixels(_renderer, &corner, SDL_PIXELFORMAT_ARGB8888, _sourcePixels.data(), width * 4) == 0;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetTextureBlendMode(upload, textureBlend);
    SDL_SetRenderDrawBlendMode(_renderer, drawBlend);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    if (!ready) return;
    // The offsets count from the target's corner, which is the quad's corner cut to whole pixels
    // (the quad stands right of and below the screen's corner), as for every cached image.
    KeepVisible(_sourcePixels.data(), width, width, height, cached);
}

void SdlRenderer::DropScaledImage(ScaledImages::iterator it) {
    CachedScaledImage& cached = it->second;
    if (cached.Made) {
        _scaledImagePixels -= static_cast<std::int64_t>(cached.Width) * cached.Height;
        --_scaledImageCount;
        ++_scaledImagesFreed;
        if (cached.Image != nullptr) {
            SDL_FreeSurface(cached.Image);
            ++_freesThisFrame;
        }
    }
    _scaledImages.erase(it);
}

bool SdlRenderer::MakeRoomForScaled(std::int64_t bytes) {
    if (ScaledImageBytes() + bytes <= _imageCacheBytes) return true;
    if (bytes > _imageCacheBytes) return false;
    // The made images by age, sorted once a frame when first needed, pushed out oldest first.
    if (_scaledByAgeFrame != _frame) {
        _scaledByAge.clear();
        for (const auto& [key, cached] : _scaledImages) {
            if (cached.Made && cached.LastFrame != _frame) _scaledByAge.emplace_back(cached.LastFrame, key);
        }
        std::sort(_scaledByAge.begin(), _scaledByAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        _scaledByAgeNext = 0;
        _scaledByAgeFrame = _frame;
    }
    while (ScaledImageBytes() + bytes > _imageCacheBytes && _scaledByAgeNext < _scaledByAge.size() && MayFree()) {
        const auto it = _scaledImages.find(_scaledByAge[_scaledByAgeNext++].second);
        // Gone meanwhile, or drawn again this frame: kept.
        if (it != _scaledImages.end() && it->second.Made && it->second.LastFrame != _frame) DropScaledImage(it);
    }
    return ScaledImageBytes() + bytes <= _imageCacheBytes;
}

bool SdlRenderer::SiblingCutDrawnSince(const ScaledImageKey& key, std::uint64_t frame) const {
    for (int across = -1; across <= 1; ++across) {
        for (int down = -1; down <= 1; ++down) {
            if (across == 0 && down == 0) continue;
            ScaledImageKey sibling = key;
            sibling.Cut[0] += across;
            sibling.Cut[1] += down;
            const auto found = _scaledImages.find(sibling);
            if (found != _scaledImages.end() && found->second.Made && found->second.LastFrame >= frame) return true;
        }
    }
    return false;
}

void SdlRenderer::ReleaseUnusedScaledImages() {
    for (auto it = _scaledImages.begin(); it != _scaledImages.end();) {
        CachedScaledImage& cached = it->second;
        // A size passed by: not made, or made and drawn in a few frames only, not in this one. Such an
        // image goes whatever this frame's frees (at most a few frames' worth of images were made).
        const bool passedBy = cached.Made ? cached.FramesDrawn < SettledFrames && cached.LastFrame < _frame
                                          : cached.LastFrame + 1 < _frame;
        // A mirrored sprite drifting by parts of a pixel is cut a pixel wider or narrower every so
        // often, and comes back: the images of its other cuts stay while one of them is drawn.
        const bool release =
            (passedBy || (cached.Made && _frame - cached.LastFrame > UnusedFramesBeforeScaledRelease && MayFree())) &&
            !(cached.Made && it->first.Mirror != 0 && SiblingCutDrawnSince(it->first, _frame));
        if (!release) {
            ++it;
            continue;
        }
        auto next = std::next(it);
        DropScaledImage(it);
        it = next;
    }
    // Over the budget (it was lowered): the least recently drawn go, within this frame's frees.
    MakeRoomForScaled(0);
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
