// Draws a sprite at its object's transform (position, z rotation, scale; a negative scale mirrors),
// tinted by a colour. The sprite is not owned.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
public:
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite);
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    Rect WorldBounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    const Sprite* _sprite = nullptr;
    Color _color;
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
