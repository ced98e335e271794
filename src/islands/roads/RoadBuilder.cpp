/*
 * Runs the editing of roads on an island. Clicks reach PlaceRoad, which changes nothing in the
 * grid but collects previews in _roadsToAdd and marked roads in _roadsToRemove, both keyed by
 * cell. ApplyRoads turns the two maps into one ChangeRoads command, and CancelRoads drops them.
 * The grid's added and removed events keep _roads in line with the tiles that stand, and
 * OnRoadsChanged refreshes the pictures around a changed cell. Initialize has to come first, as it
 * supplies the grid and the configuration the rest depends on.
 */
#include "islands/roads/RoadBuilder.h"

#include <array>
#include <utility>

#include "city/commands/ChangeRoads.h"
#include "engine/core/Log.h"

#include "engine/core/GameObject.h"
#include "engine/events/PointerEventData.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/grid/GridNeighbour.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/IslandInput.h"
#include "islands/roads/RoadPrefabsAssetCollection.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/ITileConfiguration.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

namespace {

using TileHandler = Callback<void(GridTile*)>;
using ClickHandler = Callback<void(engine::PointerEventData&)>;
using ShouldCloseHandler = Callback<void(const OrlimShouldCloseEvent&)>;

constexpr std::array<Direction, 4> Sides{Direction::NE, Direction::SE, Direction::SW, Direction::NW};

// The four looks of a road while editing: normal (its colours), preview and marked for removal (its
// pictures in greyscale, tinted), and hidden under a preview (greyscale, fully transparent). Without a
// material collection in the scene a road keeps its colours under the tint.
void SetRoadColor(Road& road, engine::Color color) {
    road.SetMaterial(MaterialAssetCollection::Find(color == RoadBuilder::NormalColor ? MaterialType::SpriteTransparent
                                                                                     : MaterialType::SpriteGreyscaleTint));
    road.SetColor(color);
}

}  // namespace

void RoadBuilder::Initialize(IsometricGrid& isometricGrid, IslandInput* islandInput, OverlayManager* overlayManager,
                             const GridTileContext& context) {
    // Has to run before the handles are replaced, since it detaches from the grid and input they
    // still name. It also keeps a second Initialize from attaching the handlers twice.
    Unsubscribe();
    _isometricGrid = engine::Handle<IsometricGrid>(&isometricGrid);
    _islandInput = engine::Handle<IslandInput>(islandInput);
    _overlayManager = engine::Handle<OverlayManager>(overlayManager);
    _context = context;
    _roads = isometricGrid.FindAll<Road>();
    UpdateAllRoadSprites();
    isometricGrid.GridTileAddedEvent += TileHandler::Bind(this, &RoadBuilder::OnTileAdded);
    isometricGrid.GridTileRemovedEvent += TileHandler::Bind(this, &RoadBuilder::OnTileRemoved);
    if (islandInput != nullptr) islandInput->PointerClickEvent += ClickHandler::Bind(this, &RoadBuilder::OnPointerClick);
    GameEvents::Subscribe<OrlimShouldCloseEvent>(ShouldCloseHandler::Bind(this, &RoadBuilder::OnShouldClose));
    _listensToWorldMap = true;
}

// The grid and the input may be gone already, so both are reached through their handles. Each
// handler is bound afresh, which means removal depends on two bindings of the same object and
// method comparing equal.
void RoadBuilder::Unsubscribe() {
    if (IsometricGrid* grid = _isometricGrid.Get()) {
        grid->GridTileAddedEvent -= TileHandler::Bind(this, &RoadBuilder::OnTileAdded);
        grid->GridTileRemovedEvent -= TileHandler::Bind(this, &RoadBuilder::OnTileRemoved);
    }
    if (IslandInput* input = _islandInput.Get()) input->PointerClickEvent -= ClickHandler::Bind(this, &RoadBuilder::OnPointerClick);
    if (_listensToWorldMap) {
        GameEvents::Unsubscribe<OrlimShouldCloseEvent>(ShouldCloseHandler::Bind(this, &RoadBuilder::OnShouldClose));
        _listensToWorldMap = false;
    }
}

void RoadBuilder::OnShouldClose(const OrlimShouldCloseEvent& /*event*/) {
    // Editing never runs on an island the player is leaving; what was laid waits for confirm or cancel.
    if (_isBuildingRoad) StopBuilding();
}

