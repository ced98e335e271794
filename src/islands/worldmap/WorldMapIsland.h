// One island on the world map: its picture (a tap target), a lock while it is not unlocked, a marker
// while it is not yet discovered, and the connection lines it shares with its neighbours. A tap opens
// its buttons overlay (open, unlock by airship, move the airship), from which the unlock or go-to
// overlay opens; at most one of each is open, and every item closes its overlays on
// OrlimShouldCloseEvent, whoever sends it.
#pragma once

#include <vector>

#include "economy/properties/IslandId.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "foundation/messaging/Event.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace kor {

class GameStats;
class IslandProperties;
class IslandSelectedOverlay;
class IslandsManager;
class Overlay;
class OverlayManager;
class WorldMap;
class WorldMapView;
struct OrlimShouldCloseEvent;

class WorldMapIsland : public engine::Component, public engine::IPointerClickHandler {
public:
    // How far the marker stands in front of the island (towards the camera).
    static constexpr float MarkerOffset = 175;

    using IslandOverlayToggledEventHandler = Callback<void(Overlay* overlay, bool active)>;

    WorldMapIsland() { SetReceivesFrameCalls(false); }

    // Set by the map's layout: the island, its lock icon (a child object).
    void SetIsland(IslandId islandId) { _island = islandId; }
    void SetLockIcon(engine::GameObject* lockIcon) { _lockIcon = lockIcon; }
    // The rectangle over the island that a tutorial's mask leaves open (a child object).
    void SetMaskTransform(engine::RectTransform* maskTransform) { _maskTransform = maskTransform; }
    engine::RectTransform* MaskTransform() const { return _maskTransform.Get(); }

    // The collaborators are not owned and outlive the item (the statistics, the overlay manager and
    // the properties may be null). connectionLines: the n-th line belongs to the n-th connection of
    // the island in the graph. The marker is a picture made under markerParent while undiscovered.
    void Initialize(GameStats* gameStats, WorldMap& worldMap, WorldMapView& worldMapView, IslandsManager& islandsManager,
                    OverlayManager* overlayManager, const IslandProperties* islandProperties,
                    std::vector<engine::GameObject*> connectionLines, const engine::Sprite* markerSprite,
                    engine::Transform* markerParent);

    IslandId Island() const { return _island; }
    bool IsUnlocked() const;
    bool Interactable() const { return _interactable; }
    bool HasMarker() const { return _marker.Get() != nullptr; }
    bool LockShown() const;
    // The buttons overlay now open, and the unlock or go-to overlay now open (or none).
    IslandSelectedOverlay* IslandButtons() const { return _islandButtons.Get(); }
    Overlay* CurrentOverlay() const { return _currentOverlay.Get(); }
    const std::vector<engine::Handle<engine::GameObject>>& ConnectionLines() const { return _connectionLines; }

    void SetVisible(bool isVisible);
    void SetInteractable(bool interactable) { _interactable = interactable; }
    void ToggleConnections(bool active);
    void ShowButtons();
    void RemoveButtons();
    void RemoveOverlay();

    void OnIslandClicked();
    void OnOpenClicked();
    void OnUnlockClicked();
    void OnMoveClicked();
    void OnPointerClick(engine::PointerEventData& eventData) override;

    Event<void(Overlay* overlay, bool active)> IslandOverlayToggledEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshLock();
    void OnIslandUnlocked(IslandId /*islandId*/) { RefreshLock(); }
    void OnShouldClose(const OrlimShouldCloseEvent& event);
    void Unsubscribe();

    IslandId _island = IslandId::None;
    engine::Handle<engine::GameObject> _lockIcon;
    engine::Handle<engine::RectTransform> _maskTransform;
    GameStats* _gameStats = nullptr;              // not owned
    WorldMap* _worldMap = nullptr;                // not owned
    engine::Handle<WorldMapView> _worldMapView;
    IslandsManager* _islandsManager = nullptr;    // not owned
    engine::Handle<OverlayManager> _overlayManager;
    const IslandProperties* _islandProperties = nullptr;  // not owned
    std::vector<engine::Handle<engine::GameObject>> _connectionLines;
    const engine::Sprite* _markerSprite = nullptr;  // not owned
    engine::Handle<engine::Transform> _markerParent;
    engine::Handle<engine::GameObject> _marker;
    engine::Handle<Overlay> _currentOverlay;
    engine::Handle<IslandSelectedOverlay> _islandButtons;
    bool _interactable = true;
    bool _subscribed = false;
};

}  // namespace kor
