#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    if (sprite == _sprite) return;
    _sprite = sprite;
    // A picture given to a renderer is about to be drawn: decoded now, in the step that made the
    // renderer (an island's opening spreads its steps over frames), not in the first frame drawing it.
    if (sprite != nullptr && sprite->GetTexture() != nullptr) sprite->GetTexture()->Decode();
    BoundsChanged();
}

Rect SpriteRenderer::WorldBounds() const {
    if (_sprite == nullptr) return {};
    const Rect local = _sprite->Bounds();
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    // Start from the extremes so that the first corner replaces all four limits.
    float xMin = std::numeric_limits<float>::max();
    float yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest();
    float yMax = xMax;
    // All four corners are needed because rotation can make any of them the outermost: a unit
    // square turned by 45 degrees spans about 1.41 each way.
    for (Vector3 c : {Vector3{local.XMin(), local.YMin(), 0}, Vector3{local.XMax(), local.YMin(), 0},
                      Vector3{local.XMax(), local.YMax(), 0}, Vector3{local.XMin(), local.YMax(), 0}}) {
        const Vector3 w = m.MultiplyPoint(c);
        xMin = std::min(xMin, w.x);
        yMin = std::min(yMin, w.y);
        xMax = std::max(xMax, w.x);
        yMax = std::max(yMax, w.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

void SpriteRenderer::Draw(DrawList& list, const RenderView& view) const {
    // An added colour does not use its alpha: a pulse from clear still shows the sprite.
    if (_sprite == nullptr || (_color.a <= 0 && Material::ModeOf(GetMaterial()) != ColorMode::AddColor)) return;
    const Rect local = _sprite->Bounds();
    const Rect uv = _sprite->UV();
    // Texture v grows downwards, world y upwards: the top edge of the sprite takes uv.y.
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    // Swapping coordinates mirrors the picture inside its own rectangle, not around the pivot, so
    // an off-centre sprite stays in place.
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(v0, v1);
    // The local-to-world step applies first, then world to pixels; one combined matrix serves all
    // four corners.
    const Matrix4x4 m = view.WorldToPixels * GetTransform().LocalToWorldMatrix();
    const Color32 tint = _color.ToColor32();
    auto corner = [&](float x, float y, float u, float v) {
        const Vector3 p = m.MultiplyPoint({x, y, 0});
        return DrawVertex{p.x, p.y, tint, u, v};
    };
    // The order runs around the rectangle from the top left: top right, bottom right, bottom left.
    // Each corner must keep its matching u and v.
    const DrawVertex corners[4] = {
        corner(local.XMin(), local.YMax(), u0, v0), corner(local.XMax(), local.YMax(), u1, v0),
        corner(local.XMax(), local.YMin(), u1, v1), corner(local.XMin(), local.YMin(), u0, v1)};
    list.AddQuad(_sprite->GetTexture(), corners);
}

}  // namespace engine
