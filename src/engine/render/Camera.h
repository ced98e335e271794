// A camera: it looks along +z from its transform's position. Orthographic (the default), it shows
// OrthographicSize world units from the centre to the top of its viewport at any distance; with a
// perspective projection it shows FieldOfView degrees from the bottom to the top of its viewport, so
// what is farther away appears smaller (moving the camera along z zooms). The viewport is normalised
// on the screen ((0, 0) bottom-left, (1, 1) top-right). Screen points are pixels from the bottom-left
// corner; world and screen conversions follow the camera's transform (position, z rotation, scale),
// and the z of a screen or viewport point is the distance in front of the camera.
//
// A camera with a target texture draws into that texture instead of the screen: its viewport and
// pixel points are then of the texture (its pixels from the bottom-left corner), it is not one of the
// screen's cameras (Main, LiveCameras) and screen raycasts do not look through it; whoever shows the
// texture passes pointers on (CameraImageInput).
//
// Drawing is flat: a perspective camera draws the world plane z = 0 (where the content lies) as it
// sees it, and shows nothing when that plane is not in front of it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class RenderTexture;

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The active and enabled screen camera of lowest depth (the first in hierarchy order on a tie), or
    // nullptr.
    static Camera* Main();
    // The active and enabled screen cameras in drawing order: ascending depth, then hierarchy order.
    static void LiveCameras(std::vector<Camera*>& into);
    // The active and enabled cameras with a target texture, in the same order.
    static void LiveTargetCameras(std::vector<Camera*>& into);

    // Not owned: whoever gives it keeps it alive while it is set, and clears it before it goes.
    RenderTexture* TargetTexture() const { return _target; }
    void SetTargetTexture(RenderTexture* texture) { _target = texture; }

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // False: a perspective projection.
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // The vertical opening angle of the perspective projection, in degrees; kept within
    // MinFieldOfView..MaxFieldOfView (a flat or straight angle has no projection).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    static constexpr float MinFieldOfView = 0.01f;
    static constexpr float MaxFieldOfView = 179.0f;
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    const Rect& ViewportRect() const { return _viewport; }
    void SetViewportRect(Rect viewport) { _viewport = viewport; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }

    // The viewport in pixels of the screen (Screen::Width/Height), or of the target texture.
    Rect PixelRect() const;
    // Viewport width over height.
    float Aspect() const;

    // Half the height and width the camera shows at `distance` in front of it, in world units.
    float HalfHeightAt(float distance) const;
    float HalfWidthAt(float distance) const { return HalfHeightAt(distance) * Aspect(); }

    // x, y in screen pixels; z is the world distance in front of the camera. A perspective camera maps
    // a point at its own depth or behind it (z <= 0) onto the viewport's centre.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is the distance in front of the camera of the result.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector2 ScreenToViewportPoint(Vector2 screen) const;
    // World to pixels of a draw list (y down from the top of a screen `screenHeight` pixels high). A
    // perspective camera's matrix is exact on the world plane z = 0, and empty when that plane is not
    // in front of it.
    Matrix4x4 WorldToPixelMatrix(int screenHeight) const;
    // The world rectangle the camera shows (its axis-aligned bounds when the camera is rotated); for a
    // perspective camera on the world plane z = 0 (empty when that plane is not in front of it).
    Rect VisibleWorldRect() const;

protected:
    void OnLiveChanged(bool live) final;

private:
    // The distance in front of the camera of the world plane z = 0 at the camera's centre; 0 or less
    // when the plane is behind it or seen edge-on.
    float PlaneDistance() const;
    // A viewport point on the world plane z = 0.
    Vector3 ViewportToPlanePoint(Vector2 viewport) const;

    float _orthographicSize = 5.0f;
    bool _orthographic = true;
    float _fieldOfView = 60.0f;
    float _depth = 0.0f;
    Rect _viewport{0, 0, 1, 1};
    Color _background{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    RenderTexture* _target = nullptr;
};

}  // namespace engine
