/*
 * Builds the world map scene and drives it from the map's state. Build creates the camera, sea,
 * islands, clouds, airship and overlay canvas, all hidden; Initialize then connects them to the
 * game's objects and must come second, since it works on what Build stored. From there events
 * lead: a changed island toggles the map, and OnVisibilityChanged shows or hides the objects and
 * starts either the focus on a newly unlocked island or the reveal of new ones. These flows share
 * the camera's input lock and the islands' interactable flags, so each path that locks them relies
 * on a later one to unlock them.
 */
#include "islands/worldmap/WorldMapView.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "economy/properties/IslandExtensions.h"
#include "economy/properties/IslandProperties.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/events/Physics2DRaycaster.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/messaging/GameEvents.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/worldmap/AirshipView.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapCameraOperator.h"
#include "islands/worldmap/WorldMapCloudController.h"
#include "islands/worldmap/WorldMapIsland.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/screens/ScreenView.h"

namespace kor {

namespace {

constexpr const char* WorldMapScreenName = "worldmap";
// Shown in place of the plain name while another world is being visited. Both names are removed on
// hiding, as the visiting state may have changed since the map was shown.
constexpr const char* WorldMapVisitingScreenName = "worldmap_visiting";
// The picture names of the islands, Island01 first.
constexpr std::array<const char*, 9> IslandPictures = {"islandMeadow",    "islandDunes",  "islandHighlands",
                                                       "islandMarsh",     "islandCanyon", "islandLagoon",
                                                       "islandFjord",     "islandBayou",  "islandTundra"};
constexpr float SeaTileScale = 4;          // one sea picture covers 1024 map units
constexpr float ConnectionPictureLength = 16;  // map units of the line picture at scale 1
constexpr float ConnectionThickness = 3;

// Gives null without a library, so the scene can be built without pictures; the objects then exist
// with empty renderers.
const engine::Sprite* Picture(SpriteLibrary* sprites, const std::string& name) {
    return sprites != nullptr ? sprites->Get("worldmap/" + name) : nullptr;
}

engine::SpriteRenderer& AddPicture(engine::GameObject& object, const engine::Sprite* sprite, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
}

}  // namespace

// Indexed by the numeric value of IslandId, in the same order as IslandPictures. The three have to
// be changed together, because Build pairs them by index.
const std::array<engine::Vector2, 9>& WorldMapView::IslandPositions() {
    static const std::array<engine::Vector2, 9> positions = {{{-1650, -650},
                                                              {-800, -200},
                                                              {100, -700},
                                                              {950, -250},
                                                              {1900, -650},
                                                              {2300, 250},
                                                              {1350, 700},
                                                              {350, 950},
                                                              {-700, 850}}};
    return positions;
}

// Creates the object tree and stores handles to its parts; no game state is read here. Parts meant
// to move with the map hang under the surface, in one common frame, so local positions of islands,
// lines, clouds and markers can be compared directly.
void WorldMapView::Build(SpriteLibrary* sprites) {
    engine::GameObject& root = engine::GameObject::Create("WorldMapRoot", GetTransform());
    _root = &root;
    // Spans x from -3000 to 3000 and y from -1500 to 1500; the camera bounds, the background's tap
    // area and the sea are all derived from it.
    const engine::Rect bounds{-3000, -1500, 6000, 3000};

    engine::GameObject& cameraObject = engine::GameObject::Create("WorldMapCamera", root.GetTransform());
    // The camera stands at negative z and looks towards the map plane at z = 0, so a smaller z
    // means nearer to the viewer. Clouds and markers rely on this.
    cameraObject.GetTransform().SetPosition({0, 0, -1400});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(FieldOfView);
    camera.SetBackgroundColor(engine::Color::FromColor32({40, 116, 166, 255}));
    cameraObject.AddComponent<engine::Physics2DRaycaster>();
    _camera = &camera;

    // The input surface: pans, pinches and the wheel anywhere on the map reach the camera operator;
    // taps on islands and the airship reach those first.
    engine::GameObject& surface = engine::GameObject::Create("MapSurface", root.GetTransform());
    // The background's pick lies a little behind the map, so the islands and the airship in front of
    // it take their taps first.
    engine::GameObject& background = engine::GameObject::Create("Background", surface.GetTransform());
    background.GetTransform().SetLocalPosition({0, 0, 1});
    // The box covers the whole bounds, so a tap that hits no island or airship still hits
    // something and can close the overlays.
    background.AddComponent<engine::BoxCollider2D>().SetSize({bounds.width, bounds.height});
    auto& cameraOperator = surface.AddComponent<WorldMapCameraOperator>();
    // The camera and its bounds are set here, ahead of the operator's own Initialize, which
    // receives just the clocks.
    cameraOperator.SetCameraToOperate(&camera);
    cameraOperator.SetCameraBounds(bounds);
    cameraOperator.BackgroundClickedEvent += Callback<void()>::Bind(this, &WorldMapView::OnBackgroundClicked);
    _cameraOperator = &cameraOperator;

    engine::GameObject& sea = engine::GameObject::Create("Sea", surface.GetTransform());
    if (const engine::Sprite* seaSprite = Picture(sprites, "sea")) {
        const float tile = 256 * SeaTileScale;
        // The tiling starts one tile outside the bounds and runs past the far edge, so the view
        // near a border still shows sea. With tiles of 1024 units this makes 8 columns, from x =
        // -4024 to 3144, and 5 rows, from y = -2524 to 1572.
        for (float x = bounds.XMin() - tile; x < bounds.XMax() + tile; x += tile) {
            for (float y = bounds.YMin() - tile; y < bounds.YMax() + tile; y += tile) {
                engine::GameObject& piece = engine::GameObject::Create("SeaTile", sea.GetTransform());
                // The picture's pivot is its top-left corner.
                piece.GetTransform().SetLocalPosition({x, y + tile, 0});
                piece.GetTransform().SetLocalScale({SeaTileScale, SeaTileScale, 1});
                AddPicture(piece, seaSprite, SeaSortingOrder);
            }
        }
    }
    _connectionLineParent = &engine::GameObject::Create("ConnectionLines", surface.GetTransform());
    _connectionSprite = Picture(sprites, "connection");
    _markerSprite = Picture(sprites, "marker");

    engine::GameObject& islands = engine::GameObject::Create("MapIslands", surface.GetTransform());
    const engine::Sprite* lockSprite = Picture(sprites, "lock");
    for (std::size_t i = 0; i < IslandPositions().size(); ++i) {
        // The enum value equals the index, with the first island at 0.
        const auto id = static_cast<IslandId>(i);
        engine::GameObject& item = engine::GameObject::Create(ToString(id), islands.GetTransform());
        item.GetTransform().SetLocalPosition({IslandPositions()[i].x, IslandPositions()[i].y, 0});
        item.GetTransform().SetLocalScale({IslandScale, IslandScale, 1});
        // The picture is a child: the item's box (its collider) is the island itself, not the
        // picture's margins, so overlays hang right above and below it.
        engine::GameObject& picture = engine::GameObject::Create("Picture", item.GetTransform());
        AddPicture(picture, Picture(sprites, IslandPictures[i]), IslandSortingOrder);
        auto& collider = item.AddComponent<engine::BoxCollider2D>();
        // Given in the item's own units, so the tap area on the map is this size times
        // IslandScale. The mask below uses the same numbers to cover the same area.
        collider.SetSize({100, 66});
        // The area a tutorial's mask leaves open over the island: its box.
        engine::GameObject& mask = engine::GameObject::Create("Mask", item.GetTransform());
        auto& maskRect = mask.AddComponent<engine::RectTransform>();
        maskRect.SetSizeDelta({100, 66});
        engine::GameObject& lock = engine::GameObject::Create("Lock", item.GetTransform());
        lock.GetTransform().SetLocalPosition({0, 10, 0});
        // Dividing by IslandScale cancels the scale inherited from the item, so the lock keeps a
        // size of 1.6 however large the islands are drawn.
        lock.GetTransform().SetLocalScale({1.0f / IslandScale * 1.6f, 1.0f / IslandScale * 1.6f, 1});
        AddPicture(lock, lockSprite, LockSortingOrder);
        auto& island = item.AddComponent<WorldMapIsland>();
        island.SetIsland(id);
        island.SetLockIcon(&lock);
        island.SetMaskTransform(&maskRect);
        // Pushed in id order; the reveal goes through the islands in this order as well.
        _islands.push_back(&island);
    }

    engine::GameObject& clouds = engine::GameObject::Create("Clouds", surface.GetTransform());
    engine::GameObject& shadows = engine::GameObject::Create("CloudShadows", surface.GetTransform());
    auto& cloudController = root.AddComponent<WorldMapCloudController>();
    std::vector<const engine::Sprite*> cloudSprites;
    for (int i = 0; i < 4; ++i) {
        // Missing pictures are left out, so the random choice per cell cannot land on an empty
        // entry. If all are missing, the clouds are created without a picture.
        if (const engine::Sprite* cloud = Picture(sprites, "cloud_" + std::to_string(i))) cloudSprites.push_back(cloud);
    }
    cloudController.SetCloudSprites(std::move(cloudSprites));
    // Must happen before the controller's Initialize, which creates the clouds under these parents
    // and would otherwise use its own transform.
    cloudController.SetParents(&clouds.GetTransform(), &shadows.GetTransform());
    _cloudController = &cloudController;
    _markerParent = &engine::GameObject::Create("Markers", surface.GetTransform());

    engine::GameObject& airship = engine::GameObject::Create("Airship", surface.GetTransform());
    auto& airshipCollider = airship.AddComponent<engine::BoxCollider2D>();
    airshipCollider.SetSize({130, 110});
    // The tap box is raised by the flying height, away from the object's own position on the map.
    airshipCollider.SetOffset({0, AirshipView::FlyingHeight});
    engine::GameObject& shadow = engine::GameObject::Create("Shadow", airship.GetTransform());
    auto& shadowRenderer = AddPicture(shadow, Picture(sprites, "airship_shadow"), AirshipShadowSortingOrder);
    engine::GameObject& ship = engine::GameObject::Create("Ship", airship.GetTransform());
    // The ship starts without a picture; the headings are handed over through SetSprites below.
    auto& shipRenderer = AddPicture(ship, nullptr, AirshipSortingOrder);
    auto& airshipView = airship.AddComponent<AirshipView>();
    airshipView.SetRenderers(&shipRenderer, &shadowRenderer);
    std::array<std::array<const engine::Sprite*, 2>, 8> shipSprites{};
    for (int heading = 0; heading < 8; ++heading) {
        for (int frame = 0; frame < 2; ++frame) {
            char name[32];
            // Headings are 45 degrees apart and padded to three digits: heading 3, frame 1 gives
            // "airship_135_1", which fits the buffer with room to spare.
            std::snprintf(name, sizeof(name), "airship_%03d_%d", heading * 45, frame);
            shipSprites[static_cast<std::size_t>(heading)][static_cast<std::size_t>(frame)] = Picture(sprites, name);
        }
    }
    airshipView.SetSprites(shipSprites);
    airshipView.SetSpriteLibrary(sprites);
    _airshipView = &airshipView;

    // The map's own overlay layer (island buttons, prices, the travel bar), over the map and under the
    // heads-up display; it is shown with the map.
    engine::GameObject& overlayCanvas = loader_scene::CreateCanvas("WorldMapOverlayCanvas", 6);
    auto& overlays = overlayCanvas.AddComponent<OverlayManager>();
    overlays.SetWorldCamera(&camera);
    _overlayCanvas = &overlayCanvas;
    _overlayManager = &overlays;
    // Both stay hidden until OnVisibilityChanged(true) turns them on.
    root.SetActive(false);
    overlayCanvas.SetActive(false);
}

void WorldMapView::Initialize(GameStats* gameStats, Timing& timing, PopupManager* popupManager,
                              IslandsManagerView& islandsManagerView, WorldMap& worldMap,
                              const std::vector<const IslandProperties*>& islandProperties) {
    // A repeated call is ignored, which keeps the handlers from being added twice.
    if (_subscribed) return;
    _gameStats = gameStats;
    _timing = &timing;
    _islandsManagerView = &islandsManagerView;
    _worldMap = &worldMap;
    _islandProperties = islandProperties;
    if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) cameraOperator->Initialize(timing);
    // Needs the map, the manager view and the properties stored above. Besides drawing the lines
    // it initializes the island items.
    BuildConnectionLines();
    if (WorldMapCloudController* clouds = _cloudController.Get()) {
        // The discovered islands are read from _worldMap, so this has to follow its assignment;
        // without it the list would be empty and clouds would cover all islands.
        clouds->Initialize(timing, *this, GetVisibleWorldMapIslands());
    }
    SetIslandsInteractable(true);
    IslandsManager* islandsManager = islandsManagerView.IslandsManager();
    if (AirshipView* airship = _airshipView.Get(); airship != nullptr && islandsManager != nullptr) {
        airship->Initialize(worldMap.Airship(), timing, popupManager, *islandsManager, *this, _overlayManager.Get());
    }
    islandsManagerView.IslandLoadingStartedEvent += Callback<void(IslandId)>::Bind(this, &WorldMapView::OnIslandLoadingStarted);
    islandsManagerView.IslandChangedEvent += Callback<void(IsometricIsland*)>::Bind(this, &WorldMapView::OnIslandChanged);
    worldMap.NewIslandUnlockedEvent += Callback<void(IslandId)>::Bind(this, &WorldMapView::OnNewIslandUnlocked);
    worldMap.VisibilityChangedEvent += Callback<void(bool)>::Bind(this, &WorldMapView::OnVisibilityChanged);
    _subscribed = true;
    // The game scene may have opened an island already (under the loading screen): the map starts
    // hidden then.
    const bool islandShown = islandsManagerView.CurrentIsland() != nullptr || islandsManagerView.IsLoading();
    // The handlers are already attached at this point, so a visibility change raised by the toggle
    // reaches OnVisibilityChanged, and the camera set-up below can be skipped.
    if (islandShown && worldMap.IsVisible()) {
        worldMap.ToggleWorldMap(false);
        return;
    }
    // The map opens over the airship's island (or the one it left), where the player was last.
    if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) {
        const AirshipState& airship = worldMap.Airship();
        // If the airship has no valid current island, the one it came from is used; if that is
        // invalid too, the camera stays where it is.
        const IslandId at = IslandExtensions::IsValid(airship.CurrentIslandId()) ? airship.CurrentIslandId()
                                                                                 : airship.FromIslandId();
        if (IslandExtensions::IsValid(at)) {
            const engine::Vector3 p = GetWorldMapIslandPosition(at);
            cameraOperator->SetCameraPosition({p.x, p.y});
            // The position is set directly, so it has to be brought back within the bounds for
            // islands near the edge.
            cameraOperator->RestrictToBounds();
        }
    }
    if (worldMap.NewlyUnlockedIslandId() != IslandId::None) FocusNewIsland(worldMap.NewlyUnlockedIslandId());
    // No event announces the state the map is already in, so the handler is called once by hand to
    // bring the scene into line with it.
    OnVisibilityChanged(worldMap.IsVisible());
}

