// The build and move mode of the island that is open: one per island, on its root object. It owns the
// draggable preview while the player places a new building or moves a placed one, chooses the cell
// where a new building is first shown (a ring search around the camera), answers whether a tile fits
// on a group of cells, puts tiles on the grid and announces it (BuildingBuiltEvent, which the island,
// the statistics and the tutorials hear). It also places the tiles the game itself puts on the grid
// (BuildAt) and holds the process-wide switch that hides all tiles.
//
// The build confirmation is the only caller that starts, flips, finishes and cancels a build or move.
//
// Footprint: a tile at (u, v) of size (su, sv) covers u-su+1 .. u by v-sv+1 .. v.
//
// Nothing is lost when a placement fails at the end of the drop animation: a moved building goes back
// to its home cell, and when that is taken too, into the warehouse; a new building is not placed and
// the caller's failure handler (the confirmation) gives its price back or leaves it in the warehouse.
// The finish callback only ever sees a building that is on the grid.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "foundation/messaging/Event.h"
#include "islands/BuilderBase.h"

namespace kor {

class BuildingProperties;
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
    // same test the final placement makes.
    bool CanBuild() const;
    // Ends the build or move where the preview stands; the placement happens when the drop animation
    // ends. Returns the building, or none when no build runs.
    KorBuilding* FinishBuild(AnimationFinished onAnimationFinished, PlacementFailed onPlacementFailed = {});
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
    void DisableInteraction();
    void EnableInteraction();
    void StartPreview(KorBuilding& building, bool isNewBuilding, GridIndex startIndex);
    // The building could not go anywhere on the grid: it goes into the warehouse as a stored building
    // (written there before the building is destroyed), so no building is ever lost.
    void StoreInWarehouse(KorBuilding& building);
    void EndBuild();
    GridIndex CameraHint() const;

    Collaborators _collaborators;
    engine::Handle<PreviewBuilding> _previewTile;
    GridIndex _originalIndex = GridIndex::Invalid();
    bool _isBuilding = false;
    bool _isNewBuilding = false;
    bool _interactionDisabled = false;
    static inline bool _tilesHidden = false;
};

}  // namespace kor
