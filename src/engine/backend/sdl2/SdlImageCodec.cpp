// SDL2_image behind engine::ImageCodec.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {

// The static initialiser runs once, even with several threads decoding, so a missing format is
// warned about once and does not stop later calls.
void EnsureImageLibrary() {
    static const bool started = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted) Log::Warning(std::string("SDL_image: ") + IMG_GetError());
        return true;
    }();
    (void)started;
}

// Takes ownership of the surface and frees it on every path; null, meaning a failed load, gives an
// empty result.
std::optional<PixelImage> FromSurface(SDL_Surface* loaded) {
    if (loaded == nullptr) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return std::nullopt;
    PixelImage image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad rows: pitch is in bytes and can exceed width * 4,
        // while Pixels is tightly packed.
        std::memcpy(image.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * sizeof(Color32));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

std::optional<PixelImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    EnsureImageLibrary();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, even on failure. The bytes are read only during this
    // call, so the caller may free them afterwards.
    return FromSurface(IMG_Load_RW(stream, 1));
}

// Reads the whole file into memory first; an unreadable or empty file gives no image.
std::optional<PixelImage> ImageCodec::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

bool ImageCodec::SavePng(const PixelImage& image, const std::filesystem::path& file) {
    // The buffer must match the size exactly, since SDL would otherwise read past its end: 3 x 2
    // needs 6 pixels.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
        Log::Error("ImageCodec: no pixels to save to " + file.string());
        return false;
    }
    EnsureImageLibrary();
    // The surface borrows the image's pixels without copying, with 3 pixels making a 12-byte row.
    // Saving only reads them, which is why the const_cast is acceptable, and freeing the surface
    // leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.Pixels.data()), image.Width, image.Height, 32,
                                           image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("ImageCodec: ") + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) Log::Error("ImageCodec: cannot write " + file.string() + ": " + IMG_GetError());
    return saved;
}

}  // namespace engine
