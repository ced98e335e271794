// A picture to draw: a rectangle of a texture with a pivot and a scale from texture pixels to world
// units. The rectangle is in texture pixels from the texture's top-left corner; the pivot is
// normalised inside the rectangle with (0, 0) its bottom-left and (1, 1) its top-right corner, and is
// the point that sits at the object's position. The texture is not owned: whoever owns the sprite
// (an atlas, an asset collection, a loader) keeps the texture alive at least as long.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture2D;

// The edges of a nine-slice sprite, in texture pixels from each side: the corners keep their size
// when a sliced image stretches, the edges stretch along one axis and the centre along both.
struct SpriteBorder {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    bool IsZero() const { return Left == 0 && Bottom == 0 && Right == 0 && Top == 0; }
};

class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 100.0f;

    // nullptr (and an error) without a texture or with a rectangle that is empty or leaves the texture.
    static std::unique_ptr<Sprite> Create(const Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DefaultPixelsPerUnit, std::string name = {});
    // The whole texture.
    static std::unique_ptr<Sprite> Create(const Texture2D* texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DefaultPixelsPerUnit, std::string name = {});

    const std::string& Name() const { return _name; }
    const Texture2D* GetTexture() const { return _texture; }
    const Rect& TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in texture pixels.
    Vector2 Size() const { return {_rect.width, _rect.height}; }
    // The sprite in its object's local space, in world units, with the pivot at the origin.
    Rect Bounds() const;
    // Texture coordinates (0..1, v down) of the rectangle's corners.
    Rect UV() const;
    // Negative values count as 0; each pair is limited to the rectangle's size.
    const SpriteBorder& Border() const { return _border; }
    void SetBorder(SpriteBorder border);

private:
    Sprite(const Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, std::string name)
        : _name(std::move(name)), _texture(texture), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit) {}

    std::string _name;
    const Texture2D* _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
};

}  // namespace engine
