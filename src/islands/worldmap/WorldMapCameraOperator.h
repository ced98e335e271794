// The world map's camera operator: the map is a flat picture on the plane z = 0 seen by a perspective
// camera, and "zoom" is the camera's distance from that plane (smaller is closer). One finger (or the
// mouse) pans the map, two fingers pan and zoom it, the wheel zooms it, and a fling glides on. The
// view never leaves the bounds box; the zoom is held within [MaxZoom, MinZoom] at once and, when the
// player lets go, eased back into [SoftMaxZoom, SoftMinZoom].
//
// It sits on the map's input surface: the pinch gesture of the island input module and the wheel
// reach it there, and a tap on the surface (not on an island) closes every island overlay.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "foundation/messaging/Event.h"
#include "islands/camera/CameraOperator.h"
#include "islands/input/IPinchHandler.h"

namespace kor {

class WorldMapCameraOperator : public CameraOperator,
                               public engine::IPointerClickHandler,
                               public engine::IScrollHandler,
                               public IBeginPinchHandler,
                               public IPinchHandler,
                               public IEndPinchHandler {
public:
    static constexpr float DragInteractingThreshold = 20;
    static constexpr std::string_view DraggableWorldMapTag = "DraggableWorldMap";
    static constexpr int VelocitySampleMaxCount = 4;
    static constexpr float MaxZoom = 600;
    static constexpr float MinZoom = 2500;
    static constexpr float SoftMaxZoom = 800;
    static constexpr float SoftMinZoom = 2000;
    static constexpr float SoftCenterZoom = 1400;
    static constexpr float ZoomElasticity = 0.6f;
    // Finger distances below this many pixels cannot be compared: such a pinch does not zoom.
    static constexpr float MinPinchDistance = 1.0f;
    static constexpr float WheelZoomStep = 0.1f;

    // The perspective camera it moves (its object is the pan and zoom transform; not owned).
    void SetCameraToOperate(engine::Camera* camera) { _cameraToOperate = camera; }
    engine::Camera* CameraToOperate() const { return _cameraToOperate.Get(); }
    // The world box the view stays inside.
    void SetCameraBounds(engine::Rect bounds) { _cameraBounds = bounds; }
    engine::Rect CameraBounds() const { return _cameraBounds; }

    // The base's clocks, not interacting, then the view restricted to the bounds.
    void Initialize(Timing& timing);

    float Zoom() const override;
    void SetZoom(float zoom) override;
    engine::Vector2 CameraPosition() const override;
    void SetCameraPosition(engine::Vector2 position) override;

    void DisableInput();
    void EnableInput() { _inputEnabled = true; }
    bool InputEnabled() const { return _inputEnabled; }
    void ZoomWith(float multiplier) { SetZoom(Zoom() * multiplier); }
    // How far a zoom lies outside the soft range: SoftMaxZoom - zoom below it, SoftMinZoom - zoom
    // above it, else 0.
    static float CalculateZoomOffset(float zoom);
    // True while a drag of more than DragInteractingThreshold pixels is under way.
    bool Interacting() const { return _interacting; }

    // Where a screen point (pixels from the bottom-left) meets the map plane; false when the ray misses.
    bool ScreenToMapPlane(engine::Vector2 screen, engine::Vector2& hit) const;
    // Keeps the view's footprint on the map plane inside the bounds.
    void RestrictToBounds();
    // One frame of the zoom's restriction: eased back into the soft range when not interacting,
    // clamped to the hard range always.
    void RestrictZoom(float deltaTime);

    // Sent whenever the map's background is tapped while not dragging (island items close their
    // overlays on it); the view connects it.
    Event<void()> BackgroundClickedEvent;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    void OnBeginPinch(PinchEventData& pinchEvent) override;
    void OnPinch(PinchEventData& pinchEvent) override;
    void OnEndPinch(PinchEventData& pinchEvent) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnVelocityAnimation(engine::Vector3 velocity, float deltaTime) override;
    void OnDestinationAnimation(float progress, bool inProgress, engine::Vector2 fromPosition,
                                engine::Vector2 toPosition) override;
    void OnZoomAnimation(float progress, bool inProgress, float fromZoom, float toZoom) override;

private:
    void Fling();

    engine::Handle<engine::Camera> _cameraToOperate;
    engine::Rect _cameraBounds{-3000, -1500, 6000, 3000};
    float _totalFingerDragDistance = 0;
    float _previousPinchDistance = 0;
    std::vector<engine::Vector3> _velocitySamples;  // oldest first, at most VelocitySampleMaxCount
    bool _pinching = false;
    bool _inputEnabled = true;
    bool _interacting = false;
    bool _unlimitedFrameRate = false;
};

}  // namespace kor
