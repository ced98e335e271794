/*
 * Draws the airship on the world map by following the AirshipState it is given. State changes
 * arrive as events and go to EnterState, which sets the end points, the tap collider, the progress
 * bar and the lift phase; Update then advances the flight and ApplyPose writes it to the transform
 * and sprite. Map position and altitude are kept apart: the first follows the travel's remaining
 * time, or a race to the destination after a speed-up, the second a small lift state machine. The
 * race can outlast the travel, so the airship may still be drawn flying when its state has already
 * landed.
 */
#include "islands/worldmap/AirshipView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/time/Timing.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/hud/Overlay.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/hud/ProgressOverlay.h"

namespace kor {

namespace {

constexpr float PropellerFrameSeconds = 0.12f;
// The hover swings this far both above and below FlyingHeight, 12 units from top to bottom, once
// every HoverBobSeconds.
constexpr float HoverBobHeight = 6;
constexpr float HoverBobSeconds = 2;

// The clamp keeps a late frame from overshooting: from (0, 0) to (100, 40), t = 0.25 gives (25,
// 10) and t = 1.3 still gives (100, 40).
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void AirshipView::SetRenderers(engine::SpriteRenderer* airship, engine::SpriteRenderer* shadow) {
    _airshipRenderer = airship;
    _shadowRenderer = shadow;
}

void AirshipView::Initialize(AirshipState& state, Timing& timing, PopupManager* popupManager,
                             IslandsManager& islandsManager, WorldMapView& worldMapView, OverlayManager* overlayManager) {
    // The handlers must come off the previous state before _state is replaced, because Unsubscribe
    // works on whatever _state points to.
    Unsubscribe();
    _state = &state;
    _timing = &timing;
    _popupManager = popupManager;
    _islandsManager = &islandsManager;
    _worldMapView = &worldMapView;
    _overlayManager = overlayManager;
    _collider = GetGameObject().GetComponent<engine::BoxCollider2D>();
    _initialized = true;
    Subscribe();
    // Without a previous state no take-off or descent is played. This comes before
    // SetInitialPosition, which needs the travel's end points set here to place a restored travel.
    EnterState(std::nullopt, state.CurrentState());
    SetInitialPosition();
    islandsManager.VisitingStartedEvent += Callback<void()>::Bind(this, &AirshipView::OnVisitingStarted);
    islandsManager.VisitingStoppedEvent += Callback<void()>::Bind(this, &AirshipView::OnVisitingStopped);
    // With a visit already under way, the handler added above cannot be counted on to hide the
    // airship, so it is called directly.
    if (islandsManager.IsVisiting()) OnVisitingStarted();
}

void AirshipView::Subscribe() {
    if (_subscribed || _state == nullptr) return;
    _state->StateChangedEvent +=
        Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &AirshipView::OnStateChanged);
    _state->UpspeededEvent += Callback<void()>::Bind(this, &AirshipView::OnUpspeeded);
    _subscribed = true;
}

void AirshipView::Unsubscribe() {
    if (!_subscribed || _state == nullptr) return;
    _state->StateChangedEvent -=
        Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &AirshipView::OnStateChanged);
    _state->UpspeededEvent -= Callback<void()>::Bind(this, &AirshipView::OnUpspeeded);
    _subscribed = false;
}

void AirshipView::OnEnable() {
    if (!_initialized || _subscribed) return;
    Subscribe();
    // Changes made while unsubscribed were missed, so the current state is applied afresh, without
    // a transition.
    EnterState(std::nullopt, _state->CurrentState());
}

void AirshipView::OnDisable() {
    // Hidden while visiting: the subscriptions stay so that coming back shows the state as it is.
    if (_islandsManager != nullptr && _islandsManager->IsVisiting()) return;
    Unsubscribe();
}

void AirshipView::OnDestroy() {
    // Needs _state, so it runs before the pointer is cleared; from then on Update, EnterState and
    // OnClicked return early.
    Unsubscribe();
    if (_islandsManager != nullptr) {
        _islandsManager->VisitingStartedEvent -= Callback<void()>::Bind(this, &AirshipView::OnVisitingStarted);
        _islandsManager->VisitingStoppedEvent -= Callback<void()>::Bind(this, &AirshipView::OnVisitingStopped);
    }
    RemoveProgressOverlay();
    _state = nullptr;
}

void AirshipView::OnVisitingStarted() {
    for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i) GetGameObject().GetChild(i).SetActive(false);
    if (engine::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(false);
}

void AirshipView::OnVisitingStopped() {
    for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i) GetGameObject().GetChild(i).SetActive(true);
    // Reactivating the children restores only what is seen; EnterState decides again whether the
    // collider takes taps.
    if (_state != nullptr) EnterState(std::nullopt, _state->CurrentState());
}

bool AirshipView::IsFlying() const {
    // After a speed-up or an instant travel the state can be Landed or Hovering while the view
    // still races to the island, and its position must be updated until the race ends.
    return (_state != nullptr && _state->CurrentState() == AirshipState::State::Travelling) || IsUpspeeding();
}

