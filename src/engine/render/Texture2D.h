// A texture: RGBA pixels kept on the CPU side, from a PNG/JPEG asset, encoded bytes or written texel by
// texel. The backend uploads it on first draw and again after `Apply()` changed its version; `Id()` is
// unique for the process, so a destroyed texture's upload is never mistaken for a new one's.
//
// A PNG asset's size is read from its header when it is loaded and its pixels are decoded when they
// are first asked for: collections load every picture they may show up front, and most of them are
// not shown at once (or at all in a session), so a picture costs its decoded pixels only once drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    // Image file extensions tried after the asset path as given.
    static constexpr std::string_view Extensions[] = {".png", ".jpg", ".jpeg"};

    // A texture of transparent black texels.
    Texture2D(int width, int height, std::string name = {});
    virtual ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // A PNG or JPEG asset of the content folder, path with or without extension; nullptr (and a
    // warning) when it is missing or not an image. A PNG is decoded when its pixels are first asked
    // for; one that cannot be decoded then (its file changed or broken past its header) stays
    // transparent, with a warning.
    static std::unique_ptr<Texture2D> Load(std::string_view path);
    // Encoded PNG or JPEG bytes; nullptr when they are not an image.
    static std::unique_ptr<Texture2D> FromEncoded(std::span<const std::uint8_t> bytes, std::string name = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }

    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode mode);

    // Out-of-range coordinates are clamped to the edge (reads) or ignored (writes).
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void SetPixels(std::span<const Color32> pixels);  // must hold Width * Height values
    // Makes written pixels visible to the renderer.
    void Apply() { ++_version; }

    const std::vector<Color32>& Pixels() const {
        if (!_pending.empty()) DecodePending();
        return _pixels;
    }
    // False while a loaded asset's pixels are still to be decoded.
    bool Decoded() const { return _pending.empty(); }
    // Decodes them now (when the picture is about to be drawn and a later frame should not pay for it).
    void Decode() const {
        if (!_pending.empty()) DecodePending();
    }

protected:
    // For textures whose texels are written in place (a camera's render target): the storage itself,
    // which keeps its address for the texture's life (its size never changes).
    std::vector<Color32>& PixelStorage() {
        if (!_pending.empty()) DecodePending();
        return _pixels;
    }

private:
    struct Undecoded {};
    Texture2D(int width, int height, std::string name, Undecoded);
    void DecodePending() const;

    int _width;
    int _height;
    std::string _name;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    FilterMode _filter = FilterMode::Bilinear;
    // Decoded on first use, from the file in _pending (empty once decoded).
    mutable std::vector<Color32> _pixels;
    mutable std::filesystem::path _pending;
};

}  // namespace engine