void RoadBuilder::OnDestroy() {
    Unsubscribe();
    // A builder destroyed in the middle of editing still holds its requests; without this release
    // the overlays and the island input would keep them.
    if (_requestsPushed) {
        if (OverlayManager* overlays = _overlayManager.Get()) overlays->EnableInteractionRequest(this);
        if (IslandInput* input = _islandInput.Get()) input->PopDisableIslandInteractionRequest(this);
        _requestsPushed = false;
    }
    _isometricGrid.Reset();
}

void RoadBuilder::OnPointerClick(engine::PointerEventData& eventData) {
    if (!_isBuildingRoad) return;
    IsometricGrid* grid = _isometricGrid.Get();
    if (grid == nullptr) return;
    PlaceRoad(GridIndex(grid->GetGridPointForWorldPosition(eventData.PointerCurrentRaycast.WorldPosition)));
}

// The requests are pushed once per editing session: choosing another kind while building only
// changes the current type. RoadType::None is a valid choice and turns clicks into removal, which
// is why _isBuildingRoad is kept apart from the type.
void RoadBuilder::BeginRoad(RoadType roadType) {
    if (!_isBuildingRoad && !_requestsPushed) {
        if (OverlayManager* overlays = _overlayManager.Get()) overlays->DisableInteractionRequest(this);
        if (IslandInput* input = _islandInput.Get()) input->PushDisableIslandInteractionRequest(this);
        _requestsPushed = true;
    }
    _currentRoadType = roadType;
    _isBuildingRoad = true;
}

// Previews and marks stay in their maps, so editing can go on later or be confirmed. The flag
// pairs each push with one release, and a second call releases nothing.
void RoadBuilder::StopBuilding() {
    _isBuildingRoad = false;
    _currentRoadType = RoadType::None;
    if (_requestsPushed) {
        if (OverlayManager* overlays = _overlayManager.Get()) overlays->EnableInteractionRequest(this);
        if (IslandInput* input = _islandInput.Get()) input->PopDisableIslandInteractionRequest(this);
        _requestsPushed = false;
    }
}

// Null when the cell has no entry, and also when it has one whose tile no longer exists.
Road* RoadBuilder::PreviewAt(GridIndex index) const {
    auto found = _roadsToAdd.find(index);
    return found != _roadsToAdd.end() ? found->second.Get() : nullptr;
}

Road* RoadBuilder::MarkedAt(GridIndex index) const {
    auto found = _roadsToRemove.find(index);
    return found != _roadsToRemove.end() ? found->second.Get() : nullptr;
}

bool RoadBuilder::HasRoadTemplate(RoadType type) const {
    // The kinds that exist as tiles are the road prefabs; one is laid where the configuration has it.
    if (type == RoadType::None || _context.configuration == nullptr || !RoadPrefabsAssetCollection::IsAvailable() ||
        !RoadPrefabsAssetCollection::Instance()->ContainsAsset(type))
        return false;
    // The kind's name is also its key in the configuration, so a prefab alone is not enough: the
    // name must be listed there among the tiles of type "road".
    const std::string name = ToString(type);
    for (const std::string& key : _context.configuration->BaseKeysWithType("road"))
        if (key == name) return true;
    return false;
}

