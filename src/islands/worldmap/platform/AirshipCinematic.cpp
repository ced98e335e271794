/*
 * Shows the airship on its platform and plays its arrival there. Build creates the airship, a
 * camera with bars and the tweeners; Initialize then connects them to the world map and the
 * airship's state. StartCinematic plays the full arrival through its own camera with the player's
 * input held off, while StartAnimation plays the descent alone when the state turns to Landed.
 * Both set _isPlaying and end in StopAnimation, which gives view and input back. A descent that
 * runs to its end is followed by the propeller's winding down.
 */
#include "islands/worldmap/platform/AirshipCinematic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/input/IslandInput.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/platform/CinematicBars.h"
#include "islands/worldmap/platform/CinematicBarsCoverageTweenerTrack.h"
#include "presentation/cinematic/CinematicEffect.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/tweening/AnimatedSprite.h"
#include "presentation/tweening/SceneTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {

// Over everything the island draws, the weather included.
constexpr const char* BarsLayer = "Weather";
constexpr int BarsSortingOrder = 30000;

tweening::Tweener& AddTweener(engine::Transform& parent, const char* name) {
    auto& tweener = engine::GameObject::Create(name, parent).AddComponent<tweening::Tweener>();
    // Its own clock: the cinematic runs whatever the game clock does.
    tweener.SetDeltaTimeType(DeltaTimeType::Animation);
    return tweener;
}

// Puts the track on the tweener's own object. It comes back without a component to drive and
// without end values, which the caller has to set.
template <class Track>
Track& AddTrack(tweening::Tweener& tweener, float delay, float duration) {
    auto& track = tweener.GetGameObject().AddComponent<Track>();
    track.SetDelay(delay);
    track.SetDuration(duration);
    tweener.AddTrack(track);
    return track;
}

}  // namespace

