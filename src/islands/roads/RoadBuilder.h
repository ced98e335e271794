// The island's road editing mode and the keeper of every road's neighbours. While editing runs, each
// tap on a cell changes a preview: a new road shows tinted as a preview, an existing road is tinted as
// marked for removal, and a road of another kind laid on an existing one previews the crossing of the
// two. A preview is shown only where the road command (ChangeRoads) would lay it with the marked roads
// taken up. Nothing changes on the grid until ApplyRoads, which executes the command once for the
// whole batch (the grid then makes the roads' tiles from their records); CancelRoads throws every
// preview away. Whenever a road joins or leaves the grid (from here or from anywhere else) the builder
// brings the pictures of the road and its neighbours up to date, tells neighbouring buildings, and
// raises its road events. When the world map asks every island overlay to close (the player is
// leaving the island), editing ends as any close of the road bar does: previews and marks stay for
// the next confirm or cancel.
//
// One per loaded island, a component of the island's root. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "city/commands/ChangeRoads.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/messaging/Event.h"
#include "islands/Direction.h"
#include "islands/roads/Road.h"
#include "islands/tiles/GridTileContext.h"
#include "presentation/audio/Clip.h"

namespace engine {
class PointerEventData;
}

namespace kor {

class GridTileProperties;
class IslandInput;
class IsometricGrid;
class OverlayManager;
struct OrlimShouldCloseEvent;

class RoadBuilder : public engine::Component {
public:
    using RoadBuiltEventHandler = Callback<void(Road* road)>;
    using RoadRemovedEventHandler = Callback<void(Road* road)>;
    using RoadsAppliedEventHandler = Callback<void(std::int32_t added, std::int32_t removed)>;
    // Plays an effect (clip, one at a time); the audio manager by default.
    using SoundPlayer = std::function<void(Clip clip, bool playOneAtATime)>;

    static constexpr engine::Color PreviewColor{128 / 255.0f, 196 / 255.0f, 1.0f, 1.0f};
    static constexpr engine::Color RemoveColor{1.0f, 128 / 255.0f, 128 / 255.0f, 1.0f};
    static constexpr engine::Color NormalColor{1, 1, 1, 1};
    static constexpr engine::Color HiddenColor{0, 0, 0, 0};

    RoadBuilder() { SetReceivesFrameCalls(false); }

    // Keeps the collaborators (not owned; input and overlays may be null), lists every road on the
    // grid, brings their pictures up to date and follows the grid's tile events and the island's
    // taps. Once per island, visited or not.
    void Initialize(IsometricGrid& isometricGrid, IslandInput* islandInput, OverlayManager* overlayManager,
                    const GridTileContext& context);

    // Starts or continues editing with the kind (None: demolition). Previews and marks stay.
    void BeginRoad(RoadType roadType);
    // The effect of one tap on a cell.
    void PlaceRoad(GridIndex index);
    // Makes every preview and mark real through the road command (the grid then shows its roads) and
    // ends editing; a preview whose cell the grid no longer takes is thrown away.
    void ApplyRoads();
    // Throws every preview and mark away and ends editing.
    void CancelRoads();
    // Ends editing without touching previews or marks.
    void StopBuilding();

    bool IsBuildingRoad() const { return _isBuildingRoad; }
    RoadType CurrentRoadType() const { return _currentRoadType; }
    bool HasChanges() const { return !_roadsToAdd.empty() || !_roadsToRemove.empty(); }

    // How many roads on the grid satisfy the predicate; whether at least one does.
    std::int32_t GetRoadCount(const std::function<bool(const Road&)>& predicate) const;
    bool RoadExists(const std::function<bool(const Road&)>& predicate) const;
    // Every road on the grid, in the order the builder learned of it.
    const std::vector<Road*>& Roads() const { return _roads; }
    // The preview on a cell, or none; the road marked for removal on a cell, or none.
    Road* PreviewAt(GridIndex index) const;
    Road* MarkedAt(GridIndex index) const;

    // Whether the kind exists as a tile (the road prefabs) and the configuration has it.
    bool HasRoadTemplate(RoadType type) const;

    void SetSoundPlayer(SoundPlayer player) { _soundPlayer = std::move(player); }

    Event<void(Road* road)> RoadBuiltEvent;
    Event<void(Road* road)> RoadRemovedEvent;
    // The counts are the roads actually built and removed.
    Event<void(std::int32_t added, std::int32_t removed)> RoadsAppliedEvent;

protected:
    void OnDestroy() override;

private:
    using Neighbours = std::vector<std::pair<Direction, GridTile*>>;

    void OnPointerClick(engine::PointerEventData& eventData);
    void OnTileAdded(GridTile* tile);
    void OnTileRemoved(GridTile* tile);
    void OnShouldClose(const OrlimShouldCloseEvent& event);

    bool ShowPreview(RoadType type, GridIndex index, Road* existing);
    void RemovePreview(GridIndex index);
    // Destroys every preview tile, without telling their neighbours (the caller redraws every road).
    void ThrowAwayPreviews();
    void MarkForRemoval(Road* road);
    void RemoveMark(Road* road);
    // The batch of the marks (the roads of the grid marked for removal) and these roads laid.
    ChangeRoads Changes(std::vector<ChangeRoads::Addition> additions) const;
    Neighbours FindNeighbours(GridIndex index) const;
    void OnRoadsChanged(GridIndex index, Road* road);
    void UpdateAllRoadSprites();
    void Play(Clip clip, bool playOneAtATime);
    void Unsubscribe();

    engine::Handle<IsometricGrid> _isometricGrid;
    engine::Handle<IslandInput> _islandInput;
    engine::Handle<OverlayManager> _overlayManager;
    GridTileContext _context;
    std::unordered_map<GridIndex, engine::Handle<Road>> _roadsToRemove;
    std::unordered_map<GridIndex, engine::Handle<Road>> _roadsToAdd;  // the builder's own preview tiles
    std::vector<Road*> _roads;
    RoadType _currentRoadType = RoadType::None;
    bool _isBuildingRoad = false;
    bool _requestsPushed = false;
    bool _listensToWorldMap = false;
    SoundPlayer _soundPlayer;
};

}  // namespace kor
