// A texture with named sprites cut from it. Loaded from an image asset plus an optional description
// asset next to it (same path, extension ".atlas"): one sprite per line as
//   name x y width height [pivotX pivotY]
// in texture pixels from the top-left corner; "#" starts a comment. Without a description the whole
// image is one sprite named after the file. The atlas owns its texture and its sprites.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteAtlas {
public:
    // nullptr when the image is missing; unreadable description lines are skipped with a warning.
    static std::unique_ptr<SpriteAtlas> Load(std::string_view path, float pixelsPerUnit = Sprite::DefaultPixelsPerUnit);
    // An atlas over a texture made elsewhere, with no sprites yet.
    explicit SpriteAtlas(std::unique_ptr<Texture2D> texture);

    // Adds a sprite cut from the texture; nullptr when the rectangle is invalid or the name is taken.
    const Sprite* Add(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                      float pixelsPerUnit = Sprite::DefaultPixelsPerUnit);

    // The sprite of that name, or nullptr.
    const Sprite* GetSprite(std::string_view name) const;
    std::size_t SpriteCount() const { return _sprites.size(); }
    const Sprite& GetSpriteAt(std::size_t index) const { return *_sprites[index]; }
    const Texture2D& GetTexture() const { return *_texture; }
    Texture2D& GetTexture() { return *_texture; }

private:
    std::unique_ptr<Texture2D> _texture;
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

}  // namespace engine
