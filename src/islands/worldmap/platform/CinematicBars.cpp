#include "islands/worldmap/platform/CinematicBars.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace kor {

void CinematicBars::SetParts(engine::Camera* camera, engine::SpriteRenderer* top, engine::SpriteRenderer* bottom) {
    _camera = camera;
    _top = top;
    _bottom = bottom;
    Fit();
}

void CinematicBars::SetCoverage(float coverage) {
    _coverage = std::isfinite(coverage) ? std::clamp(coverage, 0.0f, 1.0f) : 0.0f;
    Fit();
}

void CinematicBars::Fit() {
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    // In the camera's own units: its transform is the bars' parent.
    const float halfHeight = camera->OrthographicSize();
    const float halfWidth = halfHeight * camera->Aspect();
    const float height = 2 * halfHeight * BarHeight();
    for (engine::SpriteRenderer* bar : {_top.Get(), _bottom.Get()}) {
        if (bar == nullptr) continue;
        bar->GetGameObject().SetActive(height > 0);
        const engine::Sprite* sprite = bar->GetSprite();
        if (sprite == nullptr || height <= 0) continue;
        const engine::Rect bounds = sprite->Bounds();
        if (bounds.width <= 0 || bounds.height <= 0) continue;
        const float sign = bar == _top.Get() ? 1.0f : -1.0f;
        engine::Transform& transform = bar->GetTransform();
        // The bar's picture is centred on its pivot; it sits against the edge of the view, a little
        // wider than the view so that no seam shows at its ends.
        transform.SetLocalScale({2 * halfWidth * 1.02f / bounds.width, height / bounds.height, 1});
        transform.SetLocalPosition({0, sign * (halfHeight - height / 2), 10});
    }
}

}  // namespace kor
