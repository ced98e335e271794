/*
 * Raises the boost percentage of the buildings around a landmark and takes it back when the
 * landmark loses its road, starts being demolished or leaves the grid. _boostedBuildingsIDs
 * records who was raised, so that each building is raised once and later lowered by the same
 * amount; _boostPercentage must therefore stay equal to what the listed buildings carry. Buildings
 * come in through a range search or the grid's added event, and go out through
 * SetBuildingNotBoosted.
 */
#include "buildings/landmarks/KorLandmarkBuilding.h"

#include <utility>
#include <vector>

#include "buildings/BuildingLevelValues.h"
#include "buildings/landmarks/BoostUnderlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/grid/IsometricGrid.h"

namespace kor {

void KorLandmarkBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid,
                                     const GridTileContext& context, const GridTileProperties* properties,
                                     std::optional<GridIndex> index) {
    KorBuilding::Initialize(std::move(storage), isometricGrid, context, properties, index);
    if (BuildingParticles* particles = _landmarkParticles.Get()) {
        particles->Initialize(*this);
        particles->PlayedEvent += Callback<void()>::Bind(this, &KorLandmarkBuilding::Pulse);
    }
    // In another state the subscription waits for OnConstructionFinished or OnDemolishCancelled.
    // Buildings already in a restored set are passed over by SetBuildingBoosted, so loading does
    // not raise them twice.
    if (State() == BuildingState::Normal) {
        Subscribe();
        if (HasRoad()) SetBuildingsInRangeBoosted();
    }
    UpdateParticles();
    UpdateUnderlay();
}

void KorLandmarkBuilding::UpdateParticles() {
    BuildingParticles* particles = _landmarkParticles.Get();
    if (particles == nullptr) return;
    if (State() == BuildingState::Normal && HasRoad() && !Hidden())
        particles->Play(ParticleMinWaitTime, ParticleMaxWaitTime);
    else
        particles->Stop();
}

std::int32_t KorLandmarkBuilding::EntryOf(const std::vector<std::int32_t>& list, std::int32_t level) const {
    // Levels outside the list are clamped: with {10, 15, 20}, level -1 gives 10, level 1 gives 15
    // and level 5 gives 20. An empty list gives 0.
    if (list.empty()) return 0;
    if (level < 0) return list.front();
    if (static_cast<std::size_t>(level) >= list.size()) return list.back();
    return list[static_cast<std::size_t>(level)];
}

std::int32_t KorLandmarkBuilding::GetBoostPercentageForLevel(std::int32_t level) const {
    const LandmarkBuildingProperties* properties = LandmarkProperties();
    return properties != nullptr ? EntryOf(properties->BoostPercentagePerLevel(), level) : 0;
}

std::int32_t KorLandmarkBuilding::GetBoostTilesForLevel(std::int32_t level) const {
    const LandmarkBuildingProperties* properties = LandmarkProperties();
    return properties != nullptr ? EntryOf(properties->BoostTilesPerLevel(), level) : 0;
}

std::int32_t KorLandmarkBuilding::ExtraBoostPercentageNextLevel() const {
    // At the last entry both lookups clamp to the same value, so the gain is 0. With {10, 15, 20}
    // at level 0 it is 15 - 10 = 5.
    return GetBoostPercentageForLevel(CurrentLevel() + 1) - GetBoostPercentageForLevel(CurrentLevel());
}

std::int32_t KorLandmarkBuilding::ExtraBoostTilesNextLevel() const {
    return GetBoostTilesForLevel(CurrentLevel() + 1) - GetBoostTilesForLevel(CurrentLevel());
}

