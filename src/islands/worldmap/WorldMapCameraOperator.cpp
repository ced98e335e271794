/*
 * Moves the map camera from gestures, the wheel and the base's animations, and pulls it back when
 * the view or the zoom goes too far. A gesture runs OnBeginPinch, OnPinch, OnEndPinch: movements
 * pan and zoom the camera and leave velocity samples, which Fling averages into a glide.
 * LateUpdate corrects the zoom, decides whether a drag is under way and advances animations.
 * SetZoom restricts the view to the bounds itself, whereas SetCameraPosition leaves that to its
 * callers.
 */
#include "islands/worldmap/WorldMapCameraOperator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/events/PointerEventData.h"
#include "foundation/time/Timing.h"
#include "foundation/utilities/FPSLimiter.h"
#include "islands/input/PinchEventData.h"

namespace kor {

namespace {

// Zooms and offsets are map units: a thousandth of one is no change worth making.
bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-3f; }

// One step of critically damped smoothing towards target, from rest, over deltaTime; returns the
// new value and the speed it has reached.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e to the power -x; at deltaTime 0 it is 1 and temp is 0, so the value stays at
    // current.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the step has passed the target, or when it started on it; the value then stops
    // exactly there instead of swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace

void WorldMapCameraOperator::Initialize(Timing& timing) {
    InitializeCameraOperator(timing);
    _interacting = false;
    RestrictToBounds();
}

float WorldMapCameraOperator::Zoom() const {
    const engine::Camera* camera = _cameraToOperate.Get();
    return camera != nullptr ? -camera->GetTransform().LocalPosition().z : 0.0f;
}

void WorldMapCameraOperator::SetZoom(float zoom) {
    engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr || !std::isfinite(zoom)) return;
    engine::Vector3 position = camera->GetTransform().LocalPosition();
    // The camera sits on the negative side of the plane, hence the sign. The hard zoom range is
    // not applied here but by RestrictZoom, called from LateUpdate.
    position.z = -zoom;
    camera->GetTransform().SetLocalPosition(position);
    RestrictToBounds();
}

engine::Vector2 WorldMapCameraOperator::CameraPosition() const {
    const engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr) return {};
    const engine::Vector3 position = camera->GetTransform().Position();
    return {position.x, position.y};
}

void WorldMapCameraOperator::SetCameraPosition(engine::Vector2 position) {
    engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    const engine::Vector3 now = camera->GetTransform().Position();
    camera->GetTransform().SetPosition({position.x, position.y, now.z});
}

// Drops the gesture under way: after EnableInput, OnPinch stays ignored until a new OnBeginPinch.
// Running animations go on, and taps still raise BackgroundClickedEvent.
void WorldMapCameraOperator::DisableInput() {
    _inputEnabled = false;
    _interacting = false;
    _totalFingerDragDistance = 0;
    _pinching = false;
    _velocitySamples.clear();
}

// Adding the result to a zoom outside the range gives the nearest soft limit: 700 yields 100 and
// so 800, 2300 yields -300 and so 2000.
float WorldMapCameraOperator::CalculateZoomOffset(float zoom) {
    if (zoom < SoftMaxZoom) return SoftMaxZoom - zoom;
    if (zoom > SoftMinZoom) return SoftMinZoom - zoom;
    return 0;
}

bool WorldMapCameraOperator::ScreenToMapPlane(engine::Vector2 screen, engine::Vector2& hit) const {
    const engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr) return false;
    // The camera looks along +z without tilting, so the plane lies its own distance in front of it.
    const float distance = -camera->GetTransform().Position().z;
    if (!(distance > 0)) return false;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, distance});
    hit = {world.x, world.y};
    return std::isfinite(hit.x) && std::isfinite(hit.y);
}

