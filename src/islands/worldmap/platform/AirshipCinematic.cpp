#include "islands/worldmap/platform/AirshipCinematic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/input/IslandInput.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/WorldMap.h"

namespace kor {

void AirshipCinematic::Initialize(IslandsManager& islandsManager, WorldMap& worldMap) {
    if (_worldMap != nullptr) return;
    _islandsManager = &islandsManager;
    _worldMap = &worldMap;
    _airshipState = &worldMap.Airship();
    worldMap.VisibilityChangedEvent += Callback<void(bool)>::Bind(this, &AirshipCinematic::OnVisibilityChanged);
    _airshipState->StateChangedEvent +=
        Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &AirshipCinematic::OnStateChanged);
    UpdateVisibility();
}

void AirshipCinematic::OnDestroy() {
    StopAnimation();
    if (_worldMap != nullptr) {
        _worldMap->VisibilityChangedEvent -= Callback<void(bool)>::Bind(this, &AirshipCinematic::OnVisibilityChanged);
        _airshipState->StateChangedEvent -=
            Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &AirshipCinematic::OnStateChanged);
    }
    _worldMap = nullptr;
    _airshipState = nullptr;
}

bool AirshipCinematic::AirshipShown() const {
    const engine::SpriteRenderer* airship = _airship.Get();
    return airship != nullptr && airship->GetGameObject().ActiveSelf();
}

void AirshipCinematic::UpdateVisibility() {
    engine::SpriteRenderer* airship = _airship.Get();
    if (airship == nullptr) return;
    const bool moored = _airshipState != nullptr && _islandsManager != nullptr &&
                        _airshipState->CurrentIslandId() == _islandsManager->CurrentIsland();
    airship->GetGameObject().SetActive(moored || _isPlaying);
}

void AirshipCinematic::OnVisibilityChanged(bool visible) {
    if (visible) StopAnimation();
}

void AirshipCinematic::OnStateChanged(AirshipState::State /*previous*/, AirshipState::State state) {
    UpdateVisibility();
    if (state == AirshipState::State::Landed) StartAnimation();
}

void AirshipCinematic::StartCinematic(IsometricIsland* island, IslandInput* islandInput,
                                      IslandCameraOperator* cameraOperator) {
    if (_isPlaying) return;
    _island = island;
    _islandInput = islandInput;
    _cameraOperator = cameraOperator;
    // The island's cinematic plays: the heads-up display steps aside until it ends.
    if (island != nullptr) island->SetCinematicPlaying(true);
    if (islandInput != nullptr) islandInput->PushDisableIslandInteractionRequest(this);
    if (cameraOperator != nullptr) cameraOperator->PushDisableInputRequest(this);
    _isPlaying = true;
    _altitude = DescentHeight;
    _descending = false;
    UpdateVisibility();
    ApplyAltitude();
    _animationRoutine = StartCoroutine(AnimationRoutine());
}

engine::Routine AirshipCinematic::AnimationRoutine() {
    for (int i = 0; i < 3; ++i) co_yield engine::WaitForEndOfFrame();
    _descentTime = 0;
    _descending = true;
    _animationRoutine.reset();
}

void AirshipCinematic::StartAnimation() {
    if (_isPlaying) return;
    _isPlaying = true;
    _altitude = DescentHeight;
    _descentTime = 0;
    _descending = true;
    UpdateVisibility();
    ApplyAltitude();
}

void AirshipCinematic::StopAnimation() {
    if (!_isPlaying) return;
    if (_animationRoutine) {
        StopCoroutine(*_animationRoutine);
        _animationRoutine.reset();
    }
    _descending = false;
    _altitude = 0;
    ApplyAltitude();
    if (IsometricIsland* island = _island.Get()) island->SetCinematicPlaying(false);
    if (IslandInput* input = _islandInput.Get()) input->PopDisableIslandInteractionRequest(this);
    if (IslandCameraOperator* cameraOperator = _cameraOperator.Get()) cameraOperator->PopDisableInputRequest(this);
    _island = nullptr;
    _islandInput = nullptr;
    _cameraOperator = nullptr;
    _isPlaying = false;
    UpdateVisibility();
}

void AirshipCinematic::Update() {
    if (!_descending) return;
    _descentTime += std::max(0.0f, engine::Time::DeltaTime());
    const float t = std::clamp(_descentTime / DescentDuration, 0.0f, 1.0f);
    // Eases in to the mooring.
    _altitude = DescentHeight * (1 - t) * (1 - t);
    ApplyAltitude();
    if (t >= 1.0f) StopAnimation();
}

void AirshipCinematic::LateUpdate() {
    engine::SpriteRenderer* airship = _airship.Get();
    const engine::SpriteRenderer* platform = _platform.Get();
    if (airship == nullptr || platform == nullptr) return;
    airship->SetSortingLayerId(platform->SortingLayerId());
    airship->SetSortingOrder(platform->SortingOrder() + 1);
}

void AirshipCinematic::ApplyAltitude() {
    if (engine::SpriteRenderer* airship = _airship.Get()) {
        airship->GetTransform().SetLocalPosition({0, 60 + _altitude, 0});
    }
}

}  // namespace kor
