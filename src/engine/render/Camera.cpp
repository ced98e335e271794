/*
 * Converts points between world, viewport and pixels, and keeps the list of live cameras that Main
 * and the two listing methods read. A world point goes through the transform into view space, is
 * divided by the half extents at its depth to reach the viewport, and is then laid over PixelRect;
 * the inverse methods take these steps backwards. PixelRect measures the target texture when one
 * is set, so the same path serves screen and texture cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// The live cameras (few: a list searched by value is enough). Never destroyed: cameras of objects
// that outlive main still leave it.
std::vector<Camera*>& Live() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// Cameras on the same object with equal depth compare as equal, so their order among themselves is
// not fixed by the sort.
bool DrawsBefore(const Camera* a, const Camera* b) {
    if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
    return a->GetGameObject().HierarchyOrder() < b->GetGameObject().HierarchyOrder();
}

}  // namespace

Camera::Camera() { SetReceivesFrameCalls(false); }

// Erasing here too keeps a dangling pointer out of the list when no OnLiveChanged(false) came
// first; erasing an absent camera does nothing.
Camera::~Camera() { std::erase(Live(), this); }

// Removing before adding means a repeated call with true cannot enter the camera twice.
void Camera::OnLiveChanged(bool live) {
    std::erase(Live(), this);
    if (live) Live().push_back(this);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : Live()) {
        if (camera->_target != nullptr) continue;
        if (best == nullptr || DrawsBefore(camera, best)) best = camera;
    }
    return best;
}

void Camera::LiveCameras(std::vector<Camera*>& into) {
    into.clear();
    for (Camera* camera : Live())
        if (camera->_target == nullptr) into.push_back(camera);
    std::sort(into.begin(), into.end(), DrawsBefore);
}

void Camera::LiveTargetCameras(std::vector<Camera*>& into) {
    into.clear();
    for (Camera* camera : Live())
        if (camera->_target != nullptr) into.push_back(camera);
    std::sort(into.begin(), into.end(), DrawsBefore);
}

// A viewport of {0.5, 0, 0.5, 1} on a 1920 x 1080 screen gives {960, 0, 960, 1080}.
Rect Camera::PixelRect() const {
    const auto w = static_cast<float>(_target != nullptr ? _target->Width() : Screen::Width());
    const auto h = static_cast<float>(_target != nullptr ? _target->Height() : Screen::Height());
    return {_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h};
}

// A viewport without height counts as square, which spares HalfWidthAt a division by zero.
float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetFieldOfView(float degrees) {
    // std::clamp would let NaN through, since every comparison with it is false, so NaN falls back
    // to the default angle.
    _fieldOfView = std::isnan(degrees) ? 60.0f : std::clamp(degrees, MinFieldOfView, MaxFieldOfView);
}

float Camera::HalfHeightAt(float distance) const {
    if (_orthographic) return _orthographicSize;
    constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
    // Half the angle spans centre to top: 60 degrees at distance 10 gives 10 * tan(30°), about
    // 5.77.
    return distance * std::tan(_fieldOfView * 0.5f * DegreesToRadians);
}

// With orthographic size 5 and aspect 2 the half extents are 10 and 5, so a view-space point (5,
// 2.5) lands at (0.75, 0.75). Negative half extents pass the check and mirror the result, while
// zero and NaN fail both comparisons and give the centre.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = GetTransform().InverseTransformPoint(world);
    const float halfHeight = HalfHeightAt(view.z);
    const float halfWidth = HalfWidthAt(view.z);
    // Nothing to divide by: at the camera's own depth (or behind a perspective camera), or no size.
    if (!(halfHeight > 0 || halfHeight < 0) || !(halfWidth > 0 || halfWidth < 0) || (!_orthographic && view.z <= 0))
        return {0.5f, 0.5f, view.z};
    return {view.x / (2 * halfWidth) + 0.5f, view.y / (2 * halfHeight) + 0.5f, view.z};
}

// With a perspective projection and z = 0 both half extents are 0, so every viewport point lands
// on the camera's own position.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfHeight = HalfHeightAt(viewport.z);
    const float halfWidth = HalfWidthAt(viewport.z);
    const Vector3 view{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z};
    return GetTransform().TransformPoint(view);
}

float Camera::PlaneDistance() const {
    // Where the ray through the viewport's centre meets z = 0, in view space: the camera's position
    // and forward axis in the world decide it.
    const Vector3 origin = GetTransform().TransformPoint({0, 0, 0});
    const Vector3 ahead = GetTransform().TransformPoint({0, 0, 1});
    const float dz = ahead.z - origin.z;
    // dz is the world z gained per view-space unit, so a scaled transform still yields a
    // view-space distance: origin z -10 with dz 2 gives 5. The negated comparison also catches
    // NaN.
    if (!(std::fabs(dz) > 1e-6f)) return 0.0f;
    return -origin.z / dz;
}

Vector3 Camera::ViewportToPlanePoint(Vector2 viewport) const {
    // The ray from the camera through the viewport point, cut with z = 0.
    const Vector3 origin = GetTransform().TransformPoint({0, 0, 0});
    const Vector3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    const Vector3 direction = through - origin;
    // A ray running parallel to the plane never meets it; the point of the plane straight along z
    // from the camera stands in.
    if (!(std::fabs(direction.z) > 1e-6f)) return {origin.x, origin.y, 0};
    const float s = -origin.z / direction.z;
    return {origin.x + direction.x * s, origin.y + direction.y * s, 0};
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

// Draw lists count y downwards, so both branches flip it with screenHeight. The perspective branch
// finds its matrix by projecting three sample points, the orthographic one builds it from the
// viewport and size.
Matrix4x4 Camera::WorldToPixelMatrix(int screenHeight) const {
    if (!_orthographic) {
        Matrix4x4 onPlane;
        const float distance = PlaneDistance();
        if (!(distance > 0)) {
            for (int row = 0; row < 3; ++row) onPlane(row, row) = 0;  // nothing is drawn
            return onPlane;
        }
        // On the plane the projection is affine: the images of the origin and the two unit steps
        // give the matrix. The depth of a point is kept as its view-space z.
        const auto pixel = [&](Vector3 world) {
            const Vector3 screen = WorldToScreenPoint(world);
            return Vector3{screen.x, static_cast<float>(screenHeight) - screen.y, screen.z};
        };
        const Vector3 o = pixel({0, 0, 0});
        const Vector3 ex = pixel({1, 0, 0}) - o;
        const Vector3 ey = pixel({0, 1, 0}) - o;
        // Column 2 of the x and y rows is left alone, as points on the plane have z = 0 and it
        // contributes nothing.
        onPlane(0, 0) = ex.x;
        onPlane(0, 1) = ey.x;
        onPlane(0, 3) = o.x;
        onPlane(1, 0) = ex.y;
        onPlane(1, 1) = ey.y;
        onPlane(1, 3) = o.y;
        onPlane(2, 0) = ex.z;
        onPlane(2, 1) = ey.z;
        onPlane(2, 2) = 1;
        onPlane(2, 3) = o.z;
        return onPlane;
    }
    const Rect pixels = PixelRect();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    Matrix4x4 toPixels;
    if (halfHeight != 0 && halfWidth != 0) {
        toPixels(0, 0) = pixels.width / (2 * halfWidth);
        toPixels(0, 3) = pixels.x + pixels.width / 2;
        // On a full viewport 1080 pixels high with size 5, the scale is -108 and the offset 540,
        // so local y = 5 maps to 0, the top row.
        toPixels(1, 1) = -pixels.height / (2 * halfHeight);
        toPixels(1, 3) = static_cast<float>(screenHeight) - pixels.y - pixels.height / 2;
    }
    return toPixels * GetTransform().WorldToLocalMatrix();
}

Rect Camera::VisibleWorldRect() const {
    if (!_orthographic && !(PlaneDistance() > 0)) return {0, 0, 0, 0};
    float xMin = std::numeric_limits<float>::max();
    float yMin = xMin;
    // lowest() is the most negative float; min() would be the smallest positive one and spoil
    // bounds that lie wholly below zero.
    float xMax = std::numeric_limits<float>::lowest();
    float yMax = xMax;
    for (Vector3 corner : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 1, 0}, Vector3{0, 1, 0}}) {
        const Vector3 w = _orthographic ? ViewportToWorldPoint(corner) : ViewportToPlanePoint({corner.x, corner.y});
        xMin = std::min(xMin, w.x);
        yMin = std::min(yMin, w.y);
        xMax = std::max(xMax, w.x);
        yMax = std::max(yMax, w.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

}  // namespace engine