AirshipCinematic& AirshipCinematic::Build(engine::Transform& parent, const Sprites& sprites,
                                          engine::SpriteRenderer* platformRenderer) {
    engine::GameObject& object = engine::GameObject::Create("AirshipCinematic", parent);
    auto& cinematic = object.AddComponent<AirshipCinematic>();
    cinematic._platform = platformRenderer;

    engine::GameObject& airship = engine::GameObject::Create("MooredAirship", object.GetTransform());
    airship.GetTransform().SetLocalPosition({0, MooringHeight, 0});
    auto& airshipRenderer = airship.AddComponent<engine::SpriteRenderer>();
    airshipRenderer.SetSprite(sprites.Airship[0]);
    cinematic._airship = &airshipRenderer;
    auto& propeller = airship.AddComponent<AnimatedSprite>(&airshipRenderer);
    propeller.SetPlayOnStart(false);
    propeller.SetFPS(PropellerFramesPerSecond);
    // Frames are handed over only as a complete pair. With one missing the list stays empty, which
    // SetAnimations checks before it plays anything.
    if (sprites.Airship[0] != nullptr && sprites.Airship[1] != nullptr)
        propeller.ReplaceSprites({sprites.Airship[0], sprites.Airship[1]});
    cinematic._propellerAnimatedSprite = &propeller;

    engine::GameObject& lights = engine::GameObject::Create("Lights", airship.GetTransform());
    auto& lightsRenderer = lights.AddComponent<engine::SpriteRenderer>();
    lightsRenderer.SetSprite(sprites.Lights[1]);
    auto& blink = lights.AddComponent<AnimatedSprite>(&lightsRenderer);
    blink.SetPlayOnStart(false);
    blink.SetFPS(LightsFramesPerSecond);
    if (sprites.Lights[0] != nullptr && sprites.Lights[1] != nullptr)
        blink.ReplaceSprites({sprites.Lights[0], sprites.Lights[1]});
    cinematic._lights = &lights;
    cinematic._lightsAnimatedSprite = &blink;

    // The cinematic's own camera, off until the first arrival plays (its object shows only then);
    // drawn over the island's camera.
    engine::GameObject& cameraObject = engine::GameObject::Create("CinematicCamera", object.GetTransform());
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetDepth(1);
    camera.SetEnabled(false);
    cinematic._camera = &camera;
    auto& bars = cameraObject.AddComponent<CinematicBars>();
    engine::SpriteRenderer* barRenderers[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        // The bars are children of the camera's object, so they travel with it during the glide
        // and are hidden with it.
        engine::GameObject& bar = engine::GameObject::Create(i == 0 ? "TopBar" : "BottomBar", cameraObject.GetTransform());
        auto& renderer = bar.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprites.Bar);
        renderer.SetSortingLayerName(BarsLayer);
        renderer.SetSortingOrder(BarsSortingOrder);
        barRenderers[i] = &renderer;
    }
    bars.SetParts(&camera, barRenderers[0], barRenderers[1]);
    cinematic._bars = &bars;
    cameraObject.SetActive(false);

    // The airship comes down from high above onto its mooring.
    tweening::Tweener& airshipTweener = AddTweener(object.GetTransform(), "AirshipTweener");
    auto& descent = AddTrack<tweening::TransformLocalPositionTweenerTrack>(airshipTweener, DescentDelay, DescentDuration);
    descent.SetTrackComponent(&airship.GetTransform());
    // Start and target differ only in height, by DescentHeight. Altitude() therefore reads
    // DescentHeight at the start of the descent and 0 at its end.
    descent.SetFrom({0, MooringHeight + DescentHeight, 0});
    descent.SetTarget({0, MooringHeight, 0});
    cinematic._airshipTweener = &airshipTweener;

    // The camera draws back from just above the platform to where the island's camera looks.
    tweening::Tweener& cameraTweener = AddTweener(object.GetTransform(), "CameraTweener");
    auto& glide = AddTrack<tweening::TransformPositionTweenerTrack>(cameraTweener, DescentDelay, CameraGlideDuration);
    glide.SetTrackComponent(&cameraObject.GetTransform());
    auto& zoom = AddTrack<tweening::CameraOrthographicSizeTweenerTrack>(cameraTweener, DescentDelay, CameraGlideDuration);
    zoom.SetTrackComponent(&camera);
    // The starting zoom is the only end value known here. AimCamera sets where the glide starts,
    // and FollowIslandCamera sets both targets, because they depend on where the island's camera
    // is at that time.
    zoom.SetFrom(CameraStartZoom);
    cinematic._cameraTweener = &cameraTweener;
    cinematic._cameraPositionTrack = &glide;
    cinematic._cameraZoomTrack = &zoom;

    // The bars slide in at the start and out before the airship has moored.
    tweening::Tweener& barsTweener = AddTweener(object.GetTransform(), "BarsTweener");
    auto& barsIn = AddTrack<CinematicBarsCoverageTweenerTrack>(barsTweener, 0, BarsInDuration);
    barsIn.SetTrackComponent(&bars);
    barsIn.SetFrom(0);
    barsIn.SetTarget(1);
    // Both tracks drive the same coverage, and this one takes over at 1, where the first ended.
    // BarsOutDelay must not be shorter than BarsInDuration, or the two would overlap.
    auto& barsOut = AddTrack<CinematicBarsCoverageTweenerTrack>(barsTweener, BarsOutDelay, BarsInDuration);
    barsOut.SetTrackComponent(&bars);
    barsOut.SetFrom(1);
    barsOut.SetTarget(0);
    cinematic._barsTweener = &barsTweener;

    // Once moored the propeller winds down.
    tweening::Tweener& propellerTweener = AddTweener(object.GetTransform(), "PropellerTweener");
    auto& windDown =
        AddTrack<tweening::AnimatedSpriteFrameRateTweenerTrack>(propellerTweener, 0, PropellerWindDownDuration);
    windDown.SetTrackComponent(&propeller);
    windDown.SetFrom(PropellerFramesPerSecond);
    windDown.SetTarget(0);
    cinematic._propellerTweener = &propellerTweener;

    // The airship's tweener alone decides when the arrival is over. Camera and bars have no finish
    // handler and are stopped along with it, so a CameraGlideDuration longer than DescentDuration
    // would have its glide cut off.
    airshipTweener.FinishedPlaying +=
        Callback<void(tweening::Tweener&)>::Bind(&cinematic, &AirshipCinematic::OnAirshipTweenerFinished);
    propellerTweener.FinishedPlaying +=
        Callback<void(tweening::Tweener&)>::Bind(&cinematic, &AirshipCinematic::OnPropellerTweenerFinished);
    return cinematic;
}

void AirshipCinematic::Initialize(IslandsManager& islandsManager, WorldMap& worldMap) {
    // A second call is ignored, otherwise every handler would be subscribed twice. _worldMap
    // doubles as the mark that Initialize has run.
    if (_worldMap != nullptr) return;
    _islandsManager = &islandsManager;
    _worldMap = &worldMap;
    _airshipState = &worldMap.Airship();
    worldMap.VisibilityChangedEvent += Callback<void(bool)>::Bind(this, &AirshipCinematic::OnVisibilityChanged);
    _airshipState->StateChangedEvent +=
        Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &AirshipCinematic::OnStateChanged);
    // The events report only later changes, so the state the airship is already in has to be
    // applied once by hand.
    UpdateVisibility();
    SetAnimations(false);
}