// Decides what a click on a cell does, looking at the preview first, then the mark, then the
// standing road. Kinds are combined with XOR, so the same kind applied twice cancels out. Path
// laid on a standing Road marks the road and asks for a preview of Road ^ Path; Path laid there
// again gives (Road ^ Path) ^ Path = Road, the standing kind, so the preview and the mark are both
// taken back.
void RoadBuilder::PlaceRoad(GridIndex index) {
    IsometricGrid* grid = _isometricGrid.Get();
    if (grid == nullptr || !grid->IsWithinBounds(index)) return;
    Road* existing = dynamic_cast<Road*>(grid->GetTileAt(index));
    Road* preview = PreviewAt(index);
    Road* marked = MarkedAt(index);
    const RoadType type = _currentRoadType;

    // Removal undoes the latest step first: a preview goes and the road beneath it shows again, a
    // marked road loses its mark, and only an untouched road gets marked. Two clicks on a standing
    // road therefore leave it as it was.
    if (type == RoadType::None) {
        if (preview != nullptr) {
            RemovePreview(index);
            RemoveMark(marked);
            Play(Clip::Demolish, true);
        } else if (marked != nullptr) {
            RemoveMark(marked);
            Play(Clip::PlaceRoad, false);
        } else if (existing != nullptr) {
            MarkForRemoval(existing);
            Play(Clip::Demolish, true);
        }
        return;
    }
    if (preview != nullptr) {
        const RoadType previewType = preview->RoadType();
        if (previewType == type || (existing != nullptr && existing->RoadType() == (previewType ^ type))) {
            RemovePreview(index);
            RemoveMark(marked);
            Play(Clip::Demolish, true);
            return;
        }
        // Asked before the old preview goes, so a combination that has no template leaves the cell
        // as it is.
        if (!HasRoadTemplate(previewType ^ type)) return;
        RemovePreview(index);
        ShowPreview(previewType ^ type, index, existing);
        Play(Clip::PlaceRoad, false);
        return;
    }
    if (marked != nullptr) {
        // A marked road counts as gone: laying its own kind brings it back, while another kind
        // gets a plain preview instead of a crossing, and the mark stays so that the old road is
        // taken up.
        if (marked->RoadType() == type) RemoveMark(marked);
        else ShowPreview(type, index, existing);
        Play(Clip::PlaceRoad, false);
        return;
    }
    if (existing != nullptr) {
        // The mark has to come first, because ShowPreview asks whether the cell is free with the
        // marked roads taken up.
        MarkForRemoval(existing);
        ShowPreview(existing->RoadType() ^ type, index, existing);
        Play(Clip::PlaceRoad, false);
        return;
    }
    ShowPreview(type, index, nullptr);
    Play(Clip::PlaceRoad, false);
}

// Everything that can refuse is asked before the new road is entered in _roadsToAdd, so a false
// answer leaves the maps and the colour of the existing road untouched.
bool RoadBuilder::ShowPreview(RoadType type, GridIndex index, Road* existing) {
    IsometricGrid* grid = _isometricGrid.Get();
    if (grid == nullptr || !HasRoadTemplate(type)) return false;
    const std::string name = ToString(type);
    const GridTileProperties* properties = _context.configuration->GetGridTileProperties(name);
    // Shown where the road may be laid with the roads marked for removal taken up (a crossing stands
    // in place of the road it crosses), as the confirmation will lay it.
    if (properties == nullptr ||
        Changes({}).QueryAddition(ChangeRoads::Addition{.cell = index, .properties = properties, .uniqueIdentifier = {}}) != CommandReason::Allowed)
        return false;
    const GridTileTemplate* recipe =
        BuildingsAssetCollection::IsAvailable() ? BuildingsAssetCollection::Instance()->GetAsset(name) : nullptr;
    if (recipe == nullptr) return false;
    auto* road = dynamic_cast<Road*>(&recipe->Instantiate(grid->GetTransform()));
    if (road == nullptr) return false;
    road->Initialize(StorageDictionary(), grid, _context, properties, std::nullopt);
    // The status sets a preview apart from placed roads: Road::HasNeighbour skips it, and Changes
    // takes only created roads as removals.
    road->SetStatus(GridTile::GridTileStatus::Preview);
    road->SetIndex(index);
    SetRoadColor(*road, PreviewColor);
    // Entered before the refresh, since the neighbours find a preview through this map; the other
    // way round they would draw themselves without it.
    _roadsToAdd[index] = engine::Handle<Road>(road);
    OnRoadsChanged(index, road);
    if (existing != nullptr) SetRoadColor(*existing, HiddenColor);
    return true;
}

void RoadBuilder::RemovePreview(GridIndex index) {
    auto found = _roadsToAdd.find(index);
    if (found == _roadsToAdd.end()) return;
    Road* preview = found->second.Get();
    // Erased before the refresh so that the neighbours see the grid's own tile in this cell again,
    // or none. The pointer is read beforehand because erasing invalidates the iterator.
    _roadsToAdd.erase(found);
    if (preview != nullptr) preview->DestroyTile();
    OnRoadsChanged(index, nullptr);
}

