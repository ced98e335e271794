// Base of the game's buildings on an island: what every building contributes to its island's totals.
// Each change of a building's contribution is reported to the island state, which passes it on to
// the island-wide totals; the island state's recount reads the contributions back.
#pragma once

#include <cstdint>

#include "buildings/UpgradableBuilding.h"
#include "economy/state/IIslandStateContributor.h"

namespace kor {

class KorIslandState;

class KorBuilding : public UpgradableBuilding, public IIslandStateContributor {
public:
    using UpgradableBuilding::Initialize;

    // The collaborators a building reports to (not owned; the island state outlives the island's
    // buildings). Until then changes are only kept.
    void Initialize(KorIslandState* islandState) { _islandState = islandState; }

    // The building's current happiness contribution.
    std::int32_t Happiness() const override { return _happiness; }
    // Stores the value and reports a difference to the island.
    void SetHappiness(std::int32_t value);

    // Whether the building was paid with cash; the statistics and the warehouse count such copies.
    bool WasBuiltWithCash() const { return _wasBuiltWithCash; }
    void SetWasBuiltWithCash(bool wasBuiltWithCash) { _wasBuiltWithCash = wasBuiltWithCash; }

    // What the statistics count of the building.
    const kor::BuildingProperties* StatisticsBuildingProperties() const override { return BuildingProperties(); }
    bool StatisticsBuiltWithCash() const override { return _wasBuiltWithCash; }
    std::int32_t StatisticsLevel() const override { return CurrentLevel(); }

protected:
    KorIslandState* IslandState() const { return _islandState; }

private:
    KorIslandState* _islandState = nullptr;  // not owned
    std::int32_t _happiness = 0;
    bool _wasBuiltWithCash = false;
};

}  // namespace kor
