// The variants of textures a draw list asks for (greyscale, silhouette), made from their source's
// pixels on first use and kept while they are drawn. A variant is a texture of its own, with its own
// id, so every cache a backend keys by texture (its uploads, its scaled and rotated images) keeps the
// variant apart from the original; it is made again when its source's pixels changed (a new version)
// and released once not drawn for a while, like any upload.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/DrawList.h"

namespace engine {

class Texture2D;

class TextureVariants {
public:
    // Frames a variant may go unasked before it is released.
    static constexpr std::uint64_t UnusedFramesBeforeRelease = 300;

    // The variant of the source for drawing in `frame` (the source itself for Original).
    const Texture2D& Get(const Texture2D& source, TextureVariant variant, std::uint64_t frame);
    // Drops the variants not asked for since more than UnusedFramesBeforeRelease frames before `frame`.
    void ReleaseUnused(std::uint64_t frame);

    int Count() const { return static_cast<int>(_variants.size()); }
    // How many variants were made (again) from their source's pixels.
    std::uint64_t Made() const { return _made; }

    // The pixels of a variant: Rec. 601 luminance (alpha kept), or white with the source's alpha.
    static Color32 Greyscale(Color32 c) {
        const auto grey = static_cast<std::uint8_t>((77 * c.r + 150 * c.g + 29 * c.b + 128) >> 8);
        return {grey, grey, grey, c.a};
    }
    static Color32 Silhouette(Color32 c) { return {255, 255, 255, c.a}; }

private:
    struct Entry {
        std::unique_ptr<Texture2D> Texture;
        std::uint64_t SourceVersion = 0;
        std::uint64_t LastFrame = 0;
    };
    // Source id times the variant count plus the variant.
    std::unordered_map<std::uint64_t, Entry> _variants;
    std::uint64_t _made = 0;
};

}  // namespace engine