// StopAnimation comes first, while the handles and collaborators are still set: a cinematic cut
// short here must still withdraw its input requests and hand the view back. The tweeners are
// reached through handles and may already be gone, hence the checks.
void AirshipCinematic::OnDestroy() {
    StopAnimation();
    if (_worldMap != nullptr) {
        _worldMap->VisibilityChangedEvent -= Callback<void(bool)>::Bind(this, &AirshipCinematic::OnVisibilityChanged);
        _airshipState->StateChangedEvent -=
            Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &AirshipCinematic::OnStateChanged);
    }
    if (tweening::Tweener* tweener = _airshipTweener.Get()) {
        tweener->FinishedPlaying -=
            Callback<void(tweening::Tweener&)>::Bind(this, &AirshipCinematic::OnAirshipTweenerFinished);
    }
    if (tweening::Tweener* tweener = _propellerTweener.Get()) {
        tweener->FinishedPlaying -=
            Callback<void(tweening::Tweener&)>::Bind(this, &AirshipCinematic::OnPropellerTweenerFinished);
    }
    _worldMap = nullptr;
    _airshipState = nullptr;
    _islandsManager = nullptr;
}

// Reads the flag that UpdateVisibility and the two start methods set on this object.
bool AirshipCinematic::AirshipShown() const { return GetGameObject().ActiveSelf(); }

// Height above the mooring in the parent's local units: 0 when moored, and also 0 when the
// airship's renderer no longer exists.
float AirshipCinematic::Altitude() const {
    const engine::SpriteRenderer* airship = _airship.Get();
    return airship != nullptr ? airship->GetTransform().LocalPosition().y - MooringHeight : 0.0f;
}

// Keeps the object active while the airship's current island is the open one, or while an arrival
// plays. Before Initialize nothing counts as moored, so only _isPlaying can keep it shown.
void AirshipCinematic::UpdateVisibility() {
    const bool moored = _airshipState != nullptr && _islandsManager != nullptr &&
                        _airshipState->CurrentIslandId() == _islandsManager->CurrentIsland();
    GetGameObject().SetActive(moored || _isPlaying);
}

// Switches the blinking and the propeller. Turning them on also cancels a wind-down still under
// way, which would otherwise slow the propeller and finally stop it in the middle of the new
// arrival. Turning them off stops only the blinking: the propeller goes on, so that
// OnAirshipTweenerFinished can let it run down.
void AirshipCinematic::SetAnimations(bool on) {
    const bool approaching = _airshipState != nullptr && _islandsManager != nullptr &&
                             _airshipState->CurrentState() == AirshipState::State::Travelling &&
                             _airshipState->ToIslandId() == _islandsManager->CurrentIsland();
    // The lights also stay on, without blinking, while the airship is travelling towards the open
    // island.
    if (engine::GameObject* lights = _lights.Get()) lights->SetActive(on || approaching);
    AnimatedSprite* blink = _lightsAnimatedSprite.Get();
    // A platform drawn without the airship's frames has nothing to animate.
    const auto animates = [](const AnimatedSprite* sprite) { return sprite != nullptr && !sprite->GetSprites().empty(); };
    if (on) {
        if (animates(blink)) blink->Play();
        if (AnimatedSprite* propeller = _propellerAnimatedSprite.Get(); animates(propeller)) propeller->Play();
        if (tweening::Tweener* windDown = _propellerTweener.Get()) windDown->StopAndReset(false);
    } else if (blink != nullptr) {
        blink->Stop();
    }
}

void AirshipCinematic::OnVisibilityChanged(bool visible) {
    // Opening the map ends a running arrival at once; closing it needs nothing here.
    if (visible) StopAnimation();
}

void AirshipCinematic::OnStateChanged(AirshipState::State /*previous*/, AirshipState::State state) {
    UpdateVisibility();
    // Passing _isPlaying rather than false keeps a running arrival animated when the state changes
    // in the middle of it.
    SetAnimations(_isPlaying);
    if (state == AirshipState::State::Landed) StartAnimation();
}

