// Base of the game's buildings on an island: what every building contributes to its island's totals.
// Each change of a building's contribution is reported to the island state, which passes it on to
// the island-wide totals; the island state's recount reads the contributions back.
#pragma once

#include <cstdint>
#include <string_view>

#include "buildings/ActivatableBuilding.h"
#include "economy/state/IIslandStateContributor.h"

namespace kor {

class KorIslandState;

class KorBuilding : public ActivatableBuilding, public IIslandStateContributor {
public:
    static constexpr std::string_view HappinessKey = "happiness";
    static constexpr std::string_view WasBuiltWithCashKey = "WasBuiltWithCash";

    using ActivatableBuilding::Initialize;

    // The island state the building reports to (not owned; it outlives the island's buildings),
    // when it is not the tile context's. Until there is one changes are only kept.
    void Initialize(KorIslandState* islandState) { _islandState = islandState; }
    // The tile's initialisation; the island state comes with the context unless one was given.
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    // The building's current happiness contribution.
    std::int32_t Happiness() const override { return _happiness; }
    // Stores the value and reports a difference to the island.
    void SetHappiness(std::int32_t value);

    // Whether the building was paid with cash; the statistics and the warehouse count such copies.
    bool WasBuiltWithCash() const { return _wasBuiltWithCash; }
    // Serialises when it changes.
    void SetWasBuiltWithCash(bool wasBuiltWithCash);

    // What the statistics count of the building.
    const kor::BuildingProperties* StatisticsBuildingProperties() const override { return BuildingProperties(); }
    bool StatisticsBuiltWithCash() const override { return _wasBuiltWithCash; }
    std::int32_t StatisticsLevel() const override { return CurrentLevel(); }

    // "happiness" and "WasBuiltWithCash" beside the upgradable building's keys. The island's totals
    // are saved with the island, so the read happiness is not reported again.
    StorageDictionary Serialize() override;
    void Deserialize(StorageDictionary storage) override;

protected:
    KorIslandState* IslandState() const { return _islandState; }
    // The upgrade's start is saved and uploaded at once: it was paid for.
    void OnUpgradeStarted() override;

private:
    KorIslandState* _islandState = nullptr;  // not owned
    std::int32_t _happiness = 0;
    bool _wasBuiltWithCash = false;
};

}  // namespace kor
