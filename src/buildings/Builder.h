// The build and move mode of the island that is open: one per island, on its root object. It owns the
// draggable preview while the player places a new building or moves a placed one, chooses the cell
// where a new building is first shown (a ring search around the camera), answers whether a tile fits
// on a group of cells, puts tiles on the grid and announces it (BuildingBuiltEvent, which the island,
// the statistics and the tutorials hear). It also places the tiles the game itself puts on the grid
// (BuildAt) and holds the process-wide switch that hides all tiles.
//
// The build confirmation is the only caller that starts, flips, finishes and cancels a build or move.
//
// Footprint: a tile at (u, v) of size (su, sv) covers u-su+1 .. u by v-sv+1 .. v. The fit test is
// the island's city model's (CityGrid::Fit), which answers with a reason.
//
// Every placement the player confirms is a command on the island's city model, made by this builder
// for where the preview stands and as it is mirrored: a new building bought in the shop
// (PlaceNewBuilding, NewBuildingPlacement), a building taken from the warehouse (PlaceFromWarehouse,
// WarehousePlacement) and a move (MoveBuilding, MovePlacement). When the confirmation executes one,
// the building is paid, in the model and in the save at once, and the grid shows it (a moved one on
// its new cells); FinishBuild then only plays the drop onto it, and nothing that happens during the
// drop can undo the placement. The preview's colour follows the command's query at every step.
//
// A placement FinishBuild is asked for without a command (none of the confirmation's paths does so)
// still lands when the drop ends. Nothing is lost when it fails then: a moved building goes back to
// its home cell, and when that is taken too, into the warehouse; a new one is not placed and the
// caller's failure handler hears of it. The finish callback only ever sees a building on the grid.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "city/commands/CommandAnswer.h"
#include "city/commands/CommandServices.h"
#include "city/commands/MoveBuilding.h"
#include "city/commands/PlaceFromWarehouse.h"
#include "city/commands/PlaceNewBuilding.h"
#include "foundation/messaging/Event.h"
#include "islands/BuilderBase.h"

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class GridElement;
class GridTileProperties;
class GridTileTemplate;
class KorBuilding;
class PreviewBuilding;

class Builder : public BuilderBase {
public:
    // Run when the dropped building has landed on the grid (never with a building that is not on it).
    using AnimationFinished = std::function<void(KorBuilding& building)>;
    // Run instead when a new building could not be placed where it was dropped; the building is gone.
    using PlacementFailed = std::function<void(const BuildingProperties& properties)>;
    // Run right before a building that the drop brings lands, once its cells were found free: what
    // the landing costs is paid here (false: it cannot be paid, and the building does not land).
    using BeforeLanding = std::function<bool()>;
    // How long the camera glides to a building whose build or move starts out of view.
    static constexpr float CameraScrollSeconds = 0.6f;

    Builder();
    ~Builder() override;

    void Initialize(const Collaborators& collaborators) override;

    // True from Begin... until the drop animation has ended or the build was cancelled.
    bool IsBuilding() const { return _isBuilding; }
    PreviewBuilding* PreviewTile() const { return _previewTile.Get(); }
    KorBuilding* CurrentBuilding() const;
    // The home cell of the building being moved; invalid outside a move.
    GridIndex OriginalIndex() const { return _originalIndex; }

    // Starts placing a new copy of a building from its template (BuildingsAssetCollection); refused
    // with a warning while building or when the template is missing or no building.
    void BeginBuild(const BuildingProperties& properties, bool moveCameraToTarget, bool isNewBuilding,
                    bool isCashBuilding);
    // Lifts a placed building off the grid (its save entry stays until it lands) and starts moving it.
    void BeginMove(KorBuilding& building, bool moveCameraToBuilding);
    // While building: the preview flips to `mirrored`.
    void UpdateMirrored(bool mirrored);
    // Whether the preview's building fits where the preview stands, as the preview is mirrored: the
    // placement's query refuses it for no reason of the spot (the same test the placement makes).
    bool CanBuild() const;
    // The query of the placement where the preview stands: for a new building the placement command's
    // (nothing to pay: the price is the confirmation's), for a moved one the model's fit test; a
    // refusal NotFound while no build runs.
    CommandAnswer QueryPlacement() const;
    // The placement command of the new building shown by the preview, where it stands and as it is
    // mirrored, with the price, the crane hire and the payment of `purchase` (its other fields are
    // the preview's: the building's configuration, cell, mirroring, cash flag and identifier). Only
    // while a new building is being placed.
    std::optional<PlaceNewBuilding> NewBuildingPlacement(PlaceNewBuilding::Request purchase) const;
    // The move command of the building being moved, to where the preview stands as it is mirrored.
    // Only while a move runs.
    std::optional<MoveBuilding> MovePlacement() const;
    // Executes the move where the preview stands: the building is in the model and the save at its
    // new place at once (FinishBuild then plays the drop onto it). The answer of the move.
    CommandAnswer ExecuteMove();
    // The command that places the new building shown by the preview from the warehouse entry
    // `request` names (its index and list, and the crane hire), where the preview stands and as it
    // is mirrored, with the copy's identifier. Only while a new building is being placed.
    std::optional<PlaceFromWarehouse> WarehousePlacement(WarehouseStock& warehouse, PlaceFromWarehouse::Request request) const;
    // What the island's commands are given: the game's state, statistics, cranes, clocks and save.
    CommandServices Services() const;
    // The game's warehouse the island's buildings go to and come from (not owned; none in a bare scene).
    BuildingWarehouseManager* Warehouse() const { return _collaborators.tiles.buildingWarehouseManager; }
    // Ends the build or move where the preview stands and plays the drop; returns the building, or
    // none when no build runs. A new building the placement command has placed is on the island
    // already: the drop shows it landing. Any other building is placed when the drop ends (after
    // `beforeLanding`, when given).
    KorBuilding* FinishBuild(AnimationFinished onAnimationFinished, PlacementFailed onPlacementFailed = {},
                             BeforeLanding beforeLanding = {});
    // Abandons the build or move: a moved building goes back home, a new copy never reaches the grid.
    void CancelBuild();