bool AirshipView::TapsReceived() const {
    const engine::BoxCollider2D* collider = _collider.Get();
    return collider != nullptr && collider->Enabled();
}

engine::Vector2 AirshipView::IslandPosition(IslandId islandId) const {
    const WorldMapView* view = _worldMapView.Get();
    if (view == nullptr) return {};
    const engine::Vector3 p = view->GetWorldMapIslandPosition(islandId);
    return {p.x, p.y};
}

void AirshipView::OnStateChanged(AirshipState::State previous, AirshipState::State state) { EnterState(previous, state); }

void AirshipView::EnterState(std::optional<AirshipState::State> previous, AirshipState::State state) {
    if (_state == nullptr) return;
    const bool visiting = _islandsManager != nullptr && _islandsManager->IsVisiting();
    if (engine::BoxCollider2D* collider = _collider.Get()) {
        // The visiting check keeps a travel that begins during a visit from turning the collider
        // back on.
        collider->SetEnabled(state == AirshipState::State::Travelling && !visiting);
    }
    switch (state) {
        case AirshipState::State::Landed:
            _position = IslandPosition(_state->CurrentIslandId());
            RemoveProgressOverlay();
            if (IsUpspeeding()) break;  // it lands when the race ends
            PerformLanding(previous);
            // Fires as the descent begins, not when the lift reaches Landed, and also when a
            // landed state is merely shown again.
            AirshipAnimationFinishedEvent.Invoke();
            break;
        case AirshipState::State::Hovering:
            _position = IslandPosition(_state->CurrentIslandId());
            RemoveProgressOverlay();
            // Showing the hover again keeps its phase; restarting _liftTime would make the airship
            // jump back to FlyingHeight.
            if (_lift != Lift::Hovering) {
                _lift = Lift::Hovering;
                _liftTime = 0;
            }
            break;
        case AirshipState::State::Travelling:
            // A race left over from the last travel would take precedence in
            // UpdatePositionAndAngle and pull the airship to the new destination.
            _speedupStartPosition.reset();
            _fromIslandPosition = IslandPosition(_state->FromIslandId());
            _toIslandPosition = IslandPosition(_state->ToIslandId());
            ComputeAngles();
            ShowProgressOverlay();
            _liftTime = 0;
            _lift = previous == AirshipState::State::Landed ? Lift::TakingOff : Lift::Hovering;
            break;
    }
    ApplyPose();
}

void AirshipView::PerformLanding(std::optional<AirshipState::State> previous) {
    // A race can end at an island that was just unlocked, where the state is Hovering; the airship
    // then stays in the air.
    if (_state == nullptr || _state->CurrentState() != AirshipState::State::Landed) return;
    _liftTime = 0;
    if (previous.has_value()) {
        _lift = Lift::Landing;
        _landingPlayed = true;
    } else {
        _lift = Lift::Landed;
        _altitude = 0;
    }
}

void AirshipView::ComputeAngles() {
    // The turn starts from the heading shown now, so setting off does not snap the sprite round.
    _startAngle = _heading;
    if (_state == nullptr || _state->ToIslandId() == IslandId::None) {
        _targetAngle = 0;
        return;
    }
    _targetAngle = AirshipFlight::TargetAngle(_fromIslandPosition, _toIslandPosition);
}

void AirshipView::SetInitialPosition() {
    if (_state == nullptr) return;
    const bool travelling = _state->CurrentState() == AirshipState::State::Travelling;
    _position = IslandPosition(travelling ? _state->FromIslandId() : _state->CurrentIslandId());
    if (travelling) {
        ComputeAngles();
        // A travel restored half-way is drawn where it is, its heading already turned.
        UpdatePositionAndAngle();
    }
    _initialPositionSet = true;
    ApplyPose();
}

void AirshipView::OnUpspeeded() {
    _speedupStartTime = _timing != nullptr ? _timing->GameTime() : 0;
    // For an instant travel this event comes after the change to Travelling but before the
    // arrival, so _position has not yet moved to the destination and the arrival finds the race
    // under way.
    _speedupStartPosition = _position;
}

void AirshipView::UpdatePositionAndAngle() {
    if (_state == nullptr) return;
    if (_speedupStartPosition.has_value()) {
        const double now = _timing != nullptr ? _timing->GameTime() : 0;
        const float f = static_cast<float>((now - _speedupStartTime) / SpeedupDuration);
        _position = Lerp(*_speedupStartPosition, _toIslandPosition, std::isfinite(f) ? f : 1.0f);
        _heading = AirshipFlight::LerpAngle(_heading, _targetAngle, 1);
        // Written as a negation so that NaN, which fails every ordered comparison, also ends the
        // race.
        if (!(f < 1.0f)) {
            _speedupStartPosition.reset();
            // PerformLanding only tests whether a previous state is given; passing one here makes
            // the descent play.
            PerformLanding(_state->CurrentState());
            AirshipAnimationFinishedEvent.Invoke();
        }
        return;
    }
    if (_state->CurrentState() != AirshipState::State::Travelling) return;
    const double duration = _state->TravelDuration();
    // Without a process the elapsed time is 0 and the airship stays at the start. With a duration
    // of 600 and 450 seconds left, the flight is drawn at 150.
    const double left = _state->TravelUpspeedableProcess() != nullptr ? _state->TravelTimeLeft() : duration;
    const AirshipFlight::Pose pose =
        AirshipFlight::At(duration - left, duration, _fromIslandPosition, _toIslandPosition, _startAngle, _targetAngle);
    _position = pose.Position;
    _heading = pose.Heading;
}

