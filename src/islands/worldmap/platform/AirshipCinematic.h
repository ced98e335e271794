// The airship on an island's platform. It is shown moored there while the airship is at the open
// island, glides down onto the platform when the airship lands at the open island, and the first time
// the platform stands on an island it plays the arrival: its own camera looks closely at the platform
// between dark bars while the airship descends, its lamps blink and its propeller turns, then draws
// back to the island's view; the island takes no taps and its camera takes no input meanwhile, and at
// the end the island's camera takes over where the cinematic's stopped. Showing the world map ends it
// at once.
//
// The timelines (the airship's descent, the camera's glide, the bars, the propeller winding down) are
// built with the platform (Build); only their start, stop and reset points are fixed here.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "islands/worldmap/AirshipState.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace kor {

namespace tweening {
class Tweener;
class TransformPositionTweenerTrack;
class CameraOrthographicSizeTweenerTrack;
}  // namespace tweening

class AnimatedSprite;
class CinematicBars;
class IslandsManager;
class IsometricIsland;
class IslandCameraOperator;
class IslandInput;
class OverlayManager;
class WorldMap;

class AirshipCinematic : public engine::Component {
public:
    // How far above its mooring the airship starts its descent, and the timelines' lengths.
    static constexpr float DescentHeight = 600;
    static constexpr float DescentDelay = 0.3f;
    static constexpr float DescentDuration = 4.2f;
    static constexpr float CameraGlideDuration = 3.5f;
    static constexpr float BarsInDuration = 0.5f;
    static constexpr float BarsOutDelay = 3.8f;
    static constexpr float PropellerWindDownDuration = 1.5f;
    static constexpr float PropellerFramesPerSecond = 12;
    static constexpr float LightsFramesPerSecond = 2.5f;
    // Where the cinematic's camera starts: its zoom, and how far above the platform it looks. It
    // ends where the island's camera looks then.
    static constexpr float CameraStartZoom = 450;
    static constexpr float CameraStartHeight = 120;
    // Where the moored airship floats over the platform's pivot.
    static constexpr float MooringHeight = 60;

    // The pictures: the moored airship's two propeller frames, its lamps lit and dark, the bars.
    struct Sprites {
        const engine::Sprite* Airship[2] = {nullptr, nullptr};
        const engine::Sprite* Lights[2] = {nullptr, nullptr};
        const engine::Sprite* Bar = nullptr;
    };

    // Builds the cinematic's object under `parent` (the platform tile), drawn over the platform's
    // picture (not owned; may be null), with its camera (disabled), pictures and timelines.
    static AirshipCinematic& Build(engine::Transform& parent, const Sprites& sprites,
                                   engine::SpriteRenderer* platformRenderer);

    // The collaborators are not owned and outlive the island.
    void Initialize(IslandsManager& islandsManager, WorldMap& worldMap);
    // The first arrival on the island (its input and camera held while it plays). The overlays over
    // the island's objects (not owned; may be null) follow the cinematic's camera meanwhile.
    void StartCinematic(IsometricIsland* island, IslandInput* islandInput, IslandCameraOperator* cameraOperator,
                        OverlayManager* overlayManager = nullptr);
    // The airship lands at the open island.
    void StartAnimation();
    void StopAnimation();

    bool IsPlaying() const { return _isPlaying; }
    // The airship is moored at the open island (the cinematic's object is shown).
    bool AirshipShown() const;
    // Height of the airship over its mooring now.
    float Altitude() const;

    engine::Camera* CinematicCamera() const { return _camera.Get(); }
    tweening::Tweener* AirshipTweener() const { return _airshipTweener.Get(); }
    tweening::Tweener* CameraTweener() const { return _cameraTweener.Get(); }
    tweening::Tweener* BarsTweener() const { return _barsTweener.Get(); }
    tweening::Tweener* PropellerTweener() const { return _propellerTweener.Get(); }
    AnimatedSprite* PropellerAnimatedSprite() const { return _propellerAnimatedSprite.Get(); }
    AnimatedSprite* LightsAnimatedSprite() const { return _lightsAnimatedSprite.Get(); }
    CinematicBars* Bars() const { return _bars.Get(); }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateVisibility();
    void SetAnimations(bool on);
    void OnVisibilityChanged(bool visible);
    void OnStateChanged(AirshipState::State previous, AirshipState::State state);
    void OnAirshipTweenerFinished(tweening::Tweener& tweener);
    void OnPropellerTweenerFinished(tweening::Tweener& tweener);
    engine::Routine AnimationRoutine();
    // The glide starts close above the platform and ends on the island camera's view (which may move
    // meanwhile: it is followed every frame).
    void AimCamera();
    void FollowIslandCamera();

    IslandsManager* _islandsManager = nullptr;  // not owned
    WorldMap* _worldMap = nullptr;              // not owned
    AirshipState* _airshipState = nullptr;      // not owned (the world map's)
    engine::Handle<engine::SpriteRenderer> _airship;
    engine::Handle<engine::SpriteRenderer> _platform;
    engine::Handle<engine::GameObject> _lights;
    engine::Handle<engine::Camera> _camera;
    engine::Handle<CinematicBars> _bars;
    engine::Handle<tweening::Tweener> _airshipTweener;
    engine::Handle<tweening::Tweener> _cameraTweener;
    engine::Handle<tweening::Tweener> _barsTweener;
    engine::Handle<tweening::Tweener> _propellerTweener;
    engine::Handle<tweening::TransformPositionTweenerTrack> _cameraPositionTrack;
    engine::Handle<tweening::CameraOrthographicSizeTweenerTrack> _cameraZoomTrack;
    engine::Handle<AnimatedSprite> _propellerAnimatedSprite;
    engine::Handle<AnimatedSprite> _lightsAnimatedSprite;
    engine::Handle<IsometricIsland> _island;
    engine::Handle<IslandInput> _islandInput;
    engine::Handle<IslandCameraOperator> _cameraOperator;
    engine::Handle<OverlayManager> _overlayManager;
    engine::Coroutine _animationRoutine;
    bool _isPlaying = false;
};

}  // namespace kor