void WorldMapCameraOperator::RestrictToBounds() {
    engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr) return;
    const engine::Rect pixels = camera->PixelRect();
    engine::Vector2 bottomLeft, bottomRight, topLeft, topRight;
    if (!ScreenToMapPlane({pixels.XMin(), pixels.YMin()}, bottomLeft) ||
        !ScreenToMapPlane({pixels.XMax(), pixels.YMin()}, bottomRight) ||
        !ScreenToMapPlane({pixels.XMin(), pixels.YMax()}, topLeft) ||
        !ScreenToMapPlane({pixels.XMax(), pixels.YMax()}, topRight)) {
        return;
    }
    const float viewMinX = std::min(bottomLeft.x, topLeft.x);
    const float viewMinY = std::min(bottomLeft.y, bottomRight.y);
    const float viewMaxX = std::max(bottomRight.x, topRight.x);
    const float viewMaxY = std::max(topLeft.y, topRight.y);
    // A view sticking out on one side moves by exactly the excess: with bounds starting at -3000,
    // a left edge at -3200 gives dx = 200. The camera does not tilt, so its footprint shifts by
    // the same amount.
    const float dx = std::max(0.0f, _cameraBounds.XMin() - viewMinX) + std::min(0.0f, _cameraBounds.XMax() - viewMaxX);
    const float dy = std::max(0.0f, _cameraBounds.YMin() - viewMinY) + std::min(0.0f, _cameraBounds.YMax() - viewMaxY);
    if (dx == 0 && dy == 0) return;
    const engine::Vector3 position = camera->GetTransform().Position();
    camera->GetTransform().SetPosition({position.x + dx, position.y + dy, position.z});
}

void WorldMapCameraOperator::RestrictZoom(float deltaTime) {
    float z = Zoom();
    if (!_interacting) {
        const float offset = CalculateZoomOffset(z);
        if (!Approximately(offset, 0.0f)) {
            float velocity = 0;
            const float smoothed = SmoothDamp(z, z + offset, velocity, ZoomElasticity, std::max(0.0f, deltaTime));
            z = smoothed + velocity;
        }
    }
    // MaxZoom is the smaller number, 600, and so the lower bound; std::clamp needs this order. The
    // clamp also holds during a drag, when the easing is skipped.
    z = std::clamp(z, MaxZoom, MinZoom);
    if (!Approximately(z, Zoom())) SetZoom(z);
}

void WorldMapCameraOperator::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // OnEndPinch leaves _interacting set until the next LateUpdate, so a click arriving together
    // with the release of a drag is still ignored.
    if (!_interacting) BackgroundClickedEvent.Invoke();
}

void WorldMapCameraOperator::OnScroll(engine::PointerEventData& eventData) {
    if (!_inputEnabled) return;
    // A delta of 1 gives the factor 0.9, taking a zoom of 1400 to 1260. A delta of 20 would give
    // -1, which the floor of 0.1 replaces.
    const float d = eventData.ScrollDelta.y;
    if (Approximately(d, 0.0f) || !std::isfinite(d)) return;
    // Towards the user (negative) moves the camera away; never through the plane.
    SetZoom(std::max(0.1f, 1.0f - WheelZoomStep * d) * Zoom());
}

void WorldMapCameraOperator::OnBeginPinch(PinchEventData& pinchEvent) {
    if (!_inputEnabled) return;
    StopAnimation();
    _pinching = true;
    _velocitySamples.clear();
    _previousPinchDistance = pinchEvent.Distance;
}

