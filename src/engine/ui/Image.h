// An interface picture: a sprite stretched over the element's rectangle (plain white without one),
// tinted by the colour. A sliced image keeps the corners of its sprite's border at their size (in
// canvas units: the border's pixels at 100 pixels per unit, over the sprite's own pixels per unit
// and PixelsPerUnitMultiplier) and stretches the edges and the centre; when the rectangle is
// smaller than two borders, both shrink in proportion. A simple image can show its sprite shifted by a
// texture offset (in sprite widths and heights, y down like the texture): the sprite repeats, so an
// offset growing over time scrolls a repeating pattern endlessly. A filled image shows only part of itself: FillAmount (0..1) of it, cut
// horizontally, vertically or as a sweep around a point (radial 90, 180 or 360 degrees), from
// FillOrigin, clockwise or not. Origins: horizontal Left 0, Right 1; vertical Bottom 0, Top 1;
// radial 90 from the corner BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 from the
// middle of the edge Bottom 0, Left 1, Top 2, Right 3; radial 360 around the centre starting towards
// Bottom 0, Right 1, Top 2, Left 3.
#pragma once

#include "engine/core/GameObject.h"

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    Vector2 TextureOffset() const { return _textureOffset; }
    void SetTextureOffset(Vector2 offset) { _textureOffset = offset; }
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    // Values of 0 or less are refused.
    void SetPixelsPerUnitMultiplier(float multiplier) {
        if (multiplier > 0) _pixelsPerUnitMultiplier = multiplier;
    }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    void Draw(DrawList& list, const GraphicDrawContext& context) override;

    Component* CloneTo(GameObject& target) const override { return &target.AddComponent<Image>(*this); }

    // The visible outline in local space (a fan around its first point for radial fills, otherwise
    // four corners); empty when nothing shows.
    std::vector<Vector2> VisibleOutline() const;

private:
    const Sprite* _sprite = nullptr;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _pixelsPerUnitMultiplier = 1.0f;
    Vector2 _textureOffset;

    // A simple image with a texture offset: up to four quads whose texture coordinates wrap inside
    // the sprite's rectangle.
    void DrawOffset(DrawList& list, const GraphicDrawContext& context, Color32 tint);

    // The nine parts of a sliced sprite; false when the image is not sliced (or has no border).
    bool DrawSliced(DrawList& list, const GraphicDrawContext& context, Color32 tint);
};

}  // namespace engine