    // Makes a tile from a template and places it (the game's own placements: scenery, chests, the
    // airship platform). False, the copy destroyed, when it does not fit.
    bool BuildAt(const GridTileTemplate& tileTemplate, const GridTileProperties& properties, GridIndex index,
                 bool mirrored, bool forced, bool serialize) override;

    // The fit test; it changes nothing. Forced: only bounds and mirroring count, and every occupant
    // must be removable (no player's building, and a scenery tile never displaces anything). Otherwise
    // every footprint cell must be free (unless ignoreOccupied), unlocked (unless ignoreLocked) and of
    // the tile's surface.
    bool CanBuildTile(const GridTile& tile, GridIndex index, bool mirrored, bool forced, bool ignoreLocked,
                      bool ignoreOccupied) const;
    // `type` equals `required`, or `required` is AnyTypeOfLand and `type` is land.
    static bool IsElementTypeCompatible(SurfaceType type, SurfaceType required);
    bool CanBuildTileOnElement(const GridTile& tile, const GridElement& element, bool ignoreLocked) const;
    // The nearest cell to the hint where the tile fits, ring by ring; false (index = hint) when the
    // hint itself fits or no cell closer than (U + V)^2 does.
    bool TryFindSpaceOnGrid(const GridTile& clone, GridIndex indexHint, bool ignoreLocked, bool ignoreOccupied,
                            GridIndex& index) const;
    // Where a new building is first shown, from the hint: the first of three ever looser searches.
    GridIndex FindStartIndex(const GridTile& clone, GridIndex hint) const;

    // The switch that hides every tile (the magnifying-glass button); a change raises the event.
    static bool TilesHidden() { return _tilesHidden; }
    static void SetTilesHidden(bool hidden);
    static inline Event<void(bool hidden)> TilesHiddenChangedEvent;

    // A build or move started, with the surface the building needs.
    Event<void(SurfaceType surfaceType)> StartBuildingEvent;
    // It is over (landed, or cancelled).
    Event<void()> StopBuildingEvent;

protected:
    void OnDestroy() override;

private:
    bool BuildAtInternal(GridTile& tile, GridIndex index, bool mirrored, bool forced, bool serialize);
    // Removes what a forced placement displaces (never a building: the fit test refused those).
    void ClearFootprintForForcedPlacement(const GridTile& tile, GridIndex index);
    // Passes the switch that hides the tiles on to the island's grid and its colouring.
    void OnTilesHiddenChanged(bool hidden);
    void DisableInteraction();
    void EnableInteraction();
    void StartPreview(KorBuilding& building, bool isNewBuilding, GridIndex startIndex);
    // The building could not go anywhere on the grid: it goes into the warehouse as a stored building
    // (written there before the building is destroyed), so no building is ever lost.
    void StoreInWarehouse(KorBuilding& building);
    void EndBuild();
    GridIndex CameraHint() const;
    // The new building the placement command put on the grid for the running build (the preview's
    // copy has the same identifier), or none.
    KorBuilding* PlacedByCommand() const;
    // The building of the running move when the move command has put it down already, or none.
    KorBuilding* MovedByCommand() const;

    Collaborators _collaborators;
    engine::Handle<PreviewBuilding> _previewTile;
    GridIndex _originalIndex = GridIndex::Invalid();
    bool _isBuilding = false;
    bool _isNewBuilding = false;
    bool _isCashBuilding = false;
    bool _interactionDisabled = false;
    bool _followsTilesHidden = false;
    static inline bool _tilesHidden = false;
};

}  // namespace kor