// Makes one line per connection and hands each island its lines in the order of its connection
// list. The map keyed by connection lets islands that list the same connection share a line
// instead of drawing it twice.
void WorldMapView::BuildConnectionLines() {
    _connectionLines.clear();
    for (WorldMapIsland* item : _islands) {
        std::vector<engine::GameObject*> lines;
        for (const IslandConnection& connection : _worldMap->IslandConnectionGraph().GetConnections(item->Island())) {
            auto found = _connectionLines.find(connection);
            // An entry whose object has been destroyed counts as missing and gets a new line.
            if (found == _connectionLines.end() || found->second.Get() == nullptr) {
                engine::GameObject* parent = _connectionLineParent.Get();
                engine::GameObject& line = engine::GameObject::Create(
                    "ConnectionFrom" + ToString(connection.From) + "To" + ToString(connection.To),
                    parent != nullptr ? parent->GetTransform() : GetTransform());
                const engine::Vector3 a = GetWorldMapIslandPosition(connection.From);
                const engine::Vector3 b = GetWorldMapIslandPosition(connection.To);
                const engine::Vector2 d{b.x - a.x, b.y - a.y};
                const float length = d.Magnitude();
                // For islands at (-1650, -650) and (-800, -200) the difference is (850, 450): a
                // length of about 962, an angle of about 27.9 degrees and an x scale of about 60.1
                // for a picture 16 units long.
                const float degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
                // The picture runs from its pivot along +x; it is stretched from one island to the other
                // and set off sideways, so the two directions of a pair lie side by side.
                const engine::Vector2 side = length > 0 ? engine::Vector2{-d.y / length, d.x / length} : engine::Vector2{};
                line.GetTransform().SetLocalPosition({a.x + side.x * LineCenterOffset, a.y + side.y * LineCenterOffset, 0});
                line.GetTransform().SetLocalEulerAngles({0, 0, degrees});
                line.GetTransform().SetLocalScale({length / ConnectionPictureLength, ConnectionThickness, 1});
                AddPicture(line, _connectionSprite, LineSortingOrder);
                // Lines appear only through an island's ToggleConnections, when its buttons open.
                line.SetActive(false);
                // Replaces the dead handle if the key was already there, which a plain insert
                // would leave in place.
                found = _connectionLines.insert_or_assign(connection, engine::Handle<engine::GameObject>(&line)).first;
            }
            // The order matters: ToggleConnections matches the n-th line to the n-th connection.
            lines.push_back(found->second.Get());
        }
        // Stays null if no entry matches; the island then shows zero costs and no surfaces.
        const IslandProperties* properties = nullptr;
        for (const IslandProperties* candidate : _islandProperties) {
            if (candidate != nullptr && candidate->IslandId() == item->Island()) {
                properties = candidate;
                break;
            }
        }
        IslandsManager* islandsManager = _islandsManagerView.Get() != nullptr ? _islandsManagerView->IslandsManager() : nullptr;
        // Without a manager the line objects are still made, but the island is left uninitialized.
        if (islandsManager == nullptr) continue;
        engine::GameObject* markers = _markerParent.Get();
        item->Initialize(_gameStats, *_worldMap, *this, *islandsManager, _overlayManager.Get(), properties,
                         std::move(lines), _markerSprite, markers != nullptr ? &markers->GetTransform() : nullptr);
    }
}

