/*
 * Runs one build or move at a time: a Begin call puts a building under a draggable preview,
 * queries and placement commands are made from where that preview stands, and FinishBuild or
 * CancelBuild ends the mode. A confirmed placement normally goes through a command first, and
 * FinishBuild then detects its result in the grid and merely plays the drop; without a command,
 * the drop's callback places the building itself. The preview handle, the home cell and the
 * building flag are shared by these steps, and EndBuild resets the latter two. Tiles the game
 * places itself take the shorter path through BuildAt, without a preview.
 */
#include "buildings/Builder.h"

#include <utility>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/KorBuilding.h"
#include "buildings/cranes/CraneManager.h"
#include "city/grid/CityGrid.h"
#include "buildings/preview/PreviewBuilding.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/GridElement.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/IslandInput.h"
#include "islands/overlay/GridColorManager.h"
#include "islands/overlay/GridOverlay.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTileTemplate.h"
#include "islands/tiles/Scenery.h"
#include "presentation/hud/OverlayManager.h"
#include "analytics/Analytics.h"

namespace kor {

namespace {

// Decides no more than whether a displaced occupant is worth a warning; whether it may be
// displaced at all has been settled by the forced fit test before.
bool IsScenery(const GridTile& tile) { return dynamic_cast<const Scenery*>(&tile) != nullptr; }

}  // namespace

// The builder works from calls, events and the preview's callbacks, so it needs no call per frame.
Builder::Builder() { SetReceivesFrameCalls(false); }

Builder::~Builder() = default;

void Builder::Initialize(const Collaborators& collaborators) {
    _collaborators = collaborators;
    // The grid colouring shows the cells of the needed surface while a build runs.
    if (GridColorManager* colours = GetGameObject().GetComponent<GridColorManager>()) {
        // The events hold the colouring by handle, so a handler that runs after the component is
        // gone does nothing instead of using a dead pointer.
        engine::Handle<GridColorManager> handle(colours);
        StartBuildingEvent += [handle](SurfaceType type) {
            if (GridColorManager* c = handle.Get()) c->SetBuildableTileType(type);
        };
        StopBuildingEvent += [handle] {
            if (GridColorManager* c = handle.Get()) c->SetBuildableTileType(SurfaceType::None);
        };
    }
    // The magnifying glass hides the island's tiles; the grid and its colouring follow the switch,
    // and the island opened while it is on starts hidden.
    if (!_followsTilesHidden) {
        // The event is static and outlives this builder, so OnDestroy must remove exactly this
        // binding. The flag keeps a repeated Initialize from subscribing twice.
        TilesHiddenChangedEvent += Callback<void(bool)>::Bind(this, &Builder::OnTilesHiddenChanged);
        _followsTilesHidden = true;
    }
    OnTilesHiddenChanged(_tilesHidden);
}

void Builder::OnTilesHiddenChanged(bool hidden) {
    if (_collaborators.grid != nullptr) _collaborators.grid->SetTilesHidden(hidden);
    if (GridColorManager* colours = GetGameObject().GetComponent<GridColorManager>()) colours->SetTilesHidden(hidden);
}

KorBuilding* Builder::CurrentBuilding() const {
    PreviewBuilding* preview = _previewTile.Get();
    return preview != nullptr ? preview->Building() : nullptr;
}

// The rule itself lives in the city model, so a check on a single cell here and the model's fit
// test can't drift apart.
bool Builder::IsElementTypeCompatible(SurfaceType type, SurfaceType required) {
    return CityGrid::IsElementTypeCompatible(type, required);
}

// Judges one cell by lock and surface alone and ignores what stands on it. A tile without
// properties requires SurfaceType::None.
bool Builder::CanBuildTileOnElement(const GridTile& tile, const GridElement& element, bool ignoreLocked) const {
    if (!ignoreLocked && !element.Unlocked()) return false;
    const SurfaceType required = tile.Properties() != nullptr ? tile.Properties()->SurfaceType() : SurfaceType::None;
    return IsElementTypeCompatible(element.Type(), required);
}

// Reduces the model's reasoned answer to yes or no; callers that need the reason use
// QueryPlacement. Without a grid nothing fits, which also makes placements fail after OnDestroy
// has dropped the grid.
bool Builder::CanBuildTile(const GridTile& tile, GridIndex index, bool mirrored, bool forced, bool ignoreLocked,
                           bool ignoreOccupied) const {
    const IsometricGrid* grid = _collaborators.grid;
    if (grid == nullptr) return false;
    // The tile itself (a building put back where it stands) does not occupy its own cells.
    return grid->Model().Fit(tile.Properties(), tile.Size(), index, mirrored,
                             FitOptions{.forced = forced, .ignoreLocked = ignoreLocked, .ignoreOccupied = ignoreOccupied},
                             tile.Record()) == CommandReason::Allowed;
}

// Walks square rings outward from the hint. False has two meanings, the hint already fits or no
// cell was found, and in both cases the index is the hint, so a caller can't tell them apart from
// the result.
bool Builder::TryFindSpaceOnGrid(const GridTile& clone, GridIndex indexHint, bool ignoreLocked, bool ignoreOccupied,
                                 GridIndex& index) const {
    index = indexHint;
    if (_collaborators.grid == nullptr) return false;
    if (CanBuildTile(clone, indexHint, false, false, ignoreLocked, ignoreOccupied)) return false;
    const GridSize gridSize = _collaborators.grid->Size();
    // No ring beyond width plus height is tried. On a grid of 40 by 30 the reach is 70, so rings 1
    // to 69 are walked and candidates must lie closer than 4900 in squared distance.
    const std::int32_t reach = gridSize.u + gridSize.v;
    float best = static_cast<float>(reach) * static_cast<float>(reach);
    bool found = false;
    // Takes the cell and its offsets from the hint. The cheap distance comparison comes before the
    // fit test, so cells that can't improve the result cost little. On equal distance the cell
    // found first stays, which makes the order of the loops below decide ties.
    auto consider = [&](std::int32_t u, std::int32_t v, std::int32_t a, std::int32_t b) {
        const float distance = static_cast<float>(a * a + b * b);
        if (distance >= best) return;
        const GridIndex candidate(u, v);
        if (!CanBuildTile(clone, candidate, false, false, ignoreLocked, ignoreOccupied)) return;
        index = candidate;
        best = distance;
        found = true;
    };
    // Ring i is the square outline i cells from the hint. This first loop covers its two full
    // rows, corners included: for i = 2 these are v - 2 and v + 2, with u from -2 to +2 around the
    // hint.
    for (std::int32_t i = 1; i < reach; ++i) {
        for (std::int32_t j = -i; j <= i; ++j) {
            consider(indexHint.u + j, indexHint.v - i, i, j);
            consider(indexHint.u + j, indexHint.v + i, i, j);
        }
        // The two side columns leave out the corners, which the rows have tested already. For i =
        // 2, k runs from -1 to 1; together with the 10 cells of the rows this gives the 16 cells
        // of the ring.
        for (std::int32_t k = -(i - 1); k <= i - 1; ++k) {
            consider(indexHint.u - i, indexHint.v + k, i, k);
            consider(indexHint.u + i, indexHint.v + k, i, k);
        }
        // The search ends with the first ring that holds a fit, so the result is the closest cell
        // within that ring. A corner 3 by 3 away (18) is thus taken before ring 4 is looked at,
        // where a straight cell would measure 16.
        if (found) return true;
    }
    index = indexHint;
    return false;
}

// Each pass loosens the test: first free and unlocked cells, then locked ones too, then occupied
// ones too. The start need not be a valid spot, since the player can still drag the preview. When
// the hint itself fits, the passes answer false and the hint is returned at the end.
GridIndex Builder::FindStartIndex(const GridTile& clone, GridIndex hint) const {
    constexpr bool passes[3][2] = {{false, false}, {true, false}, {true, true}};
    for (const auto& pass : passes) {
        GridIndex found;
        if (TryFindSpaceOnGrid(clone, hint, pass[0], pass[1], found)) return found;
    }
    return hint;
}

// Requires a grid, which BeginBuild has checked before it calls this.
GridIndex Builder::CameraHint() const {
    const IsometricGrid& grid = *_collaborators.grid;
    GridIndex hint = GridIndex::Invalid();
    if (IslandCameraOperator* camera = _collaborators.cameraOperator) {
        const engine::Vector2 position = camera->CameraPosition();
        hint = grid.ConvertIslandCoordinateToGridIndex(engine::Vector3{position.x, position.y, 0}, false);
    }
    // With no camera, or a camera position that maps to no cell, the middle of the grid serves: on
    // 40 by 30 that is (20, 15).
    if (hint.IsInvalid()) hint = GridIndex(grid.Size().u / 2, grid.Size().v / 2);
    return hint;
}

// The flag pairs each request with one release, however often either method is called.
// CancelBuild, FinishBuild and OnDestroy can therefore all release without checking whether
// another has done so.
void Builder::DisableInteraction() {
    if (_interactionDisabled) return;
    _interactionDisabled = true;
    if (OverlayManager* overlay = _collaborators.overlayManager) overlay->DisableInteractionRequest(this);
    if (IslandInput* input = _collaborators.islandInput) input->PushDisableIslandInteractionRequest(this);
}

void Builder::EnableInteraction() {
    if (!_interactionDisabled) return;
    _interactionDisabled = false;
    if (OverlayManager* overlay = _collaborators.overlayManager) overlay->EnableInteractionRequest(this);
    if (IslandInput* input = _collaborators.islandInput) input->PopDisableIslandInteractionRequest(this);
}

void Builder::StartPreview(KorBuilding& building, bool isNewBuilding, GridIndex startIndex) {
    engine::GameObject& object =
        engine::GameObject::Create("(PREVIEW) " + building.Name(), _collaborators.grid->GetTransform());
    PreviewBuilding& preview = PreviewBuilding::AddTo(object);
    // The handle and the flag are set before the preview is initialized, because it receives this
    // builder and a call back from there must already find the running build.
    _previewTile = &preview;
    _isBuilding = true;
    preview.Initialize(*_collaborators.grid, _collaborators.tiles, building, isNewBuilding, startIndex, *this);
}

void Builder::BeginBuild(const BuildingProperties& properties, bool moveCameraToTarget, bool isNewBuilding,
                         bool isCashBuilding) {
    // The flag stays set while the drop plays, so a new build is also refused between FinishBuild
    // and the end of the animation.
    if (_isBuilding) {
        engine::Log::Warning("Can't begin building because this Builder is already building.");
        return;
    }
    if (_collaborators.grid == nullptr) return;
    const BuildingsAssetCollection* collection =
        BuildingsAssetCollection::IsAvailable() ? BuildingsAssetCollection::Instance() : nullptr;
    const GridTileTemplate* found = collection != nullptr ? collection->GetAsset(properties.BaseKey()) : nullptr;
    if (found == nullptr) {
        engine::Log::Error("No prefab found for " + properties.BaseKey());
        return;
    }
    GridTile& tile = found->Instantiate(_collaborators.grid->GetTransform());
    auto* building = dynamic_cast<KorBuilding*>(&tile);
    // The copy exists by now and nothing owns it yet, so this exit has to destroy it; the earlier
    // exits had created nothing.
    if (building == nullptr) {
        engine::Log::Error("The prefab of " + properties.BaseKey() + " is no building");
        engine::Object::Destroy(tile.GetGameObject());
        return;
    }
    // Set once nothing can refuse the build any more. The first flag goes out with
    // BuildingBuiltEvent, the second into the placement command.
    _isNewBuilding = isNewBuilding;
    _isCashBuilding = isCashBuilding;
    building->GetGameObject().SetName(properties.BaseKey());
    // The same set-up the grid gives a restored tile (GridTile's, which building kinds extend).
    static_cast<GridTile&>(*building).Initialize(StorageDictionary(), _collaborators.grid, _collaborators.tiles,
                                                 &properties, std::nullopt);
    building->SetWasBuiltWithCash(isCashBuilding);
    if (building->UseGreyShader()) building->SetGreyShader(true);
    // Interaction is disabled only after the last early exit, so a refused build leaves the island
    // usable.
    DisableInteraction();
    // The search needs the size and properties of the tile, which is why it comes after the tile's
    // Initialize.
    const GridIndex start = FindStartIndex(*building, CameraHint());
    // The preview always runs as a new building's here, whatever isNewBuilding says.
    StartPreview(*building, true, start);
    engine::Log::Info("Placing " + properties.BaseKey() + " from " + start.ToString());
    // The camera goes to where the preview really stands, which can be some cells away from the
    // hint the search began with.
    if (moveCameraToTarget && _collaborators.cameraOperator != nullptr && PreviewTile() != nullptr) {
        const engine::Vector3 at = PreviewTile()->GetGameObject().GetTransform().Position();
        _collaborators.cameraOperator->ScrollTo(engine::Vector2{at.x, at.y}, CameraScrollSeconds);
    }
    // Raised last, so listeners find the preview in place. The grid colouring takes the surface
    // from here.
    StartBuildingEvent.Invoke(properties.SurfaceType());
}

void Builder::BeginMove(KorBuilding& building, bool moveCameraToBuilding) {
    if (_isBuilding) {
        engine::Log::Warning("Can't moving building because this Builder is already building.");
        return;
    }
    if (_collaborators.grid == nullptr) return;
    building.TryStopPulseRoutine();
    _isNewBuilding = false;
    DisableInteraction();
    // Kept before the building leaves the grid: a cancelled move and a failed landing both return
    // to this cell.
    _originalIndex = building.Index();
    // Not saved: until it lands the save keeps the building at its home cell.
    _collaborators.grid->RemoveAtIndex(_originalIndex, building.Size(), false);
    StartPreview(building, false, _originalIndex);
    if (moveCameraToBuilding && _collaborators.cameraOperator != nullptr && PreviewTile() != nullptr)
        _collaborators.cameraOperator->ScrollTo(PreviewTile()->GetGameObject(), CameraScrollSeconds);
    const SurfaceType surface =
        building.Properties() != nullptr ? building.Properties()->SurfaceType() : SurfaceType::None;
    StartBuildingEvent.Invoke(surface);
}

void Builder::UpdateMirrored(bool mirrored) {
    if (!_isBuilding) return;
    if (PreviewBuilding* preview = _previewTile.Get()) preview->UpdateMirrored(mirrored);
}

// NotFound means there is nothing to place, and a fit refusal means the spot is wrong. Any other
// refusal still answers true, because it says nothing against the cells.
bool Builder::CanBuild() const {
    const CommandReason reason = QueryPlacement().reason;
    return reason != CommandReason::NotFound && !IsFitRefusal(reason);
}

CommandAnswer Builder::QueryPlacement() const {
    PreviewBuilding* preview = _previewTile.Get();
    KorBuilding* building = preview != nullptr ? preview->Building() : nullptr;
    if (building == nullptr || _collaborators.grid == nullptr) return CommandAnswer::Refuse(CommandReason::NotFound);
    // The preview's status tells a move from a new building, and each is asked through its own
    // command, so the query and the later execution apply the same rules.
    if (preview->Status() == GridTile::GridTileStatus::Moving) {
        const std::optional<MoveBuilding> move = MovePlacement();
        return move ? move->Query() : CommandAnswer::Refuse(CommandReason::NotFound);
    }
    const std::optional<PlaceNewBuilding> placement = NewBuildingPlacement({});
    return placement ? placement->Query() : CommandAnswer::Refuse(CommandReason::NotFound);
}

// Whatever the preview knows overwrites the caller's request, so the command can't be made for
// another cell or building than the one shown. The cell and mirroring are read now: after the
// player drags or flips the preview, a new command must be made.
std::optional<PlaceNewBuilding> Builder::NewBuildingPlacement(PlaceNewBuilding::Request purchase) const {
    PreviewBuilding* preview = _previewTile.Get();
    KorBuilding* building = preview != nullptr ? preview->Building() : nullptr;
    if (building == nullptr || _collaborators.grid == nullptr) return std::nullopt;
    purchase.properties = building->BuildingProperties();
    purchase.anchor = preview->Index();
    purchase.mirrored = preview->Mirrored();
    purchase.cashBuilding = _isCashBuilding;
    // The placed building keeps the identifier of the copy the preview shows.
    purchase.uniqueIdentifier = building->UniqueIdentifier();
    return PlaceNewBuilding(_collaborators.grid->Model(), Services(), std::move(purchase));
}

std::optional<MoveBuilding> Builder::MovePlacement() const {
    PreviewBuilding* preview = _previewTile.Get();
    KorBuilding* building = preview != nullptr ? preview->Building() : nullptr;
    if (building == nullptr || _collaborators.grid == nullptr || preview->Status() != GridTile::GridTileStatus::Moving)
        return std::nullopt;
    // The target is the preview's cell, while the building is named by its identifier, under which
    // the model knows it.
    return MoveBuilding(_collaborators.grid->Model(), Services(),
                        MoveBuilding::Request{building->UniqueIdentifier(), preview->Index(), preview->Mirrored()});
}

CommandAnswer Builder::ExecuteMove() {
    std::optional<MoveBuilding> move = MovePlacement();
    if (!move) return CommandAnswer::Refuse(CommandReason::NotFound);
    // Copied before the command runs, so the report doesn't depend on the state the building or
    // preview is in afterwards.
    const std::string name = CurrentBuilding() != nullptr ? CurrentBuilding()->Name() : std::string();
    const CommandAnswer answer = move->Execute();
    if (answer.Allowed()) Analytics::BuildingMoved(name);
    return answer;
}

std::optional<PlaceFromWarehouse> Builder::WarehousePlacement(WarehouseStock& warehouse,
                                                              PlaceFromWarehouse::Request request) const {
    PreviewBuilding* preview = _previewTile.Get();
    KorBuilding* building = preview != nullptr ? preview->Building() : nullptr;
    // The status check keeps a building that is being moved from being placed a second time out of
    // the warehouse.
    if (building == nullptr || _collaborators.grid == nullptr || preview->Status() != GridTile::GridTileStatus::Preview)
        return std::nullopt;
    request.anchor = preview->Index();
    request.mirrored = preview->Mirrored();
    // The placed building keeps the identifier of the copy the preview shows.
    request.uniqueIdentifier = building->UniqueIdentifier();
    return PlaceFromWarehouse(_collaborators.grid->Model(), warehouse, Services(), std::move(request));
}

// Put together anew for each command from the current collaborators; the builder keeps no copy of
// its own.
CommandServices Builder::Services() const {
    const GridTileContext& tiles = _collaborators.tiles;
    return CommandServices{.gameState = tiles.gameState,
                           .gameStats = tiles.gameStats,
                           .cranes = tiles.craneManager,
                           .timing = tiles.timing,
                           .multipliers = tiles.multipliers,
                           .requestSave = tiles.saveUpload};
}

KorBuilding* Builder::PlacedByCommand() const {
    PreviewBuilding* preview = _previewTile.Get();
    KorBuilding* copy = preview != nullptr ? preview->Building() : nullptr;
    if (copy == nullptr || _collaborators.grid == nullptr || preview->Status() != GridTile::GridTileStatus::Preview)
        return nullptr;
    // Both placement commands are given the copy's identifier, so a tile the grid knows by it is
    // the placed building. The copy itself doesn't count, and with no match the result is null,
    // which sends FinishBuild down the path without a command.
    auto* placed = dynamic_cast<KorBuilding*>(_collaborators.grid->GetGridTileByUniqueIdentifier(copy->UniqueIdentifier()));
    return placed != copy ? placed : nullptr;
}

KorBuilding* Builder::MovedByCommand() const {
    PreviewBuilding* preview = _previewTile.Get();
    KorBuilding* building = preview != nullptr ? preview->Building() : nullptr;
    if (building == nullptr || _collaborators.grid == nullptr || preview->Status() != GridTile::GridTileStatus::Moving)
        return nullptr;
    // BeginMove took the building off the grid, so a record that counts as placed while the
    // preview is still moving shows that the move command has run.
    const TileRecord* record = _collaborators.grid->RecordOf(*building);
    return record != nullptr && record->Placed() ? building : nullptr;
}

KorBuilding* Builder::FinishBuild(AnimationFinished onAnimationFinished, PlacementFailed onPlacementFailed,
                                  BeforeLanding beforeLanding) {
    PreviewBuilding* preview = _previewTile.Get();
    if (!_isBuilding || preview == nullptr) return nullptr;
    // The island can be used again as soon as the drop begins, though the build counts as running
    // until EndBuild.
    EnableInteraction();
    // The drop's callback can come after the island has closed, so it reaches the builder through
    // a handle and stops when the builder is gone.
    engine::Handle<Builder> self(this);
    if (KorBuilding* moved = MovedByCommand()) {
        // On its new cells in the model, the save and the grid already: the drop only shows it.
        (void)moved;
        return preview->FinishBuild([self, onAnimationFinished = std::move(onAnimationFinished)](KorBuilding& building) {
            Builder* builder = self.Get();
            if (builder == nullptr) return;
            builder->EndBuild();
            if (onAnimationFinished) onAnimationFinished(building);
        });
    }
    if (KorBuilding* placed = PlacedByCommand()) {
        // Paid, in the model and in the save already: the drop only shows it landing.
        preview->HandOver(*placed);
        return preview->FinishBuild([self, onAnimationFinished = std::move(onAnimationFinished)](KorBuilding& building) {
            Builder* builder = self.Get();
            if (builder == nullptr) return;
            builder->EndBuild();
            if (onAnimationFinished) onAnimationFinished(building);
        });
    }
    const bool moving = preview->Status() == GridTile::GridTileStatus::Moving;
    // The callback carries its own copies of the mode and home cell, so it doesn't depend on
    // members that EndBuild resets.
    const GridIndex home = _originalIndex;
    return preview->FinishBuild([self, moving, home, onAnimationFinished = std::move(onAnimationFinished),
                                 onPlacementFailed = std::move(onPlacementFailed),
                                 beforeLanding = std::move(beforeLanding)](KorBuilding& building) {
        Builder* builder = self.Get();
        if (builder == nullptr) return;
        // What the landing costs is paid only once the cells are found free, right before it lands.
        bool landed = builder->CanBuildTile(building, building.Index(), building.Mirrored(), false, false, false) &&
                      (!beforeLanding || beforeLanding()) &&
                      builder->BuildAtInternal(building, building.Index(), building.Mirrored(), false, true);
        if (!landed) {
            engine::Log::Warning("[FinishBuild] Can't place preview building back at the given index!");
            if (moving) {
                // Home again, as it was; when home is taken too, into the warehouse.
                landed = builder->BuildAtInternal(building, home, building.Mirrored(), false, true);
                // The result stays false here, so a building that went into the warehouse is not
                // reported to the finish callback.
                if (!landed) builder->StoreInWarehouse(building);
            } else {
                // Fetched before the tile is destroyed, because the building must not be used
                // afterwards and the failure handler still needs its configuration.
                const kor::BuildingProperties* properties = building.BuildingProperties();
                building.DestroyTile();
                if (onPlacementFailed && properties != nullptr) onPlacementFailed(*properties);
            }
        }
        // The build ends before the caller hears of it, so the callback may begin the next build
        // at once. A moved building that returned home counts as landed and is reported as well.
        builder->EndBuild();
        if (landed && onAnimationFinished) onAnimationFinished(building);
    });
}

void Builder::CancelBuild() {
    if (!_isBuilding) return;
    EnableInteraction();
    PreviewBuilding* preview = _previewTile.Get();
    if (preview != nullptr && preview->Status() == GridTile::GridTileStatus::Moving) {
        // The preview must give the building back before it is cancelled itself. The way home uses
        // the ordinary fit test, which can fail when the cell has been taken meanwhile.
        if (KorBuilding* building = preview->CancelMove()) {
            if (!BuildAtInternal(*building, _originalIndex, building->Mirrored(), false, true)) {
                engine::Log::Warning("[CancelBuild] Can't place preview building back at its original index!");
                StoreInWarehouse(*building);
            }
        }
    }
    if (preview != nullptr) preview->CancelBuild();
    _previewTile = nullptr;
    EndBuild();
}

// The shared end of finished and cancelled builds. The state is cleared before the event, so a
// listener that asks IsBuilding gets false. Code that still needs the home cell must run before
// this.
void Builder::EndBuild() {
    _isBuilding = false;
    _originalIndex = GridIndex::Invalid();
    StopBuildingEvent.Invoke();
}

void Builder::StoreInWarehouse(KorBuilding& building) {
    BuildingWarehouseManager* warehouse = _collaborators.tiles.buildingWarehouseManager;
    const kor::BuildingProperties* properties = building.BuildingProperties();
    if (warehouse != nullptr && properties != nullptr) {
        // The level and the cash flag are read from the living building, so this has to precede
        // its destruction.
        warehouse->SaveBuilding(*properties, building.CurrentLevel(), building.WasBuiltWithCash(), false,
                                WarehouseSource::OnePointFive);
    } else {
        engine::Log::Error("A building that fits nowhere is lost: no warehouse");
    }
    // The grid's save still has the building at its home cell: its destruction drops that entry, after
    // the warehouse holds it.
    building.DestroyTile();
}

// Call it only after the forced fit test has passed; that test keeps the footprint within the
// grid.
void Builder::ClearFootprintForForcedPlacement(const GridTile& tile, GridIndex index) {
    IsometricGrid& grid = *_collaborators.grid;
    const GridSize size = tile.Size();
    // The index is the footprint's highest corner, so both loops count down. A tile of size (2, 3)
    // at (5, 7) clears u 5 and 4 with v 7, 6 and 5.
    for (std::int32_t v = index.v; v > index.v - size.v; --v) {
        for (std::int32_t u = index.u; u > index.u - size.u; --u) {
            GridTile* occupant = grid(u, v).Tile();
            if (occupant == nullptr || occupant == &tile) continue;
            if (!IsScenery(*occupant)) {
                engine::Log::Warning("In order to build " + tile.Name() + " at " + index.ToString() + ", we need to remove " +
                                     occupant->Name() + " at (" + std::to_string(u) + "," + std::to_string(v) + ")");
            }
            occupant->DestroyTile();
        }
    }
}

// The fit is tested before anything changes, so a refused tile leaves the grid and its occupants
// untouched. On success the event goes out after the tile is on the grid, so listeners can look it
// up there.
bool Builder::BuildAtInternal(GridTile& tile, GridIndex index, bool mirrored, bool forced, bool serialize) {
    if (_collaborators.grid == nullptr) return false;
    if (!CanBuildTile(tile, index, mirrored, forced, false, false)) return false;
    if (forced) ClearFootprintForForcedPlacement(tile, index);
    // Reports moves that land without a command. ExecuteMove reports the others, and their drop
    // doesn't come through here, so a move isn't counted twice.
    if (tile.Status() == GridTile::GridTileStatus::Moving) Analytics::BuildingMoved(tile.Name());
    // Mirroring is set before the tile is added, so the grid receives it in the orientation that
    // was tested. White removes the tint a preview may have left.
    tile.SetMirrored(mirrored);
    tile.SetColor(engine::Color::White());
    if (!_collaborators.grid->AddTileAt(tile, index, serialize)) return false;
    BuildingBuiltEvent.Invoke(&tile, _isNewBuilding);
    return true;
}

bool Builder::BuildAt(const GridTileTemplate& tileTemplate, const GridTileProperties& properties, GridIndex index,
                      bool mirrored, bool forced, bool serialize) {
    if (_collaborators.grid == nullptr) return false;
    // The fit test reads size and properties from an actual tile, so the copy is made and
    // initialized first and destroyed again when it can't be placed.
    GridTile& tile = tileTemplate.Instantiate(_collaborators.grid->GetTransform());
    tile.GetGameObject().SetName(tileTemplate.Name());
    tile.Initialize(StorageDictionary(), _collaborators.grid, _collaborators.tiles, &properties, std::nullopt);
    if (BuildAtInternal(tile, index, mirrored, forced, serialize)) return true;
    engine::Object::Destroy(tile.GetGameObject());
    return false;
}

void Builder::SetTilesHidden(bool hidden) {
    // Setting the same value again raises no event. The new value is stored first, so a handler
    // that reads TilesHidden sees it.
    if (_tilesHidden == hidden) return;
    _tilesHidden = hidden;
    TilesHiddenChangedEvent.Invoke(hidden);
}

void Builder::OnDestroy() {
    if (_followsTilesHidden)
        TilesHiddenChangedEvent -= Callback<void(bool)>::Bind(this, &Builder::OnTilesHiddenChanged);
    _followsTilesHidden = false;
    // Releases a request that is still held; it must come while the overlay and input
    // collaborators are still set.
    EnableInteraction();
    // A build cut short by the island closing: the unplaced copy never reaches the grid or the save
    // (a moved building's save entry is still at its home cell).
    _collaborators.grid = nullptr;
    _collaborators.cameraOperator = nullptr;
}

}  // namespace kor