bool KorLandmarkBuilding::IsInRange(GridIndex index, GridSize size) const {
    const GridIndex anchor = Index();
    const GridSize own = Size();
    const std::int32_t t = _boostTiles;
    // The index is the highest cell of a footprint. With anchor 10, size 2 and reach 3, the
    // landmark covers 9..10 and the range is 6..13. A building of size 2 at index 14 covers 13..14
    // and is in; at 15 it covers 14..15 and is out. Both axes must overlap.
    const std::int32_t firstU = anchor.u - own.u - t + 1, lastU = anchor.u + t;
    const std::int32_t firstV = anchor.v - own.v - t + 1, lastV = anchor.v + t;
    // The other footprint covers index - size + 1 .. index on each axis.
    return index.u >= firstU && index.u - size.u + 1 <= lastU && index.v >= firstV && index.v - size.v + 1 <= lastV;
}

void KorLandmarkBuilding::SetBuildingBoosted(Building* building) {
    if (building == nullptr || building == this || dynamic_cast<KorLandmarkBuilding*>(building) != nullptr) return;
    // insert tells whether the id was new; a building already listed keeps its single boost, so
    // the range search may be repeated freely.
    if (!_boostedBuildingsIDs.insert(building->UniqueIdentifier()).second) return;
    building->AddBoostPercentage(_boostPercentage);
    Serialize();
}

void KorLandmarkBuilding::SetBuildingNotBoosted(Building* building) {
    if (building == nullptr || building == this) return;
    // A building this landmark has not raised is not in the set and must not be lowered.
    if (_boostedBuildingsIDs.erase(building->UniqueIdentifier()) == 0) return;
    building->AddBoostPercentage(-_boostPercentage);
    Serialize();
}

void KorLandmarkBuilding::SetBuildingsInRangeBoosted() {
    IsometricGrid* grid = Grid();
    if (grid == nullptr) return;
    for (Building* building : grid->FindInRange<Building>(*this, _boostTiles)) SetBuildingBoosted(building);
}

void KorLandmarkBuilding::SetBoostedBuildingsNotBoosted() {
    IsometricGrid* grid = Grid();
    // A copy is walked because SetBuildingNotBoosted erases from the member set, which would
    // invalidate the iterator in use.
    const std::set<std::string> boosted = _boostedBuildingsIDs;
    for (const std::string& id : boosted) {
        auto* building = grid != nullptr ? dynamic_cast<Building*>(grid->GetGridTileByUniqueIdentifier(id)) : nullptr;
        if (building == nullptr) {
            engine::Log::Warning("Invalid building id: " + id);
            continue;
        }
        SetBuildingNotBoosted(building);
    }
}

void KorLandmarkBuilding::OnAdjacentRoadsChanged(Road* road) {
    KorBuilding::OnAdjacentRoadsChanged(road);
    // Road changes in other states are not acted on; OnConstructionFinished and
    // OnDemolishCancelled check the road themselves.
    if (State() != BuildingState::Normal) return;
    if (HasRoad()) {
        SetBuildingsInRangeBoosted();
    } else {
        SetBoostedBuildingsNotBoosted();
    }
    UpdateParticles();
}

void KorLandmarkBuilding::Pulse() {
    // The landmark pulses at once, its buildings after BuildingParticlesDelay. A routine still
    // waiting is stopped, so two quick pulses give the buildings one round, timed from the later.
    GridTile::PulseColor(BoostPulseColor, PulseDuration);
    if (_pulseRoutine.IsRunning()) StopCoroutine(_pulseRoutine);
    _pulseRoutine = StartCoroutine(PulseBoostedBuildings());
}

engine::Routine KorLandmarkBuilding::PulseBoostedBuildings() {
    co_yield engine::WaitForSeconds(BuildingParticlesDelay);
    IsometricGrid* grid = Grid();
    for (const std::string& id : _boostedBuildingsIDs) {
        GridTile* tile = grid != nullptr ? grid->GetGridTileByUniqueIdentifier(id) : nullptr;
        if (tile == nullptr) {
            engine::Log::Warning("Invalid building id: " + id);
            continue;
        }
        tile->PulseColor(BoostPulseColor, PulseDuration);
    }
    _pulseRoutine = {};
}