bool WorldMapView::IsVisible() const { return _worldMap != nullptr && _worldMap->IsVisible(); }

// Reports false as long as the manager view or its manager is absent.
bool WorldMapView::IsVisiting() const {
    const IslandsManagerView* view = _islandsManagerView.Get();
    return view != nullptr && view->IslandsManager() != nullptr && view->IslandsManager()->IsVisiting();
}

// Logs an error for an unknown id, so use it where the island is expected to exist.
// GetWorldMapIslandPosition looks up the same list but stays silent.
WorldMapIsland* WorldMapView::GetWorldMapIsland(IslandId islandId) const {
    for (WorldMapIsland* item : _islands) {
        if (item->Island() == islandId) return item;
    }
    engine::Log::Error("WorldMapIsland for island " + ToString(islandId) + " could not be found.");
    return nullptr;
}

engine::Vector3 WorldMapView::GetWorldMapIslandPosition(IslandId islandId) const {
    for (WorldMapIsland* item : _islands) {
        if (item->Island() == islandId) return item->GetTransform().LocalPosition();
    }
    // An unknown id yields the map's origin, which callers cannot tell from a real position.
    return {};
}

// Follows the order of the map's list of visible islands and drops ids that have no item here.
std::vector<WorldMapIsland*> WorldMapView::GetVisibleWorldMapIslands() const {
    std::vector<WorldMapIsland*> visible;
    if (_worldMap == nullptr) return visible;
    for (const IslandId id : _worldMap->VisibleIslands()) {
        for (WorldMapIsland* item : _islands) {
            if (item->Island() == id) {
                visible.push_back(item);
                break;
            }
        }
    }
    return visible;
}

