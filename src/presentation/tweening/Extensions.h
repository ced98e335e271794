// The shared per-axis setters of the tweening code: each reads the current value of a property,
// replaces one coordinate (or the alpha of a colour) and writes the result back. The track kinds
// and the world-map clouds use them.
//
// An interface element (a rect transform) keeps its place through its anchored position, which its
// layout turns into the local position; the world-position setters move such an element by its
// anchored position so that the layout keeps the move.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
class Shadow;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace kor::tweening::extensions {

// The world position of any transform, interface elements included.
void SetWorldPosition(engine::Transform& transform, engine::Vector3 position);
// The anchored position with the local z as its third coordinate.
engine::Vector3 AnchoredPosition3D(const engine::RectTransform& transform);
void SetAnchoredPosition3D(engine::RectTransform& transform, engine::Vector3 position);

void UpdateLocalPositionX(engine::Transform& transform, float x);
void UpdatePositionX(engine::Transform& transform, float x);
void UpdatePositionY(engine::Transform& transform, float y);
void UpdatePositionZ(engine::Transform& transform, float z);
void UpdateLocalScaleX(engine::Transform& transform, float x);
void UpdateLocalScaleY(engine::Transform& transform, float y);
void UpdateLocalScaleZ(engine::Transform& transform, float z);
void UpdateLocalEulerAnglesX(engine::Transform& transform, float x);
void UpdateLocalEulerAnglesY(engine::Transform& transform, float y);
void UpdateLocalEulerAnglesZ(engine::Transform& transform, float z);
void UpdateAnchoredPositionX(engine::RectTransform& transform, float x);
void UpdateAnchoredPositionY(engine::RectTransform& transform, float y);
void UpdateAnchoredPositionZ(engine::RectTransform& transform, float z);
void UpdateSizeDeltaX(engine::RectTransform& transform, float x);
void UpdateSizeDeltaY(engine::RectTransform& transform, float y);
// The alpha of the colour, keeping red, green and blue.
void UpdateColorAlpha(engine::Image& target, float a);
void UpdateColorAlpha(engine::Text& target, float a);
void UpdateColorAlpha(engine::SpriteRenderer& target, float a);
// The alpha of the effect colour (outlines are shadows drawn four ways).
void UpdateColorAlpha(engine::Shadow& target, float a);

}  // namespace kor::tweening::extensions