void KorLandmarkBuilding::Subscribe() {
    IsometricGrid* grid = Grid();
    // A repeated call for the same grid adds no second pair of handlers; a different grid is left
    // before the new one is joined.
    if (grid == nullptr || grid == _subscribedGrid) return;
    Unsubscribe();
    grid->GridTileAddedEvent += Callback<void(GridTile*)>::Bind(this, &KorLandmarkBuilding::OnGridTileAdded);
    grid->GridTileRemovedEvent += Callback<void(GridTile*)>::Bind(this, &KorLandmarkBuilding::OnGridTileRemoved);
    _subscribedGrid = grid;
}

void KorLandmarkBuilding::Unsubscribe() {
    // Works on the remembered grid and not on Grid(), so the handlers are taken off the very grid
    // they were added to. A second call does nothing.
    if (_subscribedGrid == nullptr) return;
    _subscribedGrid->GridTileAddedEvent -= Callback<void(GridTile*)>::Bind(this, &KorLandmarkBuilding::OnGridTileAdded);
    _subscribedGrid->GridTileRemovedEvent -=
        Callback<void(GridTile*)>::Bind(this, &KorLandmarkBuilding::OnGridTileRemoved);
    _subscribedGrid = nullptr;
}

void KorLandmarkBuilding::OnGridTileAdded(GridTile* tile) {
    auto* building = dynamic_cast<Building*>(tile);
    // A building added while there is no road is picked up by the range search once a road
    // arrives.
    if (!HasRoad() || building == nullptr || !IsInRange(tile->Index(), tile->Size())) return;
    SetBuildingBoosted(building);
}

void KorLandmarkBuilding::OnGridTileRemoved(GridTile* tile) {
    auto* building = dynamic_cast<Building*>(tile);
    if (!HasRoad() || building == nullptr) return;
    // When the landmark itself leaves, the whole set is released; when another building leaves,
    // only that one is lowered.
    if (building == this) {
        SetBoostedBuildingsNotBoosted();
    } else {
        SetBuildingNotBoosted(building);
    }
}

void KorLandmarkBuilding::UpdateUnderlay() {
    // The range reaches out on both sides, hence the doubling: 3 cells wide with a reach of 4
    // gives 3 + 8 = 11.
    if (BoostUnderlay* underlay = _boostUnderlay.Get()) underlay->SetData(Size().u + 2 * _boostTiles, Size().v);
}

void KorLandmarkBuilding::OnConstructionFinished() {
    Subscribe();
    // Both values must be set before the range search, which hands out _boostPercentage as it
    // stands.
    _boostPercentage = GetBoostPercentageForLevel(CurrentLevel());
    _boostTiles = GetBoostTilesForLevel(CurrentLevel());
    Serialize();
    if (HasRoad()) SetBuildingsInRangeBoosted();
    UpdateUnderlay();
    KorBuilding::OnConstructionFinished();
    UpdateParticles();
}

void KorLandmarkBuilding::OnUpgradeCompleted(double completionTime) {
    KorBuilding::OnUpgradeCompleted(completionTime);
    const std::int32_t level = CurrentLevel();
    const LandmarkBuildingProperties* properties = LandmarkProperties();
    if (level < 0 || properties == nullptr) return;
    // Unlike in EntryOf, a level past the end of either list leaves the present value unchanged.
    if (static_cast<std::size_t>(level) < properties->BoostTilesPerLevel().size()) {
        _boostTiles = properties->BoostTilesPerLevel()[static_cast<std::size_t>(level)];
        UpdateUnderlay();
        // Newly reached buildings get the old percentage here; the step below raises them with the rest.
        if (HasRoad()) SetBuildingsInRangeBoosted();
    }
    if (static_cast<std::size_t>(level) < properties->BoostPercentagePerLevel().size()) {
        const std::int32_t percentage = properties->BoostPercentagePerLevel()[static_cast<std::size_t>(level)];
        IsometricGrid* grid = Grid();
        for (const std::string& id : _boostedBuildingsIDs) {
            auto* building = grid != nullptr ? dynamic_cast<Building*>(grid->GetGridTileByUniqueIdentifier(id)) : nullptr;
            if (building == nullptr) {
                engine::Log::Warning("Invalid building id: " + id);
                continue;
            }
            // Listed buildings already carry the old value, so only the difference is added: going
            // from 10 to 15 adds 5.
            building->AddBoostPercentage(percentage - _boostPercentage);
        }
        // Replaced after the loop, which still needs the old value; from here on this is the
        // amount taken back.
        _boostPercentage = percentage;
    }
    Serialize();
}