// Passing true does not enable all islands: undiscovered ones stay off. Passing false turns off
// all of them.
void WorldMapView::SetIslandsInteractable(bool interactable) {
    for (WorldMapIsland* item : _islands) {
        item->SetInteractable(interactable && _worldMap != nullptr && _worldMap->IsIslandVisible(item->Island()));
    }
}

// Leaves a single island tappable and blocks camera input until ClearTutorialFocus. If the island
// is not found, everything remains locked until then.
void WorldMapView::SetTutorialFocusIsland(IslandId islandId) {
    SetIslandsInteractable(false);
    if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) cameraOperator->DisableInput();
    if (WorldMapIsland* item = GetWorldMapIsland(islandId)) {
        // Set directly on the item, so the chosen island can be tapped even if it is not
        // discovered yet.
        item->SetInteractable(true);
        if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) {
            const engine::Vector3 p = item->GetTransform().Position();
            cameraOperator->ScrollTo(engine::Vector2{p.x, p.y}, RevealScrollDuration);
        }
    }
}

void WorldMapView::ClearTutorialFocus() {
    SetIslandsInteractable(true);
    if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) cameraOperator->EnableInput();
}

// Brings objects, camera, input and the bottom screen name into line with the map's visibility.
// Showing requires _worldMap to be set, since its newly unlocked island decides what happens next.
void WorldMapView::OnVisibilityChanged(bool visible) {
    WorldMapCameraOperator* cameraOperator = _cameraOperator.Get();
    if (!visible) {
        if (engine::GameObject* root = _root.Get()) root->SetActive(false);
        if (engine::GameObject* canvas = _overlayCanvas.Get()) canvas->SetActive(false);
        ScreenView::RemoveBottomScreenView(WorldMapScreenName);
        ScreenView::RemoveBottomScreenView(WorldMapVisitingScreenName);
        // Hiding lifts the locks left by FocusNewIsland, so the next showing starts with working
        // input and islands.
        if (cameraOperator != nullptr) cameraOperator->EnableInput();
        SetIslandsInteractable(true);
    } else {
        // Activated first, because the camera operator used below lives under this root.
        if (engine::GameObject* root = _root.Get()) root->SetActive(true);
        if (engine::GameObject* canvas = _overlayCanvas.Get()) canvas->SetActive(true);
        if (_worldMap->NewlyUnlockedIslandId() == IslandId::None) {
            if (cameraOperator != nullptr)
                cameraOperator->ZoomTo(WorldMapCameraOperator::SoftCenterZoom, ShownZoomFrom, ZoomDuration);
            // The flag keeps a map that is hidden and shown again during a reveal from starting a
            // second one. While visiting, no islands are revealed.
            if (!IsVisiting() && !_revealRunning) {
                _revealRunning = true;
                StartCoroutine(ShowNewVisibleIslands());
            }
        } else {
            // A newly unlocked island takes precedence: no opening zoom and no reveal, which would
            // both compete for the camera.
            FocusNewIsland(_worldMap->NewlyUnlockedIslandId());
        }
        ScreenView::SetBottomScreenView(IsVisiting() ? WorldMapVisitingScreenName : WorldMapScreenName);
    }
    // Raised last, so listeners find the scene and the screen name already updated.
    VisibilityChangedEvent.Invoke(visible);
}