// Only the map and the colour change; the road stays in the grid and its neighbours keep joining
// with it until the marks are applied.
void RoadBuilder::MarkForRemoval(Road* road) {
    if (road == nullptr) return;
    _roadsToRemove[road->Index()] = engine::Handle<Road>(road);
    SetRoadColor(*road, RemoveColor);
}

// Null is accepted, so PlaceRoad can pass on the result of MarkedAt unchecked. The normal colour
// also brings back a road that was hidden under a preview.
void RoadBuilder::RemoveMark(Road* road) {
    if (road == nullptr) return;
    _roadsToRemove.erase(road->Index());
    SetRoadColor(*road, NormalColor);
}

// Gives one entry for each of the four sides, with a null tile where the cell is empty or off the
// grid. The empty entries matter: they make Road::UpdateNeighbours clear a side whose road has
// gone. A preview wins over the tile beneath it, so neighbours join with what will be laid.
RoadBuilder::Neighbours RoadBuilder::FindNeighbours(GridIndex index) const {
    Neighbours neighbours;
    IsometricGrid* grid = _isometricGrid.Get();
    for (Direction side : Sides) {
        const GridIndex cell = GetNeighbour(index, side);
        GridTile* tile = nullptr;
        if (grid != nullptr && grid->IsWithinBounds(cell)) {
            if (Road* preview = PreviewAt(cell)) tile = preview;
            else tile = grid->GetTileAt(cell);
        }
        neighbours.emplace_back(side, tile);
    }
    return neighbours;
}

// A picture depends only on the four sides, so refreshing the cell and its direct neighbours is
// enough. Each neighbour gets its own full set of sides, not just the one that changed. Pass null
// when no road is to be updated in the cell itself, as after a removed preview.
void RoadBuilder::OnRoadsChanged(GridIndex index, Road* road) {
    const Neighbours neighbours = FindNeighbours(index);
    if (road != nullptr) road->UpdateNeighbours(neighbours);
    for (const auto& [side, tile] : neighbours) {
        if (auto* neighbour = dynamic_cast<Road*>(tile)) neighbour->UpdateNeighbours(FindNeighbours(neighbour->Index()));
    }
    // Buildings are told in a second pass, when the roads around the cell already have their new
    // neighbours.
    for (const auto& [side, tile] : neighbours) {
        if (tile != nullptr && tile->IsBuilding()) tile->OnAdjacentRoadsChanged(road);
    }
}

void RoadBuilder::UpdateAllRoadSprites() {
    for (Road* road : _roads) road->UpdateNeighbours(FindNeighbours(road->Index()));
}

void RoadBuilder::OnTileAdded(GridTile* tile) {
    auto* road = dynamic_cast<Road*>(tile);
    if (road == nullptr) return;
    // Listed before the event goes out, so a listener that counts the roads finds the new one
    // included.
    _roads.push_back(road);
    OnRoadsChanged(road->Index(), road);
    RoadBuiltEvent.Invoke(road);
}

void RoadBuilder::OnTileRemoved(GridTile* tile) {
    auto* road = dynamic_cast<Road*>(tile);
    if (road == nullptr) return;
    // Taken off the list before the event, so a listener's count no longer includes it.
    std::erase(_roads, road);
    // A road that leaves the grid by any other way takes its mark along.
    if (MarkedAt(road->Index()) == road) _roadsToRemove.erase(road->Index());
    OnRoadsChanged(road->Index(), road);
    RoadRemovedEvent.Invoke(road);
}

// Builds the command from the current marks and the given additions without running it. With no
// additions it serves as a question: what could be laid once the marked roads are taken up. Marks
// whose road has gone, is not a created one or has no record are left out.
ChangeRoads RoadBuilder::Changes(std::vector<ChangeRoads::Addition> additions) const {
    ChangeRoads::Request request;
    for (const auto& [index, handle] : _roadsToRemove) {
        const Road* road = handle.Get();
        if (road != nullptr && road->Status() == GridTile::GridTileStatus::Created && road->Record() != nullptr)
            request.removals.push_back(road->Index());
    }
    request.additions = std::move(additions);
    CommandServices services{.gameState = _context.gameState,
                             .gameStats = _context.gameStats,
                             .requestSave = _context.saveUpload};
    // Only while the grid is there (every caller checks).
    return ChangeRoads(_isometricGrid.Get()->Model(), std::move(services), std::move(request));
}

