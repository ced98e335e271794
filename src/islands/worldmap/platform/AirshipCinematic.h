// The airship on an island's platform: moored there while the airship is at the open island, gliding
// down onto it when it lands there, and, the first time the platform stands on an island, a short
// arrival during which the island takes no taps and its camera holds still. Showing the world map
// ends it at once.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "islands/worldmap/AirshipState.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kor {

class IslandsManager;
class IsometricIsland;
class IslandCameraOperator;
class IslandInput;
class WorldMap;

class AirshipCinematic : public engine::Component {
public:
    // How far above its mooring the airship starts its descent, and how long the descent lasts.
    static constexpr float DescentHeight = 600;
    static constexpr float DescentDuration = 1.2f;

    // Set by the platform: the moored airship's picture (a child object of this one).
    void SetAirshipRenderer(engine::SpriteRenderer* renderer) { _airship = renderer; }
    // The platform's picture, over which the airship is drawn (the grid sorts it once placed).
    void SetPlatformRenderer(engine::SpriteRenderer* renderer) { _platform = renderer; }

    // The collaborators are not owned and outlive the island.
    void Initialize(IslandsManager& islandsManager, WorldMap& worldMap);
    // The first arrival on the island (its input and camera held while it plays).
    void StartCinematic(IsometricIsland* island, IslandInput* islandInput, IslandCameraOperator* cameraOperator);
    void StartAnimation();
    void StopAnimation();

    bool IsPlaying() const { return _isPlaying; }
    // The airship is moored at the open island (the cinematic's object is shown).
    bool AirshipShown() const;
    // Height of the airship over its mooring now.
    float Altitude() const { return _altitude; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateVisibility();
    void OnVisibilityChanged(bool visible);
    void OnStateChanged(AirshipState::State previous, AirshipState::State state);
    engine::Routine AnimationRoutine();
    void ApplyAltitude();

    IslandsManager* _islandsManager = nullptr;  // not owned
    WorldMap* _worldMap = nullptr;              // not owned
    AirshipState* _airshipState = nullptr;      // not owned (the world map's)
    engine::Handle<engine::SpriteRenderer> _airship;
    engine::Handle<engine::SpriteRenderer> _platform;
    engine::Handle<IsometricIsland> _island;
    engine::Handle<IslandInput> _islandInput;
    engine::Handle<IslandCameraOperator> _cameraOperator;
    std::optional<engine::Coroutine> _animationRoutine;
    bool _isPlaying = false;
    bool _descending = false;
    float _altitude = 0;
    float _descentTime = 0;
};

}  // namespace kor
