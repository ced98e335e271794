/*
 * Holds a picture's pixels in memory and loads them from content files or encoded bytes. Load
 * reads just the header of a PNG and remembers the file in _pending; the pixels are decoded on
 * first need, while other formats are decoded at once. Until then _pixels is empty although width
 * and height are known, so code that touches _pixels must first call DecodePending when _pending
 * is set.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {
// Counts from 1, so 0 is never handed out; atomic, so textures made on different threads still get
// different ids.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// The width and height a PNG file's header gives (its signature, then the IHDR chunk first, as the
// format requires); nothing when the file does not start as a PNG does.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(Signature), std::end(Signature), header.begin())) return std::nullopt;
    if (!std::equal(header.begin() + 12, header.begin() + 16, "IHDR")) return std::nullopt;
    // PNG stores numbers with the high byte first: bytes 0, 0, 1, 0 give 256. After the 8
    // signature bytes come the chunk's length and type, 4 each, which puts the width at 16 and the
    // height at 20.
    auto big = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t width = big(16), height = big(20);
    // The format caps both at 2^31 - 1; a picture this engine draws is far smaller.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}
}  // namespace

Texture2D::Texture2D(int width, int height, std::string name)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _name(std::move(name)),
      _id(NextTextureId()),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {}

// Leaves _pixels empty; the caller sets _pending so that they are filled later.
Texture2D::Texture2D(int width, int height, std::string name, Undecoded)
    : _width(width), _height(height), _name(std::move(name)), _id(NextTextureId()) {}

Texture2D::~Texture2D() = default;

void Texture2D::DecodePending() const {
    // Cleared before decoding, so a file that fails is tried once and not again on every access.
    const std::filesystem::path file = std::exchange(_pending, {});
    std::optional<PixelImage> image = ImageCodec::Load(file);
    // The header's size has already been given out, so a picture that decodes to another size is
    // refused; the buffer must match _width and _height for the indexing below.
    if (image && image->Width == _width && image->Height == _height) {
        _pixels = std::move(image->Pixels);
        return;
    }
    Log::Warning("Texture2D: cannot decode " + _name + " (" + file.string() + "), drawn transparent");
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Color32{});
}

std::unique_ptr<Texture2D> Texture2D::Load(std::string_view path) {
    if (!Resources::IsValidPath(path)) {
        Log::Warning("Texture2D: refused asset path " + std::string(path));
        return nullptr;
    }
    const auto root = Resources::ContentRoot();
    std::error_code error;
    std::optional<PixelImage> image;
    // The first pass tries the path as given, the later ones append each known extension. A file
    // that fails to decode here does not end the search, but a readable PNG header does, even if
    // its pixels later turn out to be broken.
    for (std::size_t i = 0; i <= std::size(Extensions) && !image; ++i) {
        const std::string candidate = std::string(path) + (i == 0 ? std::string() : std::string(Extensions[i - 1]));
        const auto file = root / candidate;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        // No size means not a PNG, or one with a side of zero or above 16384; such a file goes to
        // the full decode below.
        if (const auto size = PngSize(file)) {
            std::unique_ptr<Texture2D> texture(new Texture2D(size->first, size->second, std::string(path), Undecoded{}));
            texture->_pending = file;
            return texture;
        }
        image = ImageCodec::Load(file);
    }
    if (!image) {
        Log::Warning("Texture2D: no image at " + std::string(path));
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(image->Width, image->Height, std::string(path));
    texture->_pixels = std::move(image->Pixels);
    return texture;
}

std::unique_ptr<Texture2D> Texture2D::FromEncoded(std::span<const std::uint8_t> bytes, std::string name) {
    auto image = ImageCodec::Decode(bytes);
    if (!image) return nullptr;
    auto texture = std::make_unique<Texture2D>(image->Width, image->Height, std::move(name));
    texture->_pixels = std::move(image->Pixels);
    return texture;
}

void Texture2D::SetFilter(FilterMode mode) {
    // The version moves on a real change only, so setting the same mode again has no effect.
    if (_filter == mode) return;
    _filter = mode;
    ++_version;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Without texels the clamps below would have an upper bound of -1, under their lower one.
    if (_width == 0 || _height == 0) return {};
    if (!_pending.empty()) DecodePending();
    // Outside coordinates read the nearest edge texel: (-3, 5) in a 4 x 4 texture reads (0, 3).
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Decoding must come before the write: _pixels has no element to write to yet, and a later
    // decode would replace the whole buffer.
    if (!_pending.empty()) DecodePending();
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = color;
}

void Texture2D::SetPixels(std::span<const Color32> pixels) {
    // Also needed for the size check, as an undecoded texture would count 0 pixels and refuse a
    // correct span.
    if (!_pending.empty()) DecodePending();
    if (pixels.size() != _pixels.size()) {
        Log::Error("Texture2D::SetPixels: " + std::to_string(pixels.size()) + " pixels for a texture of " +
                   std::to_string(_pixels.size()));
        return;
    }
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
}

}  // namespace engine