void RoadBuilder::ApplyRoads() {
    std::int32_t added = 0, removed = 0;
    std::vector<engine::Handle<Road>> marks;
    // Copied because the map is emptied before the command runs, and the marked roads that remain
    // have to be recoloured afterwards.
    for (const auto& [index, handle] : _roadsToRemove) marks.push_back(handle);
    if (_isometricGrid.Get() != nullptr) {
        // The previews the grid still takes become the roads laid; the others go (another part of the
        // game took their cells meanwhile). The command lays records of their kinds and identifiers,
        // and the grid makes their tiles.
        std::vector<ChangeRoads::Addition> additions;
        const ChangeRoads marked = Changes({});
        for (const auto& [index, handle] : _roadsToAdd) {
            const Road* preview = handle.Get();
            if (preview == nullptr) continue;
            ChangeRoads::Addition addition{.cell = index, .properties = preview->Properties(),
                                           .uniqueIdentifier = preview->UniqueIdentifier()};
            // Each preview is asked about on its own, against the marks alone, so one lost cell
            // drops only that preview and not the whole batch.
            if (marked.QueryAddition(addition) == CommandReason::Allowed) additions.push_back(std::move(addition));
        }
        // Built while the marks are still in their map, because Changes reads the removals from
        // there. The previews and marks are cleared before Execute; otherwise FindNeighbours would
        // return a preview in place of the tile the grid makes for the same cell.
        ChangeRoads changes = Changes(std::move(additions));
        ThrowAwayPreviews();
        _roadsToRemove.clear();
        if (const CommandAnswer answer = changes.Execute(); answer.Allowed()) {
            added = static_cast<std::int32_t>(changes.Laid().size());
            removed = static_cast<std::int32_t>(changes.GetRequest().removals.size());
        } else {
            engine::Log::Warning("The roads laid could not be applied: " + std::string(ToString(answer.reason)));
        }
    }
    // Does its work when there is no grid and the branch above was skipped; after that branch both
    // maps are already empty.
    ThrowAwayPreviews();
    _roadsToRemove.clear();
    // A marked road the batch did not take up shows normally again.
    for (const engine::Handle<Road>& handle : marks)
        if (Road* road = handle.Get(); road != nullptr && road->Status() == GridTile::GridTileStatus::Created)
            SetRoadColor(*road, NormalColor);
    UpdateAllRoadSprites();
    StopBuilding();
    // Sent last, when editing has ended and the pictures are up to date. It also goes out when
    // nothing was applied, with 0 and 0.
    RoadsAppliedEvent.Invoke(added, removed);
}

// Does not refresh the roads around each cell; both callers follow with UpdateAllRoadSprites,
// which does it once for the whole island.
void RoadBuilder::ThrowAwayPreviews() {
    for (const auto& [index, handle] : _roadsToAdd)
        if (Road* preview = handle.Get()) preview->DestroyTile();
    _roadsToAdd.clear();
}

// The grid was not touched while editing, so undoing means recolouring the marked roads,
// destroying the previews and redrawing the roads that had joined with them.
void RoadBuilder::CancelRoads() {
    for (const auto& [index, handle] : _roadsToRemove)
        if (Road* road = handle.Get()) SetRoadColor(*road, NormalColor);
    _roadsToRemove.clear();
    ThrowAwayPreviews();
    UpdateAllRoadSprites();
    StopBuilding();
}

// Counts the roads standing in the grid: marked ones are included until they are taken up,
// previews are not.
std::int32_t RoadBuilder::GetRoadCount(const std::function<bool(const Road&)>& predicate) const {
    std::int32_t count = 0;
    for (const Road* road : _roads)
        if (predicate(*road)) ++count;
    return count;
}

bool RoadBuilder::RoadExists(const std::function<bool(const Road&)>& predicate) const {
    for (const Road* road : _roads)
        if (predicate(*road)) return true;
    return false;
}

// A sound player that has been set replaces the audio manager entirely; with neither of them the
// clip is skipped.
void RoadBuilder::Play(Clip clip, bool playOneAtATime) {
    if (_soundPlayer) {
        _soundPlayer(clip, playOneAtATime);
        return;
    }
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip, playOneAtATime, 1.0f, 0.0f);
}

}  // namespace kor
