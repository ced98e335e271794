// A landmark: while it stands finished and has a road, every other non-landmark building whose
// footprint reaches into its boost rectangle (its own footprint grown by BoostTiles cells on every
// side) receives its boost percentage once. The percentage and the range grow with its level; the
// boosted buildings are remembered by their unique identifiers, so a reload neither repeats nor
// loses a boost.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "buildings/KorBuilding.h"
#include "buildings/landmarks/BoostUnderlay.h"
#include "buildings/particles/BuildingParticles.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

class IsometricGrid;

class KorLandmarkBuilding : public KorBuilding {
public:
    static constexpr std::string_view CurrentBoostPercentageKey = "CurrentBoostPercentage";
    static constexpr std::string_view CurrentBoostTilesKey = "CurrentBoostTiles";
    static constexpr std::string_view BoostedBuildingsIDsKey = "BoostedBuildingsIDs";
    // The colour the landmark and its boosted buildings pulse towards, and for how long.
    static constexpr engine::Color BoostPulseColor{0.306f, 0.024f, 0.451f, 0.0f};
    static constexpr float PulseDuration = 2.0f;
    // The landmark's particles play every 20 to 30 seconds while it boosts; the boosted buildings
    // pulse half a second after the landmark itself.
    static constexpr float ParticleMinWaitTime = 20.0f;
    static constexpr float ParticleMaxWaitTime = 30.0f;
    static constexpr float BuildingParticlesDelay = 0.5f;

    using KorBuilding::Initialize;

    // The building's Initialize; in state Normal it follows the grid and, with a road, boosts what
    // lies in range.
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    // The tile's properties as landmark properties; none when the tile has no such configuration.
    const LandmarkBuildingProperties* LandmarkProperties() const {
        return dynamic_cast<const LandmarkBuildingProperties*>(Properties());
    }
    // The list entry of the level: the first for a negative level, the last beyond the list; 0 for
    // an empty list.
    std::int32_t GetBoostPercentageForLevel(std::int32_t level) const;
    std::int32_t GetBoostTilesForLevel(std::int32_t level) const;
    std::int32_t ExtraBoostPercentageNextLevel() const;
    std::int32_t ExtraBoostTilesNextLevel() const;

    // The percentage each boosted building receives now, and the range in cells.
    std::int32_t BoostPercentage() const { return _boostPercentage; }
    std::int32_t BoostTiles() const { return _boostTiles; }
    // The unique identifiers of the buildings boosted now.
    const std::set<std::string>& BoostedBuildingsIDs() const { return _boostedBuildingsIDs; }

    // Whether a footprint (anchor and size) reaches into the boost rectangle.
    bool IsInRange(GridIndex index, GridSize size) const;
    // Boosts one building once (nothing for none, this landmark or another landmark).
    void SetBuildingBoosted(Building* building);
    // Takes this landmark's boost back from one building that has it.
    void SetBuildingNotBoosted(Building* building);
    // Boosts every building in range that is not boosted yet.
    void SetBuildingsInRangeBoosted();
    // Takes the boost back from every boosted building; an identifier no longer on the grid is
    // logged and kept.
    void SetBoostedBuildingsNotBoosted();

    // The road check (the base's), then a working landmark with a road boosts what lies in range,
    // one without takes its boosts back.
    void OnAdjacentRoadsChanged(Road* road) override;

    // The landmark and then every boosted building pulse towards BoostPulseColor.
    void Pulse();

    // The ground marking of the range (not owned; a child of the landmark's object, or none).
    void SetBoostUnderlay(BoostUnderlay* underlay) { _boostUnderlay = underlay; }
    // Template side (not owned: a component below the landmark; may be null).
    void SetLandmarkParticles(BuildingParticles* particles) { _landmarkParticles = particles; }
    BuildingParticles* LandmarkParticles() const { return _landmarkParticles.Get(); }

    // ---- Life-cycle reactions
    // Follows the grid, takes the level's percentage and range, boosts with a road, then happiness.
    void OnConstructionFinished() override;
    // The base steps; then the level's range (newly reached buildings get the old percentage) and
    // percentage (every boosted building moves by the difference).
    void OnUpgradeCompleted(double completionTime) override;
    // Happiness, stops following the grid, takes every boost back.
    void OnDemolishStarted() override;
    // Follows the grid, boosts with a road, then happiness.
    void OnDemolishCancelled() override;

    // The three landmark keys after the base keys.
    StorageDictionary Serialize() override;
    void Deserialize(StorageDictionary storage) override;

protected:
    void OnHiddenChanged(bool hidden) override;
    void OnDestroy() override;
    // The particles are drawn around the landmark's picture wherever it is sorted.
    void UpdateSortingOrder() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnGridTileAdded(GridTile* tile);
    void OnGridTileRemoved(GridTile* tile);
    void UpdateUnderlay();
    // The particles loop while the landmark stands finished, shown and on a road; else they stop.
    void UpdateParticles();
    engine::Routine PulseBoostedBuildings();
    std::int32_t EntryOf(const std::vector<std::int32_t>& list, std::int32_t level) const;

    std::set<std::string> _boostedBuildingsIDs;
    std::int32_t _boostPercentage = 0;
    std::int32_t _boostTiles = 0;
    IsometricGrid* _subscribedGrid = nullptr;  // not owned; the grid outlives its tiles
    engine::Handle<BoostUnderlay> _boostUnderlay;
    engine::Handle<BuildingParticles> _landmarkParticles;
    engine::Coroutine _pulseRoutine;
};

}  // namespace kor