void WorldMapCameraOperator::OnPinch(PinchEventData& pinchEvent) {
    if (!_inputEnabled || !_pinching) return;
    const engine::Vector2 current = pinchEvent.Center;
    const engine::Vector2 previous = current - pinchEvent.Delta;
    engine::Vector2 currentHit, previousHit;
    if (ScreenToMapPlane(current, currentHit) && ScreenToMapPlane(previous, previousHit)) {
        // Previous minus current moves the camera against the fingers, so the map point under them
        // stays there: a hit going from x = 100 to 130 moves the camera by -30.
        const engine::Vector2 movement = previousHit - currentHit;
        const engine::Vector2 position = CameraPosition();
        SetCameraPosition(position + movement);
        const float dt = GetTiming() != nullptr ? GetTiming()->GetDeltaTime(DeltaTimeType::Animation) : 0.0f;
        // Samples are map units per second; a zero delta gives no speed and is left out. Dropping
        // the oldest limits the fling to the latest four samples.
        if (dt > 0) {
            _velocitySamples.push_back({movement.x / dt, movement.y / dt, 0});
            if (static_cast<int>(_velocitySamples.size()) > VelocitySampleMaxCount) _velocitySamples.erase(_velocitySamples.begin());
        }
    }
    _totalFingerDragDistance += engine::Vector2::Distance(previous, current);
    // Two fingers zoom by how far apart they moved; fingers (almost) on one spot cannot say.
    const float distance = pinchEvent.Distance;
    if (pinchEvent.Pointers >= 2 && distance >= MinPinchDistance && _previousPinchDistance >= MinPinchDistance &&
        std::isfinite(distance)) {
        // Fingers spreading from 200 to 250 pixels give 0.8, so a zoom of 1400 becomes 1120,
        // closer to the map.
        ZoomWith(_previousPinchDistance / distance);
        _totalFingerDragDistance += std::fabs(distance - _previousPinchDistance);
    }
    // Stored even when no zoom took place, so a jump from an unusable distance, say 0.5 to 200,
    // only sets the baseline for the next event.
    _previousPinchDistance = distance;
    RestrictToBounds();
}

void WorldMapCameraOperator::OnEndPinch(PinchEventData& /*pinchEvent*/) {
    if (_pinching && _inputEnabled) Fling();
    _pinching = false;
}

void WorldMapCameraOperator::Fling() {
    if (_velocitySamples.empty()) return;
    engine::Vector3 sum;
    for (const engine::Vector3& sample : _velocitySamples) sum = sum + sample;
    const engine::Vector3 average = sum * (1.0f / static_cast<float>(_velocitySamples.size()));
    _velocitySamples.clear();
    const float speed = std::sqrt(average.x * average.x + average.y * average.y);
    if (Mode() == AnimationMode::None && speed >= VelocityStartMagnitudeThreshold) SetVelocityAnimation(average);
}

void WorldMapCameraOperator::OnEnable() {
    _totalFingerDragDistance = 0;
    _interacting = false;
    _pinching = false;
    StopAnimation();
}

void WorldMapCameraOperator::OnDisable() {
    // LateUpdate does not run while disabled, so a pending request has to be withdrawn here or it
    // would remain.
    if (_unlimitedFrameRate && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _unlimitedFrameRate = false;
}

void WorldMapCameraOperator::LateUpdate() {
    const float dt = GetTiming() != nullptr ? GetTiming()->GetDeltaTime(DeltaTimeType::Animation) : 0.0f;
    RestrictZoom(dt);
    const bool wantUnlimited = _pinching || Mode() != AnimationMode::None;
    if (_pinching) {
        _interacting = _totalFingerDragDistance > DragInteractingThreshold;
    } else {
        _interacting = false;
        _totalFingerDragDistance = 0;
    }
    // The flag follows the request actually made, so a push is matched by one pop, and a change
    // while the limiter is unavailable is tried again next frame.
    if (wantUnlimited != _unlimitedFrameRate && FPSLimiter::IsAvailable()) {
        if (wantUnlimited)
            FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        else
            FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
        _unlimitedFrameRate = wantUnlimited;
    }
    // Position animations ignore the bounds, so the view is put back after the step.
    if (HandleAnimations()) RestrictToBounds();
}

void WorldMapCameraOperator::OnVelocityAnimation(engine::Vector3 velocity, float deltaTime) {
    SetCameraPosition(CameraPosition() + engine::Vector2{velocity.x * deltaTime, velocity.y * deltaTime});
}

void WorldMapCameraOperator::OnDestinationAnimation(float progress, bool inProgress, engine::Vector2 fromPosition,
                                                    engine::Vector2 toPosition) {
    _velocitySamples.clear();
    // The last step takes toPosition itself, whatever progress holds, before LateUpdate applies
    // the bounds.
    SetCameraPosition(inProgress ? fromPosition + (toPosition - fromPosition) * progress : toPosition);
}

void WorldMapCameraOperator::OnZoomAnimation(float progress, bool inProgress, float fromZoom, float toZoom) {
    SetZoom(inProgress ? fromZoom + (toZoom - fromZoom) * progress : toZoom);
}

}  // namespace kor
