// The shared base of the cameras' operators: it runs a camera's animations (a gliding scroll to a
// point, a zoom, both together, and the inertia that continues a fling) on the animation clock, and
// keeps the frame rate unlimited while the camera glides. What "zoom" and "position" mean is the
// derived operator's.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace kor {

class Timing;

class CameraOperator : public engine::Component {
public:
    static constexpr float VelocityReductionFactor = 0.95f;
    static constexpr float VelocityStartMagnitudeThreshold = 30;
    static constexpr float VelocityEndMagnitudeThreshold = 5;
    static constexpr float DefaultAnimationDuration = 0.6f;
    static constexpr float CameraYOffset = -250;

    enum class AnimationMode : std::int32_t { None = 0, Velocity = 1, Destination = 2, Zoom = 4, DestinationAndZoom = 6 };

    // Ease in and out with zero slope at both ends: 3t^2 - 2t^3 on [0, 1], 0 before and 1 after.
    static float DestinationAnimationCurve(float t);

    void InitializeCameraOperator(Timing& timing);

    virtual float Zoom() const = 0;
    virtual void SetZoom(float zoom) = 0;
    virtual engine::Vector2 CameraPosition() const = 0;
    virtual void SetCameraPosition(engine::Vector2 position) = 0;

    // To the centre of the object's 2D collider (else its position), 250 lower.
    void ScrollTo(const engine::GameObject& go, float animationDuration);
    void ScrollTo(engine::Vector2 position, float animationDuration);
    void ZoomTo(float toZoom, float animationDuration) { ZoomTo(toZoom, Zoom(), animationDuration); }
    void ZoomTo(float toZoom, float fromZoom, float animationDuration);
    void ScrollAndZoom(engine::Vector2 position, float toZoom, float animationDuration) {
        ScrollAndZoom(position, toZoom, Zoom(), animationDuration);
    }
    void ScrollAndZoom(engine::Vector2 position, float toZoom, float fromZoom, float animationDuration);
    void SetVelocityAnimation(engine::Vector3 velocity);

    // Advances the running animation by one frame; false only when none runs.
    bool HandleAnimations();
    AnimationMode Mode() const { return _animationMode; }
    engine::Vector3 AnimationVelocity() const { return _animationVelocity; }
    static bool Contains(AnimationMode modes, AnimationMode mode) {
        return (static_cast<std::int32_t>(modes) & static_cast<std::int32_t>(mode)) != 0;
    }

protected:
    virtual void OnVelocityAnimation(engine::Vector3 velocity, float deltaTime) = 0;
    virtual void OnDestinationAnimation(float progress, bool inProgress, engine::Vector2 fromPosition,
                                        engine::Vector2 toPosition) = 0;
    virtual void OnZoomAnimation(float progress, bool inProgress, float fromZoom, float toZoom) = 0;

    void OnDestroy() override;
    void StopAnimation() { _animationMode = AnimationMode::None; }
    void RequestUnlimitedFrameRate();
    void WithdrawUnlimitedFrameRate();
    Timing* GetTiming() const { return _timing; }

private:
    Timing* _timing = nullptr;  // not owned: the game's clocks outlive the island
    AnimationMode _animationMode = AnimationMode::None;
    engine::Vector3 _animationVelocity;
    engine::Vector2 _animationSource;
    engine::Vector2 _animationDestination;
    float _animationZoomSource = 0;
    float _animationZoomDestination = 0;
    double _animationStartTime = 0;
    float _animationDuration = 0;
};

}  // namespace kor
