/*
 * Keeps one island's lock, marker, lines and overlays in step with the world map and the islands
 * manager. Initialize stores the collaborators, subscribes to the manager and sets the first
 * state; later manager events just recompute the lock. A tap toggles the buttons overlay, whose
 * callbacks lead to OnOpenClicked, OnUnlockClicked and OnMoveClicked, and the last two share the
 * single _currentOverlay slot. Opening the buttons first broadcasts OrlimShouldCloseEvent, which
 * is how the overlays of other islands get closed.
 */
#include "islands/worldmap/WorldMapIsland.h"

#include "economy/properties/IslandProperties.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/messaging/GameEvents.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/IslandGoToOverlay.h"
#include "islands/worldmap/IslandSelectedOverlay.h"
#include "islands/worldmap/IslandUnlockOverlay.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapCameraOperator.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

void WorldMapIsland::Initialize(GameStats* gameStats, WorldMap& worldMap, WorldMapView& worldMapView,
                                IslandsManager& islandsManager, OverlayManager* overlayManager,
                                const IslandProperties* islandProperties, std::vector<engine::GameObject*> connectionLines,
                                const engine::Sprite* markerSprite, engine::Transform* markerParent) {
    // Must run before _islandsManager is replaced, because it removes the handlers from the old
    // manager. Without it a second Initialize would subscribe twice.
    Unsubscribe();
    _gameStats = gameStats;
    _worldMap = &worldMap;
    _worldMapView = &worldMapView;
    _islandsManager = &islandsManager;
    _overlayManager = overlayManager;
    _islandProperties = islandProperties;
    _connectionLines.clear();
    // Null lines are kept as empty handles, so that index n still matches the n-th connection in
    // ToggleConnections.
    for (engine::GameObject* line : connectionLines) _connectionLines.emplace_back(line);
    _markerSprite = markerSprite;
    _markerParent = markerParent;
    const auto refresh = Callback<void()>::Bind(this, &WorldMapIsland::RefreshLock);
    _islandsManager->VisitingStartedEvent += refresh;
    _islandsManager->VisitingStoppedEvent += refresh;
    _islandsManager->IslandUnlockedEvent += Callback<void(IslandId)>::Bind(this, &WorldMapIsland::OnIslandUnlocked);
    _subscribed = true;
    // Events report later changes only, so the current lock and marker state is applied here once.
    RefreshLock();
    SetVisible(worldMap.IsIslandVisible(_island));
}

// Counts as locked until Initialize has supplied a manager.
bool WorldMapIsland::IsUnlocked() const { return _islandsManager != nullptr && _islandsManager->IsUnlocked(_island); }

bool WorldMapIsland::LockShown() const {
    const engine::GameObject* lock = _lockIcon.Get();
    return lock != nullptr && lock->ActiveSelf();
}

void WorldMapIsland::RefreshLock() {
    if (engine::GameObject* lock = _lockIcon.Get()) lock->SetActive(!IsUnlocked());
}

// Safe to repeat: a discovered island without a marker and an undiscovered one that has its marker
// are left as they are.
void WorldMapIsland::SetVisible(bool isVisible) {
    if (isVisible) {
        if (engine::GameObject* marker = _marker.Get()) engine::Object::Destroy(*marker);
        _marker = nullptr;
        return;
    }
    if (_marker.Get() != nullptr) return;
    engine::Transform* parent = _markerParent.Get();
    engine::GameObject& marker = parent != nullptr ? engine::GameObject::Create("Marker", *parent)
                                                    : engine::GameObject::Create("Marker", GetTransform());
    const engine::Vector3 position = GetTransform().Position();
    // Set in world space, so the parent's own offset does not matter. With the island at z = 0 the
    // marker lands at -175, in front of the clouds, which reach -150 at most.
    marker.GetTransform().SetPosition({position.x, position.y, position.z - MarkerOffset});
    auto& renderer = marker.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(_markerSprite);
    renderer.SetSortingOrder(WorldMapView::MarkerSortingOrder);
    _marker = &marker;
}

void WorldMapIsland::OnEnable() {
    GameEvents::Subscribe<OrlimShouldCloseEvent>(
        Callback<void(const OrlimShouldCloseEvent&)>::Bind(this, &WorldMapIsland::OnShouldClose));
}

