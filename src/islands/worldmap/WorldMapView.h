// The world map drawn over the game scene while no island is open: the nine islands with a lock on
// locked ones and a marker on undiscovered ones, the connection lines, the clouds over what is not
// discovered and the airship, seen by the map's own perspective camera. It reveals newly discovered
// islands one after the other with a short camera tour, focuses the island the airship has just
// unlocked, and hides once an island has loaded (showing again when it is closed).
//
// Build lays the map out (the scene's part); Initialize connects it to the game, once.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "economy/properties/IslandId.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/messaging/Event.h"
#include "islands/worldmap/IslandConnection.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

namespace kor {

class AirshipView;
class GameStats;
class IslandProperties;
class IslandsManager;
class IslandsManagerView;
class IsometricIsland;
class OverlayManager;
class PopupManager;
class SpriteLibrary;
class Timing;
class WorldMap;
class WorldMapCameraOperator;
class WorldMapCloudController;
class WorldMapIsland;

class WorldMapView : public engine::Component {
public:
    static constexpr int DefaultDPI = 72;
    static constexpr int WantedPixelThresholdAt72DPI = 7;
    static constexpr float LineCenterOffset = 10;
    static constexpr float ShownZoomFrom = 800;
    static constexpr float RevealScrollDuration = 0.6f;
    static constexpr float ZoomDuration = 1.2f;
    static constexpr float FieldOfView = 60;
    static constexpr float IslandScale = 1.6f;

    // Drawing order of the map's layers, bottom to top.
    static constexpr int SeaSortingOrder = 0;
    static constexpr int LineSortingOrder = 1;
    static constexpr int IslandSortingOrder = 2;
    static constexpr int LockSortingOrder = 3;
    static constexpr int CloudShadowSortingOrder = 4;
    static constexpr int CloudSortingOrder = 5;
    static constexpr int MarkerSortingOrder = 6;
    static constexpr int AirshipShadowSortingOrder = 7;
    static constexpr int AirshipSortingOrder = 8;

    // Where each island lies on the map (Island01 first).
    static const std::array<engine::Vector2, 9>& IslandPositions();

    // Lays the map out under this object: its camera, input surface, sea, islands, clouds, airship and
    // its own overlay layer. Pictures come from the library (none: the objects are made without them).
    void Build(SpriteLibrary* sprites);

    // The collaborators are not owned and outlive the view (the statistics and the popup manager may
    // be null). Shows the map or not as the islands view says: hidden while an island is open.
    void Initialize(GameStats* gameStats, Timing& timing, PopupManager* popupManager,
                    IslandsManagerView& islandsManagerView, WorldMap& worldMap,
                    const std::vector<const IslandProperties*>& islandProperties);

    bool IsVisible() const;
    bool IsShowingNewIslands() const { return _revealRunning; }
    WorldMapCameraOperator* CameraOperator() const { return _cameraOperator.Get(); }
    AirshipView* Airship() const { return _airshipView.Get(); }
    WorldMapCloudController* CloudController() const { return _cloudController.Get(); }
    OverlayManager* Overlays() const { return _overlayManager.Get(); }
    engine::GameObject* Root() const { return _root.Get(); }
    WorldMapIsland* NewlyUnlockedIsland() const { return _newlyUnlockedIsland.Get(); }

    // The first item of the island, or none (logged).
    WorldMapIsland* GetWorldMapIsland(IslandId islandId) const;
    // The item's local position, or the zero vector when there is no such item.
    engine::Vector3 GetWorldMapIslandPosition(IslandId islandId) const;
    std::vector<WorldMapIsland*> GetVisibleWorldMapIslands() const;
    const std::vector<WorldMapIsland*>& Islands() const { return _islands; }
    void SetIslandsInteractable(bool interactable);
    // For tutorials: only that island can be tapped and the camera holds still over it.
    void SetTutorialFocusIsland(IslandId islandId);
    // The tutorial that focused an island is over: every shown island can be tapped again and the
    // camera follows the player's input again.
    void ClearTutorialFocus();

    Event<void(bool visible)> VisibilityChangedEvent;
    Event<void(WorldMapIsland* worldMapIsland)> NewIslandUnlockedEvent;
    Event<void(bool isPlaying)> ShowNewIslandsAnimationPlayingChangedEvent;

protected:
    void OnDestroy() override;

private:
    void BuildConnectionLines();
    void OnVisibilityChanged(bool visible);
    void OnIslandChanged(IsometricIsland* island);
    void OnIslandLoadingStarted(IslandId islandId);
    void OnNewIslandUnlocked(IslandId islandId);
    void OnBackgroundClicked();
    void FocusNewIsland(IslandId islandId);
    engine::Routine ShowNewVisibleIslands();
    bool IsVisiting() const;
    void Unsubscribe();

    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::GameObject> _overlayCanvas;
    engine::Handle<engine::Camera> _camera;
    engine::Handle<WorldMapCameraOperator> _cameraOperator;
    engine::Handle<AirshipView> _airshipView;
    engine::Handle<OverlayManager> _overlayManager;
    engine::Handle<WorldMapCloudController> _cloudController;
    engine::Handle<engine::GameObject> _connectionLineParent;
    engine::Handle<engine::GameObject> _markerParent;
    std::vector<WorldMapIsland*> _islands;  // owned by their objects under the root, in map order
    const engine::Sprite* _connectionSprite = nullptr;  // not owned (the sprite library's)
    const engine::Sprite* _markerSprite = nullptr;

    GameStats* _gameStats = nullptr;                            // not owned
    Timing* _timing = nullptr;                                  // not owned
    engine::Handle<IslandsManagerView> _islandsManagerView;
    WorldMap* _worldMap = nullptr;                              // not owned
    std::vector<const IslandProperties*> _islandProperties;     // not owned
    std::map<IslandConnection, engine::Handle<engine::GameObject>> _connectionLines;
    engine::Handle<WorldMapIsland> _newlyUnlockedIsland;
    bool _revealRunning = false;
    bool _subscribed = false;
};

}  // namespace kor
