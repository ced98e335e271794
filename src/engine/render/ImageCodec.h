// Decoding of PNG and JPEG bytes into RGBA pixels and encoding of pixels as PNG files. Implemented by
// the SDL backend (SDL2_image) and usable without a window or video driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<Color32> Pixels;  // rows top to bottom

    Color32 At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
    }
};

class ImageCodec {
public:
    // nullopt when the bytes are no image SDL2_image can read.
    static std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<PixelImage> Load(const std::filesystem::path& file);
    // Writes a PNG file; false (and an error logged) when it cannot be written.
    static bool SavePng(const PixelImage& image, const std::filesystem::path& file);
};

}  // namespace engine