void WorldMapIsland::OnDisable() {
    // Binding the same object and method again identifies the subscription made in OnEnable.
    GameEvents::Unsubscribe<OrlimShouldCloseEvent>(
        Callback<void(const OrlimShouldCloseEvent&)>::Bind(this, &WorldMapIsland::OnShouldClose));
}

void WorldMapIsland::OnDestroy() {
    GameEvents::Unsubscribe<OrlimShouldCloseEvent>(
        Callback<void(const OrlimShouldCloseEvent&)>::Bind(this, &WorldMapIsland::OnShouldClose));
    Unsubscribe();
    // Methods that need the map test this pointer and do nothing, or skip that part, once it is
    // null.
    _worldMap = nullptr;
}

void WorldMapIsland::Unsubscribe() {
    if (!_subscribed || _islandsManager == nullptr) return;
    const auto refresh = Callback<void()>::Bind(this, &WorldMapIsland::RefreshLock);
    _islandsManager->VisitingStartedEvent -= refresh;
    _islandsManager->VisitingStoppedEvent -= refresh;
    _islandsManager->IslandUnlockedEvent -= Callback<void(IslandId)>::Bind(this, &WorldMapIsland::OnIslandUnlocked);
    _subscribed = false;
}

// The sender is ignored, so an island also reacts to the event it sends itself.
void WorldMapIsland::OnShouldClose(const OrlimShouldCloseEvent& /*event*/) {
    RemoveOverlay();
    RemoveButtons();
}

// The interactable flag is tested here alone; a direct call of OnIslandClicked bypasses it.
void WorldMapIsland::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (_interactable) OnIslandClicked();
}

void WorldMapIsland::OnIslandClicked() {
    WorldMapView* view = _worldMapView.Get();
    // A tap that arrives while the camera is being operated is not taken as a click on the island.
    if (view != nullptr && view->CameraOperator() != nullptr && view->CameraOperator()->Interacting()) return;
    if (_islandButtons.Get() == nullptr)
        ShowButtons();
    else
        RemoveButtons();
    // The unlock or go-to overlay goes in both cases, whether the buttons have just opened or
    // closed.
    RemoveOverlay();
}

void WorldMapIsland::ToggleConnections(bool active) {
    if (_worldMap == nullptr) return;
    const std::vector<IslandConnection>& connections = _worldMap->IslandConnectionGraph().GetConnections(_island);
    for (std::size_t n = 0; n < _connectionLines.size(); ++n) {
        engine::GameObject* line = _connectionLines[n].Get();
        if (line == nullptr || n >= connections.size()) continue;
        const IslandConnection& connection = connections[n];
        // The island can be at either end of a connection. A line is shown only if the island at
        // the other end is discovered.
        const IslandId other = connection.To == _island ? connection.From : connection.To;
        line->SetActive(active && _worldMap->IsIslandVisible(other));
    }
}

void WorldMapIsland::RemoveOverlay() {
    Overlay* overlay = _currentOverlay.Get();
    if (overlay == nullptr) return;
    // Cleared before Remove and the event, so a handler that calls back in here finds nothing left
    // to close.
    _currentOverlay = nullptr;
    overlay->Remove();
    IslandOverlayToggledEvent.Invoke(overlay, false);
}

void WorldMapIsland::RemoveButtons() {
    if (IslandSelectedOverlay* buttons = _islandButtons.Get()) {
        _islandButtons = nullptr;
        buttons->Remove();
        IslandOverlayToggledEvent.Invoke(buttons, false);
    }
    // The lines are hidden even when no buttons were open.
    ToggleConnections(false);
}

