/*
 * Each per-axis setter reads a whole vector or colour, replaces one coordinate or the alpha, and
 * writes the whole value back, so the other parts pass through as the getter reported them.
 * World-position setters go through SetWorldPosition, which treats rect transforms under a rect
 * parent differently from plain transforms. Anchored-position setters go through the pair
 * AnchoredPosition3D and SetAnchoredPosition3D, which join the two-dimensional anchored position
 * and the local z into one vector and split it again.
 */
#include "presentation/tweening/Extensions.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace kor::tweening::extensions {

// A plain transform, or a rect transform without a parent rect, takes the position directly.
// Otherwise SetPosition is used to find out which local offset the world move amounts to, and that
// offset is added to the anchored position.
void SetWorldPosition(engine::Transform& transform, engine::Vector3 position) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform);
    if (rect == nullptr || rect->ParentRect() == nullptr) {
        transform.SetPosition(position);
        return;
    }
    // The element's layout would put the old local position back: move the anchored position by the
    // same local offset instead.
    const engine::Vector3 before = rect->LocalPosition();
    // The order matters: the local position is read before and after this call, and the anchored
    // position only afterwards.
    rect->SetPosition(position);
    const engine::Vector3 after = rect->LocalPosition();
    const engine::Vector2 anchored = rect->AnchoredPosition();
    // With a local x of 10 before and 25 after, an anchored x of 5 becomes 20. The anchored
    // position has no z, so a change in depth rests on SetPosition alone.
    rect->SetAnchoredPosition({anchored.x + (after.x - before.x), anchored.y + (after.y - before.y)});
}

engine::Vector3 AnchoredPosition3D(const engine::RectTransform& transform) {
    const engine::Vector2 anchored = transform.AnchoredPosition();
    return {anchored.x, anchored.y, transform.LocalPosition().z};
}

// The z goes first because SetLocalPosition writes x and y as well; the anchored position is
// written last and so decides them. An unchanged z skips the local write.
void SetAnchoredPosition3D(engine::RectTransform& transform, engine::Vector3 position) {
    engine::Vector3 local = transform.LocalPosition();
    if (local.z != position.z) {
        local.z = position.z;
        transform.SetLocalPosition(local);
    }
    transform.SetAnchoredPosition({position.x, position.y});
}

void UpdateLocalPositionX(engine::Transform& transform, float x) {
    engine::Vector3 p = transform.LocalPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

// Position and SetWorldPosition both work in world space, so y and z survive under a moved or
// scaled parent.
void UpdatePositionX(engine::Transform& transform, float x) {
    engine::Vector3 p = transform.Position();
    p.x = x;
    SetWorldPosition(transform, p);
}

void UpdatePositionY(engine::Transform& transform, float y) {
    engine::Vector3 p = transform.Position();
    p.y = y;
    SetWorldPosition(transform, p);
}

void UpdatePositionZ(engine::Transform& transform, float z) {
    engine::Vector3 p = transform.Position();
    p.z = z;
    SetWorldPosition(transform, p);
}

void UpdateLocalScaleX(engine::Transform& transform, float x) {
    engine::Vector3 s = transform.LocalScale();
    s.x = x;
    transform.SetLocalScale(s);
}

void UpdateLocalScaleY(engine::Transform& transform, float y) {
    engine::Vector3 s = transform.LocalScale();
    s.y = y;
    transform.SetLocalScale(s);
}

void UpdateLocalScaleZ(engine::Transform& transform, float z) {
    engine::Vector3 s = transform.LocalScale();
    s.z = z;
    transform.SetLocalScale(s);
}

void UpdateLocalEulerAnglesX(engine::Transform& transform, float x) {
    engine::Vector3 e = transform.LocalEulerAngles();
    e.x = x;
    transform.SetLocalEulerAngles(e);
}

void UpdateLocalEulerAnglesY(engine::Transform& transform, float y) {
    engine::Vector3 e = transform.LocalEulerAngles();
    e.y = y;
    transform.SetLocalEulerAngles(e);
}

void UpdateLocalEulerAnglesZ(engine::Transform& transform, float z) {
    engine::Vector3 e = transform.LocalEulerAngles();
    e.z = z;
    transform.SetLocalEulerAngles(e);
}

// The z comes back exactly as it was read, so SetAnchoredPosition3D leaves the local position
// alone and writes only the anchored one.
void UpdateAnchoredPositionX(engine::RectTransform& transform, float x) {
    engine::Vector3 p = AnchoredPosition3D(transform);
    p.x = x;
    SetAnchoredPosition3D(transform, p);
}

void UpdateAnchoredPositionY(engine::RectTransform& transform, float y) {
    engine::Vector3 p = AnchoredPosition3D(transform);
    p.y = y;
    SetAnchoredPosition3D(transform, p);
}

// Here the z may differ, which triggers the local write; x and y are then set again to the
// anchored values read at the start.
void UpdateAnchoredPositionZ(engine::RectTransform& transform, float z) {
    engine::Vector3 p = AnchoredPosition3D(transform);
    p.z = z;
    SetAnchoredPosition3D(transform, p);
}

void UpdateSizeDeltaX(engine::RectTransform& transform, float x) {
    engine::Vector2 s = transform.SizeDelta();
    s.x = x;
    transform.SetSizeDelta(s);
}

void UpdateSizeDeltaY(engine::RectTransform& transform, float y) {
    engine::Vector2 s = transform.SizeDelta();
    s.y = y;
    transform.SetSizeDelta(s);
}

void UpdateColorAlpha(engine::Image& target, float a) {
    engine::Color c = target.GetColor();
    c.a = a;
    target.SetColor(c);
}

void UpdateColorAlpha(engine::Text& target, float a) {
    engine::Color c = target.GetColor();
    c.a = a;
    target.SetColor(c);
}

void UpdateColorAlpha(engine::SpriteRenderer& target, float a) {
    engine::Color c = target.GetColor();
    c.a = a;
    target.SetColor(c);
}

void UpdateColorAlpha(engine::Shadow& target, float a) {
    engine::Color c = target.EffectColor();
    c.a = a;
    target.SetEffectColor(c);
}

}  // namespace kor::tweening::extensions
