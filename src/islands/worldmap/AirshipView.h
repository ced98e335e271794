// The airship on the world map: it hovers over its island, turns towards its destination and takes
// off, flies the straight line between the two islands in step with the travel's timer (AirshipFlight),
// races to the destination in 2 s when the travel is sped up or bought instantly, and lands. While it
// travels a bar over it shows the travel's progress, and a tap on it asks for the speed-up popup.
// Hidden while the player visits another player's islands.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "foundation/messaging/Event.h"
#include "islands/worldmap/AirshipFlight.h"
#include "islands/worldmap/AirshipState.h"

namespace engine {
class BoxCollider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kor {

class ITimedProgress;
class IslandsManager;
class ProgressOverlay;
class SpriteLibrary;
class OverlayManager;
class PopupManager;
class Timing;
class WorldMapView;

class AirshipView : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr double TakeOffTweenerDuration = AirshipFlight::TakeOffTweenerDuration;
    static constexpr double TakeOffBoostDuration = AirshipFlight::TakeOffBoostDuration;
    static constexpr float SpeedupDuration = 2.0f;
    // How high the airship floats over the map while it hovers or flies, and how long landing takes.
    static constexpr float FlyingHeight = 40;
    static constexpr float LandDuration = 1.0f;
    static constexpr float ProgressOverlayOffset = 36;

    using AirshipAnimationFinishedHandler = Callback<void()>;
    // Asks for the speed-up popup of the travel's process (the popup lives above the islands).
    using SpeedupRequest = std::function<void(UpspeedableProcess& process)>;

    // Set by the map's layout: the airship's picture and its shadow (children of this object), the
    // pictures by heading (8 headings of 45 degrees from 0, 2 propeller frames each).
    void SetRenderers(engine::SpriteRenderer* airship, engine::SpriteRenderer* shadow);
    void SetSprites(std::array<std::array<const engine::Sprite*, 2>, 8> sprites) { _sprites = sprites; }
    void SetSpeedupRequest(SpeedupRequest request) { _speedupRequest = std::move(request); }
    // The pictures of the travel bar (not owned; none: plain colours).
    void SetSpriteLibrary(SpriteLibrary* sprites) { _spriteLibrary = sprites; }

    // The collaborators are not owned and outlive the view (the popup and overlay managers may be null).
    void Initialize(AirshipState& state, Timing& timing, PopupManager* popupManager, IslandsManager& islandsManager,
                    WorldMapView& worldMapView, OverlayManager* overlayManager);

    bool IsFlying() const;
    bool IsUpspeeding() const { return _speedupStartPosition.has_value(); }
    engine::Vector2 Position() const { return _position; }
    float Heading() const { return _heading; }
    // Height over the map now (0 when landed).
    float Altitude() const { return _altitude; }
    bool TapsReceived() const;
    // The process the travel bar shows, or none while no bar is shown.
    const ITimedProgress* ProgressShown() const;
    bool LandingPlayed() const { return _landingPlayed; }

    void OnClicked();
    void OnPointerClick(engine::PointerEventData& /*eventData*/) override { OnClicked(); }

    Event<void()> AirshipAnimationFinishedEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class Lift { Landed, TakingOff, Hovering, Landing };

    void EnterState(std::optional<AirshipState::State> previous, AirshipState::State state);
    void OnStateChanged(AirshipState::State previous, AirshipState::State state);
    void OnUpspeeded();
    void PerformLanding(std::optional<AirshipState::State> previous);
    void ComputeAngles();
    void SetInitialPosition();
    void UpdatePositionAndAngle();
    void UpdateLift(float deltaTime);
    void ApplyPose();
    void ShowProgressOverlay();
    void RemoveProgressOverlay();
    void OnVisitingStarted();
    void OnVisitingStopped();
    engine::Vector2 IslandPosition(IslandId islandId) const;
    void Subscribe();
    void Unsubscribe();

    AirshipState* _state = nullptr;              // not owned
    Timing* _timing = nullptr;                   // not owned
    PopupManager* _popupManager = nullptr;       // not owned
    IslandsManager* _islandsManager = nullptr;   // not owned
    engine::Handle<WorldMapView> _worldMapView;
    engine::Handle<OverlayManager> _overlayManager;
    engine::Handle<engine::SpriteRenderer> _airshipRenderer;
    engine::Handle<engine::SpriteRenderer> _shadowRenderer;
    engine::Handle<engine::BoxCollider2D> _collider;
    std::array<std::array<const engine::Sprite*, 2>, 8> _sprites{};
    SpeedupRequest _speedupRequest;
    engine::Handle<ProgressOverlay> _progressOverlay;
    SpriteLibrary* _spriteLibrary = nullptr;  // not owned
    float _startAngle = 0;
    float _targetAngle = 0;
    double _speedupStartTime = 0;
    std::optional<engine::Vector2> _speedupStartPosition;
    engine::Vector2 _fromIslandPosition;
    engine::Vector2 _toIslandPosition;
    engine::Vector2 _position;
    float _heading = 0;
    Lift _lift = Lift::Landed;
    float _altitude = 0;
    float _liftTime = 0;
    double _animationTime = 0;
    bool _landingPlayed = false;
    bool _initialPositionSet = false;
    bool _subscribed = false;
    bool _initialized = false;
};

}  // namespace kor
