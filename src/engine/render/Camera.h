// An orthographic camera: it looks along +z from its transform's position and shows OrthographicSize
// world units from the centre to the top of its viewport. The viewport is normalised on the screen
// ((0, 0) bottom-left, (1, 1) top-right). Screen points are pixels from the bottom-left corner; world
// and screen conversions follow the camera's transform (position, z rotation, scale).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    Camera();

    // The active and enabled camera of lowest depth (the first such one on a tie), or nullptr.
    static Camera* Main();

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    const Rect& ViewportRect() const { return _viewport; }
    void SetViewportRect(Rect viewport) { _viewport = viewport; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }

    // The viewport in screen pixels (of Screen::Width/Height).
    Rect PixelRect() const;
    // Viewport width over height.
    float Aspect() const;

    // x, y in screen pixels; z is the world distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is the distance in front of the camera of the result.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector2 ScreenToViewportPoint(Vector2 screen) const;
    // World to pixels of a draw list (y down from the top of a screen `screenHeight` pixels high).
    Matrix4x4 WorldToPixelMatrix(int screenHeight) const;
    // The world rectangle the camera shows (its axis-aligned bounds when the camera is rotated).
    Rect VisibleWorldRect() const;

private:
    float _orthographicSize = 5.0f;
    float _depth = 0.0f;
    Rect _viewport{0, 0, 1, 1};
    Color _background{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
};

}  // namespace engine
