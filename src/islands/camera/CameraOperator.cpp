/*
 * Starting an animation only records its endpoints, start time, duration and mode;
 * HandleAnimations, called once per frame, turns these into progress and passes it to the derived
 * operator's hooks. All animations share one mode, start time and duration, so a new one replaces
 * the running one. The timed starters also raise the unlimited frame rate request, which is
 * withdrawn when an animation runs to its end or the component is destroyed.
 */
#include "islands/camera/CameraOperator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Collider2D.h"
#include "foundation/utilities/FPSLimiter.h"
#include "foundation/time/Timing.h"

namespace kor {

// The negated first test also catches NaN, which becomes 0 instead of spreading into the camera.
// As an example, t = 0.25 gives 0.0625 * 2.5 = 0.15625.
float CameraOperator::DestinationAnimationCurve(float t) {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return t * t * (3 - 2 * t);
}

void CameraOperator::InitializeCameraOperator(Timing& timing) {
    _timing = &timing;
    _animationMode = AnimationMode::None;
}

void CameraOperator::ScrollTo(const engine::GameObject& go, float animationDuration) {
    engine::Vector3 target = go.GetTransform().Position();
    if (const auto* collider = go.GetComponent<engine::Collider2D>()) {
        const engine::Rect box = collider->Bounds();
        target = {box.x + box.width / 2, box.y + box.height / 2, target.z};
    }
    ScrollTo(engine::Vector2{target.x, target.y + CameraYOffset}, animationDuration);
}

void CameraOperator::ScrollTo(engine::Vector2 position, float animationDuration) {
    // The glide starts from where the camera is now, so replacing a scroll midway causes no jump.
    _animationSource = CameraPosition();
    _animationDestination = position;
    _animationStartTime = _timing != nullptr ? _timing->AnimationTime() : 0;
    _animationDuration = animationDuration;
    _animationMode = AnimationMode::Destination;
    RequestUnlimitedFrameRate();
}

void CameraOperator::ZoomTo(float toZoom, float fromZoom, float animationDuration) {
    _animationZoomSource = fromZoom;
    _animationZoomDestination = toZoom;
    _animationStartTime = _timing != nullptr ? _timing->AnimationTime() : 0;
    _animationDuration = animationDuration;
    _animationMode = AnimationMode::Zoom;
    RequestUnlimitedFrameRate();
}

void CameraOperator::ScrollAndZoom(engine::Vector2 position, float toZoom, float fromZoom, float animationDuration) {
    _animationSource = CameraPosition();
    _animationDestination = position;
    _animationZoomSource = fromZoom;
    _animationZoomDestination = toZoom;
    _animationStartTime = _timing != nullptr ? _timing->AnimationTime() : 0;
    _animationDuration = animationDuration;
    _animationMode = AnimationMode::DestinationAndZoom;
    RequestUnlimitedFrameRate();
}

// Raises no frame rate request itself: the island operator's pinch has done so before it hands
// over a fling.
void CameraOperator::SetVelocityAnimation(engine::Vector3 velocity) {
    _animationMode = AnimationMode::Velocity;
    _animationVelocity = velocity;
}

bool CameraOperator::HandleAnimations() {
    if (_animationMode == AnimationMode::None) return false;
    if (_animationMode == AnimationMode::Velocity) {
        // The damping is applied per call, so a speed of 30 takes 35 calls to fall below the end
        // threshold of 5.
        _animationVelocity = _animationVelocity * VelocityReductionFactor;
        const float dt = _timing != nullptr ? _timing->GetDeltaTime(DeltaTimeType::Animation) : 0;
        OnVelocityAnimation(_animationVelocity, dt);
        const engine::Vector3 v = _animationVelocity;
        if (v.x * v.x + v.y * v.y + v.z * v.z < VelocityEndMagnitudeThreshold * VelocityEndMagnitudeThreshold) {
            _animationMode = AnimationMode::None;
            WithdrawUnlimitedFrameRate();
        }
        return true;
    }
    const double now = _timing != nullptr ? _timing->AnimationTime() : 0;
    const double elapsed = now - _animationStartTime;
    // A duration of zero or less counts as finished: the first call jumps to the destination and
    // ends the animation.
    const float progress =
        DestinationAnimationCurve(_animationDuration > 0 ? static_cast<float>(elapsed / _animationDuration) : 1.0f);
    const bool inProgress = progress < 1;
    // DestinationAndZoom is 6, the bits of Destination (2) and Zoom (4), so both hooks run in one
    // frame, the zoom working on the camera already moved.
    if (Contains(_animationMode, AnimationMode::Destination)) {
        OnDestinationAnimation(progress, inProgress, _animationSource, _animationDestination);
    }
    if (Contains(_animationMode, AnimationMode::Zoom)) {
        OnZoomAnimation(progress, inProgress, _animationZoomSource, _animationZoomDestination);
    }
    if (!inProgress) {
        _animationMode = AnimationMode::None;
        WithdrawUnlimitedFrameRate();
    }
    // The finishing frame returns true as well, so the caller still corrects the camera after its
    // last move.
    return true;
}

void CameraOperator::RequestUnlimitedFrameRate() {
    if (FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
}

void CameraOperator::WithdrawUnlimitedFrameRate() {
    if (FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
}

void CameraOperator::OnDestroy() { WithdrawUnlimitedFrameRate(); }

}  // namespace kor