void AirshipView::UpdateLift(float deltaTime) {
    _liftTime += deltaTime;
    switch (_lift) {
        case Lift::Landed: _altitude = 0; break;
        // An instant travel to an unlocked island is no longer Travelling during its race, so this
        // phase holds at FlyingHeight until PerformLanding replaces it.
        case Lift::TakingOff: {
            const float t = std::clamp(_liftTime / static_cast<float>(TakeOffTweenerDuration), 0.0f, 1.0f);
            // Eases in and out: t = 0.25 gives about 0.16 of FlyingHeight, t = 0.5 exactly half,
            // and the climb is level at both ends.
            _altitude = FlyingHeight * t * t * (3 - 2 * t);
            // The take-off ends in the hover while the airship still travels.
            if (t >= 1.0f && _state != nullptr && _state->CurrentState() == AirshipState::State::Travelling) {
                _lift = Lift::Hovering;
                _liftTime = 0;
            }
            break;
        }
        case Lift::Hovering:
            // With _liftTime at 0 the sine is 0, so the hover takes over from the take-off at
            // exactly FlyingHeight; half a second later it is 6 units higher.
            _altitude = FlyingHeight + HoverBobHeight * std::sin(_liftTime * 2 * 3.14159265f / HoverBobSeconds);
            break;
        case Lift::Landing: {
            const float t = std::clamp(_liftTime / LandDuration, 0.0f, 1.0f);
            _altitude = FlyingHeight * (1 - t * t * (3 - 2 * t));
            if (t >= 1.0f) _lift = Lift::Landed;
            break;
        }
    }
}

void AirshipView::ApplyPose() {
    GetTransform().SetLocalPosition({_position.x, _position.y, 0});
    // Picks one of eight sprites, 45 degrees apart: 100 rounds to index 2, and 350 rounds to 8,
    // which wraps to 0.
    int index = static_cast<int>(std::lround(_heading / 45.0f)) % 8;
    // The remainder keeps the sign of the heading: -90 gives -2, which becomes 6.
    if (index < 0) index += 8;
    const bool turning = _lift != Lift::Landed;
    // Two frames alternate while off the ground: 0.15 seconds gives frame 1, 0.30 gives frame 0
    // again.
    const int frame = turning ? static_cast<int>(_animationTime / PropellerFrameSeconds) % 2 : 0;
    if (engine::SpriteRenderer* airship = _airshipRenderer.Get()) {
        airship->SetSprite(_sprites[static_cast<std::size_t>(index)][static_cast<std::size_t>(frame)]);
        // Altitude lifts only the airship's sprite; the view's own transform stays at the map
        // position.
        airship->GetTransform().SetLocalPosition({0, _altitude, 0});
    }
}

void AirshipView::Update() {
    if (_state == nullptr) return;
    const float dt = _timing != nullptr ? _timing->GetDeltaTime(DeltaTimeType::Animation) : 0.0f;
    // A negative step counts as 0, so the propeller time never runs backwards and its frame index
    // stays valid.
    _animationTime += std::max(0.0f, dt);
    if (!_initialPositionSet) SetInitialPosition();
    if (IsFlying()) UpdatePositionAndAngle();
    UpdateLift(std::max(0.0f, dt));
    ApplyPose();
}

void AirshipView::ShowProgressOverlay() {
    OverlayManager* overlays = _overlayManager.Get();
    // EnterState may show the same travel more than once, so an existing bar is kept. An instant
    // travel has no process and gets no bar.
    if (_progressOverlay.Get() != nullptr || overlays == nullptr || _state == nullptr ||
        _state->TravelUpspeedableProcess() == nullptr) {
        return;
    }
    auto* overlay = overlays->CreateOverlay<ProgressOverlay>(GetGameObject(), OverlayType::Progress,
                                                             ProgressOverlay::TypeName);
    if (overlay == nullptr) return;
    overlay->Initialize(_state->TravelUpspeedableProcess(), ProgressOverlayOffset);
    overlay->Show();
    _progressOverlay = overlay;
}

const ITimedProgress* AirshipView::ProgressShown() const {
    const ProgressOverlay* overlay = _progressOverlay.Get();
    return overlay != nullptr ? overlay->Process() : nullptr;
}

void AirshipView::RemoveProgressOverlay() {
    // The bar lets go of the process before the airship drops it.
    if (ProgressOverlay* overlay = _progressOverlay.Get()) overlay->Remove();
    _progressOverlay = nullptr;
}

void AirshipView::OnClicked() {
    if (_state == nullptr || _state->CurrentState() != AirshipState::State::Travelling) return;
    UpspeedableProcess* process = _state->TravelUpspeedableProcess();
    if (process != nullptr && _speedupRequest) _speedupRequest(*process);
}

}  // namespace kor