void WorldMapIsland::ShowButtons() {
    OverlayManager* overlays = _overlayManager.Get();
    if (_islandButtons.Get() == nullptr && _worldMap != nullptr && _islandsManager != nullptr && overlays != nullptr) {
        if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::ButtonClick, false, 1.0f, 0.0f);
        // Has to precede CreateOverlay: this island handles the event too and would close its new
        // buttons.
        GameEvents::Invoke(OrlimShouldCloseEvent{this});
        const AirshipState& airship = _worldMap->Airship();
        const bool connected = _worldMap->IslandConnectionGraph().AreIslandsConnected(airship.CurrentIslandId(), _island);
        const bool unlocked = IsUnlocked();
        const bool visiting = _islandsManager->IsVisiting();
        const bool canTravel = airship.CanTravel();
        // For a locked, connected island with the airship ready elsewhere and no visit under way,
        // unlocked is false, both travel conditions hold and the unlock condition !unlocked &&
        // !visiting is true. On the airship's own island, here turns the move condition off.
        const bool here = airship.CurrentIslandId() == _island;
        auto* buttons =
            overlays->CreateOverlay<IslandSelectedOverlay>(GetGameObject(), OverlayType::IslandButtons,
                                                           "IslandSelectedOverlay");
        if (buttons != nullptr) {
            _islandButtons = buttons;
            // Static, so the empty list passed for an island without properties outlives this
            // call.
            static const std::vector<SurfaceTypeInfo> noSurfaces;
            buttons->Initialize(unlocked, [this] { OnOpenClicked(); }, connected && canTravel, !unlocked && !visiting,
                                [this] { OnUnlockClicked(); }, connected && canTravel && !here, unlocked && !visiting,
                                [this] { OnMoveClicked(); },
                                _islandProperties != nullptr ? _islandProperties->SurfaceTypes() : noSurfaces, here);
            buttons->Show();
            if (WorldMapView* view = _worldMapView.Get(); view != nullptr && view->CameraOperator() != nullptr) {
                view->CameraOperator()->ScrollTo(GetGameObject(), CameraOperator::DefaultAnimationDuration);
            }
        }
    }
    // Comes after the close event, whose handlers hide lines, including those shared with a
    // neighbour. This also runs if the buttons were already open or could not be created; the
    // toggle event then carries the existing overlay or null.
    ToggleConnections(true);
    IslandOverlayToggledEvent.Invoke(_islandButtons.Get(), true);
}

void WorldMapIsland::OnOpenClicked() {
    // Checked again on the click, since the buttons were set up with the state at opening time.
    if (!IsUnlocked() || _worldMap == nullptr) return;
    _worldMap->GoToIsland(_island);
    GameEvents::Invoke(OrlimShouldCloseEvent{this});
}

void WorldMapIsland::OnUnlockClicked() {
    // A second click on unlock closes the overlay. If the go-to overlay holds the slot, the cast
    // fails and RemoveOverlay below clears it first.
    if (dynamic_cast<IslandUnlockOverlay*>(_currentOverlay.Get()) != nullptr) {
        RemoveOverlay();
        return;
    }
    RemoveOverlay();
    OverlayManager* overlays = _overlayManager.Get();
    if (overlays == nullptr || _worldMap == nullptr) return;
    auto* overlay = overlays->CreateOverlay<IslandUnlockOverlay>(GetGameObject(), OverlayType::IslandUnlock,
                                                                 "IslandUnlockOverlay");
    if (overlay == nullptr) return;
    // An island without properties is offered at a price of zero in both currencies.
    const Currency cash = _islandProperties != nullptr ? _islandProperties->CashCost() : Currency::CashCurrency(Decimal(0));
    const Currency gold = _islandProperties != nullptr ? _islandProperties->GoldCost() : Currency::GoldCurrency(Decimal(0));
    overlay->Initialize(_gameStats, *_worldMap, _island, cash, gold, _worldMap->GetTravelDuration(_island));
    overlay->Show();
    // Stored before the event is raised, so listeners already see it through CurrentOverlay.
    _currentOverlay = overlay;
    IslandOverlayToggledEvent.Invoke(overlay, true);
}

// Works like OnUnlockClicked with the go-to overlay: a second click closes it, and an open unlock
// overlay gives way to it.
void WorldMapIsland::OnMoveClicked() {
    if (dynamic_cast<IslandGoToOverlay*>(_currentOverlay.Get()) != nullptr) {
        RemoveOverlay();
        return;
    }
    RemoveOverlay();
    OverlayManager* overlays = _overlayManager.Get();
    if (overlays == nullptr || _worldMap == nullptr) return;
    auto* overlay =
        overlays->CreateOverlay<IslandGoToOverlay>(GetGameObject(), OverlayType::IslandGoTo, "IslandGoToOverlay");
    if (overlay == nullptr) return;
    overlay->Initialize(*_worldMap, _island, _worldMap->GetTravelDuration(_island));
    overlay->Show();
    _currentOverlay = overlay;
    IslandOverlayToggledEvent.Invoke(overlay, true);
}

}  // namespace kor