// Starts the full arrival. Each argument may be null and is then skipped. The handles are stored
// before AimCamera, which reads the camera operator from them, and they tell StopAnimation later
// what to give back.
void AirshipCinematic::StartCinematic(IsometricIsland* island, IslandInput* islandInput,
                                      IslandCameraOperator* cameraOperator, OverlayManager* overlayManager) {
    if (_isPlaying) return;
    _island = island;
    _islandInput = islandInput;
    _cameraOperator = cameraOperator;
    _overlayManager = overlayManager;
    GetGameObject().SetActive(true);
    if (island != nullptr) island->SetCinematicPlaying(true);
    // Requests are keyed by `this`. StopAnimation pops both with the same key, so each push here
    // needs its pop there or the island stays locked.
    if (islandInput != nullptr) islandInput->PushDisableIslandInteractionRequest(this);
    if (cameraOperator != nullptr) cameraOperator->PushDisableInputRequest(this);
    AimCamera();
    if (engine::Camera* camera = _camera.Get()) {
        camera->GetGameObject().SetActive(true);
        camera->SetEnabled(true);
        // The price labels and progress bars over the island stay on what they follow.
        if (OverlayManager* overlays = _overlayManager.Get()) overlays->SetWorldCamera(camera);
    }
    SetAnimations(true);
    _isPlaying = true;
    _animationRoutine = StartCoroutine(AnimationRoutine());
}

// Places the cinematic's camera just above the platform, at the start of its glide. It takes the
// depth and background colour of the island's camera, so that the picture does not change when one
// replaces the other; without an island camera the depth is -10.
void AirshipCinematic::AimCamera() {
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const engine::Vector3 platform = GetTransform().Position();
    const IslandCameraOperator* islandCamera = _cameraOperator.Get();
    const engine::Camera* island = islandCamera != nullptr ? islandCamera->CameraToOperate() : nullptr;
    const float z = island != nullptr ? island->GetTransform().Position().z : -10.0f;
    if (island != nullptr) camera->SetBackgroundColor(island->BackgroundColor());
    const engine::Vector3 start{platform.x, platform.y + CameraStartHeight, z};
    camera->GetTransform().SetPosition(start);
    camera->SetOrthographicSize(CameraStartZoom);
    if (tweening::TransformPositionTweenerTrack* glide = _cameraPositionTrack.Get()) glide->SetFrom(start);
    FollowIslandCamera();
}

// Aims the end of the glide and zoom at the island camera's present view. It is called when
// aiming, again right before playing, and from LateUpdate in each frame of the cinematic, because
// that camera may move meanwhile.
void AirshipCinematic::FollowIslandCamera() {
    const IslandCameraOperator* islandCamera = _cameraOperator.Get();
    const engine::Camera* island = islandCamera != nullptr ? islandCamera->CameraToOperate() : nullptr;
    tweening::TransformPositionTweenerTrack* glide = _cameraPositionTrack.Get();
    tweening::CameraOrthographicSizeTweenerTrack* zoom = _cameraZoomTrack.Get();
    if (glide == nullptr || zoom == nullptr) return;
    if (island == nullptr) {
        // No island camera to hand back to: the view stays on the platform.
        glide->SetTarget(glide->From());
        zoom->SetTarget(CameraStartZoom);
        return;
    }
    glide->SetTarget(island->GetTransform().Position());
    zoom->SetTarget(island->OrthographicSize());
}

engine::Routine AirshipCinematic::AnimationRoutine() {
    // Stops whatever an earlier run left before the waits begin. _isPlaying is already true during
    // them, so StopAnimation can still cancel this routine.
    for (tweening::Tweener* tweener : {_airshipTweener.Get(), _barsTweener.Get(), _cameraTweener.Get()}) {
        if (tweener != nullptr) tweener->StopAndReset(false);
    }
    // The cover is checked only after these three frames, so one that comes up during them is
    // still waited for.
    for (int i = 0; i < 3; ++i) co_yield engine::WaitForEndOfFrame();
    // The cover over the island change hides the start; the cinematic begins once it has gone.
    co_yield engine::WaitWhile([] { return CinematicEffect::IsAvailable() && CinematicEffect::Instance()->IsShowing(); });
    FollowIslandCamera();
    for (tweening::Tweener* tweener : {_airshipTweener.Get(), _barsTweener.Get(), _cameraTweener.Get()}) {
        if (tweener != nullptr) tweener->Play();
    }
    // Forgets the routine as it ends, leaving StopAnimation nothing to stop.
    _animationRoutine = {};
}