// A null island means that none is shown any more, which brings the map back; a loaded one hides
// it.
void WorldMapView::OnIslandChanged(IsometricIsland* island) {
    if (_worldMap != nullptr) _worldMap->ToggleWorldMap(island == nullptr);
}

// Glides and zooms in on the island while it loads, provided the map is visible. Id None is
// ignored.
void WorldMapView::OnIslandLoadingStarted(IslandId islandId) {
    if (islandId == IslandId::None || !IsVisible()) return;
    WorldMapCameraOperator* cameraOperator = _cameraOperator.Get();
    if (cameraOperator == nullptr) return;
    const engine::Vector3 p = GetWorldMapIslandPosition(islandId);
    cameraOperator->ScrollAndZoom({p.x, p.y}, WorldMapCameraOperator::SoftMaxZoom, ZoomDuration);
}

void WorldMapView::OnNewIslandUnlocked(IslandId islandId) { FocusNewIsland(islandId); }

// Turns off all islands but the new one, blocks camera input and scrolls there. The lock is not
// lifted here: hiding the map, ClearTutorialFocus or the end of a reveal does it.
void WorldMapView::FocusNewIsland(IslandId islandId) {
    // While the map is hidden nothing is locked; OnVisibilityChanged calls this again on showing
    // if the map still reports a newly unlocked island.
    if (_worldMap == nullptr || !_worldMap->IsVisible() || !IslandExtensions::IsValid(islandId)) return;
    SetIslandsInteractable(false);
    WorldMapIsland* item = GetWorldMapIsland(islandId);
    // Also stores null when the island was not found, so no earlier island is left behind.
    _newlyUnlockedIsland = item;
    if (item == nullptr) return;
    item->SetInteractable(true);
    if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) {
        cameraOperator->DisableInput();
        const engine::Vector3 p = item->GetTransform().Position();
        cameraOperator->ScrollTo(engine::Vector2{p.x, p.y}, RevealScrollDuration);
    }
    NewIslandUnlockedEvent.Invoke(item);
}

