/*
 * Loads sprites on demand and caches both outcomes: loaded pictures in one map, failed names in a
 * set. The manifest is read in the constructor, so pivots are known before the first Get creates a
 * sprite. Manifest paths lose their extension to match the names that callers pass.
 */
#include "presentation/SpriteLibrary.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace kor {

namespace {

// The words are views into the line, so they are valid only as long as the manifest text. A
// carriage return counts as a blank, which lets files with Windows line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

std::optional<float> Number(std::string_view word) {
    float value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so "12px" is refused rather than read as 12.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string WithoutExtension(std::string_view path) {
    if (path.ends_with(".png")) path.remove_suffix(4);
    return std::string(path);
}

}  // namespace

SpriteLibrary::SpriteLibrary() {
    if (std::optional<std::string> manifest = engine::Resources::LoadText(ManifestPath)) ReadManifest(*manifest);
}

// Defined here because the header only forward-declares Sprite and Texture2D, and the unique
// pointers need the complete types to delete them.
SpriteLibrary::~SpriteLibrary() = default;

void SpriteLibrary::ReadManifest(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; start then becomes size + 1, which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        const std::vector<std::string_view> words = Words(text.substr(start, end - start));
        start = end + 1;
        if (words.size() != 5 || words[0].starts_with('#')) continue;
        const auto width = Number(words[1]), height = Number(words[2]);
        const auto x = Number(words[3]), y = Number(words[4]);
        if (!width || !height || !x || !y || *width <= 0 || *height <= 0) continue;
        // The manifest counts y down from the top while the pivot counts up from the bottom, hence
        // the flip. A 64 by 128 picture with pivot 32 96 gives (0.5, 0.25). A repeated name takes
        // its last line.
        _pivots[WithoutExtension(words[0])] = engine::Vector2{*x / *width, 1.0f - *y / *height};
    }
}

bool SpriteLibrary::Contains(std::string_view name) const {
    return _loaded.contains(std::string(name)) || engine::Resources::Find(std::string(Root) + "/" + std::string(name) + ".png").has_value();
}

const engine::Sprite* SpriteLibrary::Get(std::string_view name) {
    const std::string key(name);
    if (auto found = _loaded.find(key); found != _loaded.end()) return found->second.Sprite.get();
    // A failed name is not tried again, which keeps the warning to one per name and spares
    // repeated file access.
    if (_missing.contains(key)) return nullptr;
    std::unique_ptr<engine::Texture2D> texture;
    if (engine::Resources::IsValidPath(key)) texture = engine::Texture2D::Load(std::string(Root) + "/" + key);
    if (!texture) {
        engine::Log::Warning("No sprite '" + key + "' under content/" + std::string(Root));
        _missing.insert(key);
        return nullptr;
    }
    // The pivot is fixed when the sprite is made; a manifest read later does not change sprites
    // already loaded.
    const auto pivot = _pivots.find(key);
    std::unique_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(texture.get(), pivot != _pivots.end() ? pivot->second : engine::Vector2{0.5f, 0.0f},
                               PixelsPerUnit, key);
    if (!sprite) {
        _missing.insert(key);
        return nullptr;
    }
    // The sprite was created from the raw texture pointer, so both are kept together. They live on
    // the heap, so pointers handed out survive a rehash of the map.
    Loaded& loaded = _loaded[key];
    loaded.Texture = std::move(texture);
    loaded.Sprite = std::move(sprite);
    return loaded.Sprite.get();
}

}  // namespace kor
