/*
 * Builds a set of named sprites over one texture, either from a text description or from calls to
 * Add. Load reads the image, then feeds each usable line of the description through Add, so loaded
 * and hand-added sprites obey the same rules. A bad line costs only that sprite, not the atlas.
 */
#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

// The texture must not be null, because GetTexture dereferences it unchecked.
SpriteAtlas::SpriteAtlas(std::unique_ptr<Texture2D> texture) : _texture(std::move(texture)) {}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path, float pixelsPerUnit) {
    auto texture = Texture2D::Load(path);
    if (!texture) return nullptr;
    auto atlas = std::make_unique<SpriteAtlas>(std::move(texture));
    std::string base(path);
    // Only a dot in the last path component is an extension: "ui/icons.png" becomes "ui/icons",
    // but "ui.v2/icons" keeps its dot.
    if (const auto dot = base.rfind('.'); dot != std::string::npos && base.find('/', dot) == std::string::npos)
        base.erase(dot);
    const auto description = Resources::LoadText(base + ".atlas");
    // The whole-image sprite exists only on this path. A description that loads but holds just
    // comments gives an atlas with no sprites.
    if (!description) {
        const auto& t = atlas->GetTexture();
        atlas->Add(std::filesystem::path(base).filename().string(),
                   Rect(0, 0, static_cast<float>(t.Width()), static_cast<float>(t.Height())), {0.5f, 0.5f},
                   pixelsPerUnit);
        return atlas;
    }
    std::istringstream lines(*description);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before anything is skipped, so warnings give the real line of the description.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string name;
        if (!(fields >> name)) continue;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        if (!(fields >> rect.x >> rect.y >> rect.width >> rect.height)) {
            Log::Warning("SpriteAtlas " + base + ": line " + std::to_string(number) + " is not name x y width height");
            continue;
        }
        float px = 0;
        float py = 0;
        // The pivot needs both numbers; with one or none the sprite stays centred.
        if (fields >> px >> py) pivot = {px, py};
        if (atlas->Add(name, rect, pivot, pixelsPerUnit) == nullptr) {
            Log::Warning("SpriteAtlas " + base + ": line " + std::to_string(number) + " skipped");
        }
    }
    return atlas;
}

const Sprite* SpriteAtlas::Add(std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    // The first sprite of a name wins. This must come before the name is moved into Create.
    if (GetSprite(name) != nullptr) return nullptr;
    auto sprite = Sprite::Create(_texture.get(), rect, pivot, pixelsPerUnit, std::move(name));
    if (!sprite) return nullptr;
    // Sprites are held by pointer, so addresses handed out earlier stay valid when the vector
    // grows.
    _sprites.push_back(std::move(sprite));
    return _sprites.back().get();
}

// A linear search with an exact, case-sensitive comparison; keep the result rather than asking
// again in a hot loop.
const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : _sprites) {
        if (sprite->Name() == name) return sprite.get();
    }
    return nullptr;
}

}  // namespace engine