void KorLandmarkBuilding::OnDemolishStarted() {
    KorBuilding::OnDemolishStarted();
    // With the grid's events left, a building placed during the demolition is not boosted, and the
    // landmark's own removal no longer reaches OnGridTileRemoved; the boosts are therefore taken
    // back here.
    Unsubscribe();
    if (BuildingParticles* particles = _landmarkParticles.Get()) particles->Stop();
    SetBoostedBuildingsNotBoosted();
}

void KorLandmarkBuilding::OnDemolishCancelled() {
    // Reverses OnDemolishStarted; the range search also finds buildings placed meanwhile, whose
    // added events were not heard.
    Subscribe();
    if (HasRoad()) SetBuildingsInRangeBoosted();
    KorBuilding::OnDemolishCancelled();
    UpdateParticles();
}

void KorLandmarkBuilding::OnHiddenChanged(bool hidden) {
    KorBuilding::OnHiddenChanged(hidden);
    if (BoostUnderlay* underlay = _boostUnderlay.Get()) underlay->GetGameObject().SetActive(hidden);
    UpdateParticles();
}

void KorLandmarkBuilding::UpdateSortingOrder() {
    KorBuilding::UpdateSortingOrder();
    BuildingParticles* particles = _landmarkParticles.Get();
    const GridTileSpriteRenderer* tileRenderer = GetGridTileSpriteRenderer();
    const engine::SpriteRenderer* sprite = tileRenderer != nullptr ? tileRenderer->SpriteRenderer() : nullptr;
    if (particles != nullptr && sprite != nullptr) particles->SetSortingOrder(sprite->SortingOrder());
}

void KorLandmarkBuilding::OnDestroy() {
    // The grid's and the particles' events are bound to this object, so both bindings must go
    // before it does.
    Unsubscribe();
    if (BuildingParticles* particles = _landmarkParticles.Get())
        particles->PlayedEvent -= Callback<void()>::Bind(this, &KorLandmarkBuilding::Pulse);
    KorBuilding::OnDestroy();
}

StorageDictionary KorLandmarkBuilding::Serialize() {
    StorageDictionary storage = KorBuilding::Serialize();
    storage.Set(CurrentBoostPercentageKey, _boostPercentage);
    storage.Set(CurrentBoostTilesKey, _boostTiles);
    storage.Set(BoostedBuildingsIDsKey, _boostedBuildingsIDs);
    return storage;
}

void KorLandmarkBuilding::Deserialize(StorageDictionary tileStorage) {
    KorBuilding::Deserialize(std::move(tileStorage));
    const StorageDictionary& storage = Storage();
    // A stored percentage wins over the level's entry, because it is what the listed buildings
    // were given and what will be subtracted again. Only storage without the key falls back to the
    // level.
    _boostPercentage = storage.Get<std::int32_t>(CurrentBoostPercentageKey, GetBoostPercentageForLevel(CurrentLevel()));
    _boostTiles = storage.Get<std::int32_t>(CurrentBoostTilesKey, GetBoostTilesForLevel(CurrentLevel()));
    _boostedBuildingsIDs.clear();
    if (storage.Contains(BoostedBuildingsIDsKey)) {
        for (std::string& id : storage.GetList<std::string>(BoostedBuildingsIDsKey))
            _boostedBuildingsIDs.insert(std::move(id));
    }
}

}  // namespace kor
