/*
 * Checks a texture rectangle once at creation and derives from it the shapes that drawing needs.
 * Both Create overloads end in the same checks, so a Sprite that exists has a texture, a rectangle
 * with positive size and a positive scale. Bounds and UV divide by these without testing again.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(const Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name) {
    if (texture == nullptr) {
        Log::Error("Sprite::Create: no texture for sprite " + name);
        return nullptr;
    }
    // Touching the far edge is allowed: x 96 with width 32 fits a texture 128 wide, while width 33
    // is refused.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > static_cast<float>(texture->Width()) ||
        rect.y + rect.height > static_cast<float>(texture->Height())) {
        Log::Error("Sprite::Create: rectangle outside texture " + texture->Name() + " for sprite " + name);
        return nullptr;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // Bounds divides by this number.
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Sprite::Create: pixels per unit must be positive for sprite " + name);
        return nullptr;
    }
    if (name.empty()) name = texture->Name();
    return std::unique_ptr<Sprite>(new Sprite(texture, rect, pivot, pixelsPerUnit, std::move(name)));
}

std::unique_ptr<Sprite> Sprite::Create(const Texture2D* texture, Vector2 pivot, float pixelsPerUnit, std::string name) {
    // The size can't be read from a null texture, so the call is passed on with an empty rectangle
    // and the other overload logs the error.
    if (texture == nullptr) return Create(texture, Rect{}, pivot, pixelsPerUnit, std::move(name));
    return Create(texture, Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
                  pivot, pixelsPerUnit, std::move(name));
}

// A 200x100 rectangle at 100 pixels per unit with pivot (0.5, 0) gives {-1, 0, 2, 1}: centred
// sideways, standing on the origin.
Rect Sprite::Bounds() const {
    const float w = _rect.width / _pixelsPerUnit;
    const float h = _rect.height / _pixelsPerUnit;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

// Left and Bottom are limited first and win over their opposites, so a pair can't overlap. With
// width 10, Left 7 and Right 6 become 7 and 3.
void Sprite::SetBorder(SpriteBorder border) {
    border.Left = std::clamp(border.Left, 0.0f, _rect.width);
    border.Right = std::clamp(border.Right, 0.0f, _rect.width - border.Left);
    border.Bottom = std::clamp(border.Bottom, 0.0f, _rect.height);
    border.Top = std::clamp(border.Top, 0.0f, _rect.height - border.Bottom);
    _border = border;
}

Rect Sprite::UV() const {
    const auto tw = static_cast<float>(_texture->Width());
    const auto th = static_cast<float>(_texture->Height());
    return {_rect.x / tw, _rect.y / th, _rect.width / tw, _rect.height / th};
}

}  // namespace engine