// Plays the descent alone: no camera, no bars and no hold on input. It does nothing during the
// full cinematic, so a landing reported then does not restart the airship.
void AirshipCinematic::StartAnimation() {
    if (_isPlaying) return;
    GetGameObject().SetActive(true);
    if (tweening::Tweener* tweener = _airshipTweener.Get()) {
        tweener->StopAndReset(false);
        tweener->Play();
    }
    SetAnimations(true);
    _isPlaying = true;
}

// The single way out of both kinds of arrival, whether the descent has finished, the map opens or
// the object is destroyed. Further calls return at once, so the requests are popped only once.
void AirshipCinematic::StopAnimation() {
    if (!_isPlaying) return;
    // A routine still waiting would otherwise start the tweeners after the arrival has been ended.
    if (_animationRoutine.IsRunning()) StopCoroutine(_animationRoutine);
    _animationRoutine = {};
    for (tweening::Tweener* tweener : {_airshipTweener.Get(), _cameraTweener.Get(), _barsTweener.Get()}) {
        if (tweener != nullptr) tweener->StopAndReset(true);
    }
    engine::Camera* camera = _camera.Get();
    if (camera != nullptr) {
        camera->SetEnabled(false);
        camera->GetGameObject().SetActive(false);
    }
    // Only StartCinematic stores these handles. After a plain landing all three are null and there
    // is nothing to hand back.
    if (_island.Get() != nullptr || _islandInput.Get() != nullptr || _cameraOperator.Get() != nullptr) {
        if (IsometricIsland* island = _island.Get()) island->SetCinematicPlaying(false);
        if (IslandInput* input = _islandInput.Get()) input->PopDisableIslandInteractionRequest(this);
        if (IslandCameraOperator* cameraOperator = _cameraOperator.Get()) {
            cameraOperator->PopDisableInputRequest(this);
            // The island's camera goes on from where the cinematic's stopped.
            if (camera != nullptr) cameraOperator->AlignWithCamera(*camera);
            if (OverlayManager* overlays = _overlayManager.Get()) overlays->SetWorldCamera(cameraOperator->CameraToOperate());
        }
        _overlayManager = nullptr;
        _island = nullptr;
        _islandInput = nullptr;
        _cameraOperator = nullptr;
    }
    // Must be cleared before UpdateVisibility, which keeps the object shown as long as it is true.
    // The airship now stays only if it is moored at the open island.
    _isPlaying = false;
    UpdateVisibility();
    SetAnimations(false);
}

void AirshipCinematic::OnAirshipTweenerFinished(tweening::Tweener& /*tweener*/) {
    StopAnimation();
    AnimatedSprite* propeller = _propellerAnimatedSprite.Get();
    tweening::Tweener* windDown = _propellerTweener.Get();
    // StopAnimation has just updated the visibility, so an airship that is not moored here is
    // inactive by now and gets no wind-down.
    if (propeller != nullptr && propeller->IsActiveAndEnabled() && windDown != nullptr && !windDown->IsPlaying()) {
        windDown->Reset(false);
        windDown->Play();
    }
}

void AirshipCinematic::OnPropellerTweenerFinished(tweening::Tweener& tweener) {
    // Played in reverse, the track ends at the full frame rate instead of 0, and the propeller has
    // to keep turning.
    if (tweener.IsPlaybackReversed()) return;
    if (AnimatedSprite* propeller = _propellerAnimatedSprite.Get()) propeller->Stop();
}

void AirshipCinematic::LateUpdate() {
    // The island's camera goes on moving by itself beneath (its glide in): the draw back ends where
    // it looks, so that handing the view back at the end does not jump.
    if (_isPlaying && _cameraOperator.Get() != nullptr) FollowIslandCamera();
    engine::SpriteRenderer* airship = _airship.Get();
    const engine::SpriteRenderer* platform = _platform.Get();
    if (airship == nullptr || platform == nullptr) return;
    airship->SetSortingLayerId(platform->SortingLayerId());
    // Copied anew each frame, so the airship follows any change in the platform's sorting. With
    // the platform at order 40, the airship draws at 41 and its lights at 42.
    airship->SetSortingOrder(platform->SortingOrder() + 1);
    if (engine::GameObject* lights = _lights.Get()) {
        if (auto* renderer = lights->GetComponent<engine::SpriteRenderer>()) {
            renderer->SetSortingLayerId(platform->SortingLayerId());
            renderer->SetSortingOrder(platform->SortingOrder() + 2);
        }
    }
}

}  // namespace kor