// A tap beside the islands sends the same close event as an island does, so all open island
// overlays go.
void WorldMapView::OnBackgroundClicked() { GameEvents::Invoke(OrlimShouldCloseEvent{_cameraOperator.Get()}); }

// Waits until no island is loading, then reveals the pending islands one after another with input
// locked. The two events at start and end bracket the animation for listeners.
engine::Routine WorldMapView::ShowNewVisibleIslands() {
    while (_islandsManagerView.Get() != nullptr && _islandsManagerView->IsLoading()) co_yield engine::NextFrame();
    ShowNewIslandsAnimationPlayingChangedEvent.Invoke(true);
    SetIslandsInteractable(false);
    if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) cameraOperator->DisableInput();
    for (WorldMapIsland* item : _islands) {
        // Tested on each pass because the routine pauses between islands, and OnDestroy may have
        // cleared the map meanwhile.
        if (_worldMap == nullptr || !_worldMap->CanRevealIsland(item->Island())) continue;
        // The map is told before the picture changes, so its record of shown islands does not
        // depend on the animation finishing.
        _worldMap->IslandShown(item->Island());
        item->SetVisible(true);
        if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) {
            const engine::Vector3 p = item->GetTransform().Position();
            // Also covers an island without clouds: FadeCloudsAround then ends without moving the
            // camera, and this scroll is the only movement.
            cameraOperator->ScrollTo(engine::Vector2{p.x, p.y}, RevealScrollDuration);
        }
        // The routine is yielded rather than started on its own, so the next island waits until
        // these clouds have gone.
        if (WorldMapCloudController* clouds = _cloudController.Get()) co_yield clouds->FadeCloudsAround(*item);
    }
    if (WorldMapCameraOperator* cameraOperator = _cameraOperator.Get()) cameraOperator->EnableInput();
    // Runs after the loop, so the islands just revealed are judged by their new state and become
    // tappable.
    SetIslandsInteractable(true);
    // Reset before the event, so a listener that shows the map again can start a new reveal.
    _revealRunning = false;
    ShowNewIslandsAnimationPlayingChangedEvent.Invoke(false);
}

