// The island's camera operator: pinches pan the view and zoom it around the pinch centre, the zoom
// stretches elastically past its limits and springs back when the fingers lift, a fling glides on,
// and the view never leaves the island's camera bounds. Zoom is the orthographic size (half the
// visible height in world units): a larger zoom shows more of the island. The mouse wheel of a
// desktop zooms in steps around the pointer, within the limits.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "islands/camera/CameraOperator.h"
#include "islands/setup/IslandSetup.h"

namespace engine {
class PointerEventData;
}

namespace kor {

class IslandInput;
class IsometricGrid;
class KorExpansions;
class PinchEventData;

class IslandCameraOperator : public CameraOperator {
public:
    static constexpr float MinZoom = 1000;
    static constexpr float DefaultZoomSize = 650;
    static constexpr float HighDPIScreenMaxZoom = 250;
    static constexpr float LowDPIScreenMinZoom = 400;
    static constexpr float ZoomElasticity = 0.6f;
    static constexpr float ZoomStiffness = 1.5f;

    // The camera it moves (set by the scene, not owned).
    void SetCameraToOperate(engine::Camera* camera) { _cameraToOperate = camera; }
    engine::Camera* CameraToOperate() const { return _cameraToOperate.Get(); }

    // Keeps the collaborators, chooses the zoom limits from the screen, sizes the bounds, places the
    // camera over the owned land and lets it glide in from the farthest zoom.
    void Initialize(IslandInput* islandInput, const IslandSetup::Bounds& islandBounds, KorExpansions* expansions,
                    IsometricGrid* isometricGrid, Timing& timing);

    float Zoom() const override;
    void SetZoom(float zoom) override;
    engine::Vector2 CameraPosition() const override;
    void SetCameraPosition(engine::Vector2 position) override;

    // The box the view stays inside, in world units.
    void SetCameraBounds(const IslandSetup::Bounds& bounds);
    // Stops any animation and moves the camera there, within the bounds.
    void SetPosition(engine::Vector2 position);

    // Takes the position, rotation and orthographic size of another camera (a cinematic's that
    // hands the view back), within the island's bounds.
    void AlignWithCamera(const engine::Camera& camera);
    void PushDisableInputRequest(const void* requester);
    void PopDisableInputRequest(const void* requester);
    bool InputEnabled() const { return _inputEnabled; }

    float MaxZoom() const { return _maxZoom; }
    void SetMaxZoom(float maxZoom) { _maxZoom = maxZoom; }
    float CenterZoom() const { return _centerZoom; }
    bool Pinching() const { return _pinching; }

    // The smallest zoom the screen allows: its diagonal in inches scaled and clamped to [250, 400].
    static float MaxZoomForScreen(int width, int height, float dpi);
    // Positive when the size is closer than the limit, negative when farther, else 0.
    float CalculateZoomOffset(float orthoSize) const;
    static float DampenOffset(float overStretching, float zoomRange);

    // The pinch handlers (also reached through the island input's events).
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnBeginPinch(PinchEventData& pinchEvent);
    void OnPinch(PinchEventData& pinchEvent);
    void OnEndPinch(PinchEventData& pinchEvent);
    void OnScroll(engine::PointerEventData& eventData);

    // Keeps the view inside the bounds, shrinking the zoom when the view is larger than the box.
    void RestrictToBounds();

protected:
    void LateUpdate() override;
    void OnDestroy() override;
    void OnVelocityAnimation(engine::Vector3 velocity, float deltaTime) override;
    void OnDestinationAnimation(float progress, bool inProgress, engine::Vector2 fromPosition,
                                engine::Vector2 toPosition) override;
    void OnZoomAnimation(float progress, bool inProgress, float fromZoom, float toZoom) override;

private:
    void SetInitialCameraPosition();
    void ElasticZoomReturn(float deltaTime);
    void Unsubscribe();
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;

    engine::Handle<engine::Camera> _cameraToOperate;
    engine::Vector2 _boundsCenter;
    engine::Vector2 _boundsSize;
    engine::Handle<IslandInput> _islandInput;
    engine::Handle<KorExpansions> _expansions;
    engine::Handle<IsometricGrid> _isometricGrid;
    bool _pinching = false;
    float _pinchingOrthoSize = 0;
    float _cameraZ = 0;
    float _centerZoom = (LowDPIScreenMinZoom + MinZoom) * 0.5f;
    bool _inputEnabled = true;
    std::vector<const void*> _disableInputRequests;  // identities only, duplicates allowed
    float _maxZoom = HighDPIScreenMaxZoom;
};

}  // namespace kor
