#include "engine/render/Camera.h"

#include <algorithm>
#include <limits>

#include "engine/core/Screen.h"

namespace engine {

Camera::Camera() { SetReceivesFrameCalls(false); }

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : Object::FindObjectsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (best == nullptr || camera->Depth() < best->Depth()) best = camera;
    }
    return best;
}

Rect Camera::PixelRect() const {
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    return {_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = GetTransform().InverseTransformPoint(world);
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    if (halfHeight == 0 || halfWidth == 0) return {0.5f, 0.5f, view.z};
    return {view.x / (2 * halfWidth) + 0.5f, view.y / (2 * halfHeight) + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    const Vector3 view{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z};
    return GetTransform().TransformPoint(view);
}

Vector2 Camera::ScreenToViewportPoint(Vector2 screen) const {
    const Rect pixels = PixelRect();
    if (pixels.width <= 0 || pixels.height <= 0) return {0, 0};
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 viewport = ScreenToViewportPoint({screen.x, screen.y});
    return ViewportToWorldPoint({viewport.x, viewport.y, screen.z});
}

Matrix4x4 Camera::WorldToPixelMatrix(int screenHeight) const {
    const Rect pixels = PixelRect();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    Matrix4x4 toPixels;
    if (halfHeight != 0 && halfWidth != 0) {
        toPixels(0, 0) = pixels.width / (2 * halfWidth);
        toPixels(0, 3) = pixels.x + pixels.width / 2;
        toPixels(1, 1) = -pixels.height / (2 * halfHeight);
        toPixels(1, 3) = static_cast<float>(screenHeight) - pixels.y - pixels.height / 2;
    }
    return toPixels * GetTransform().WorldToLocalMatrix();
}

Rect Camera::VisibleWorldRect() const {
    float xMin = std::numeric_limits<float>::max();
    float yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest();
    float yMax = xMax;
    for (Vector3 corner : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 1, 0}, Vector3{0, 1, 0}}) {
        const Vector3 w = ViewportToWorldPoint(corner);
        xMin = std::min(xMin, w.x);
        yMin = std::min(yMin, w.y);
        xMax = std::max(xMax, w.x);
        yMax = std::max(yMax, w.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

}  // namespace engine