// Undoes the subscriptions of Initialize and clears the flag, so further calls do nothing. The
// manager view may be gone already, hence the check of its handle.
void WorldMapView::Unsubscribe() {
    if (!_subscribed) return;
    if (IslandsManagerView* view = _islandsManagerView.Get()) {
        view->IslandLoadingStartedEvent -= Callback<void(IslandId)>::Bind(this, &WorldMapView::OnIslandLoadingStarted);
        view->IslandChangedEvent -= Callback<void(IsometricIsland*)>::Bind(this, &WorldMapView::OnIslandChanged);
    }
    if (_worldMap != nullptr) {
        _worldMap->NewIslandUnlockedEvent -= Callback<void(IslandId)>::Bind(this, &WorldMapView::OnNewIslandUnlocked);
        _worldMap->VisibilityChangedEvent -= Callback<void(bool)>::Bind(this, &WorldMapView::OnVisibilityChanged);
    }
    _subscribed = false;
}

void WorldMapView::OnDestroy() {
    // Has to come before _worldMap is cleared, because the map's handlers are removed through that
    // pointer.
    Unsubscribe();
    ScreenView::RemoveBottomScreenView(WorldMapScreenName);
    ScreenView::RemoveBottomScreenView(WorldMapVisitingScreenName);
    // The canvas lies outside this object's tree, so it would outlive the view if it were not
    // destroyed here.
    if (engine::GameObject* canvas = _overlayCanvas.Get()) engine::Object::Destroy(*canvas);
    _worldMap = nullptr;
}

}  // namespace kor
