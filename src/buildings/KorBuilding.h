// Base of the game's buildings on an island: what every building contributes to its island's totals.
// Each change of a building's contribution is reported to the island state, which passes it on to
// the island-wide totals; the island state's recount reads the contributions back.
#pragma once

#include <cstdint>
#include <string_view>

#include "buildings/HappinessBuilding.h"
#include "foundation/messaging/Event.h"
#include "islands/tiles/GridTileContext.h"
#include "economy/state/IIslandStateContributor.h"

namespace kor {

class KorIslandState;

class KorBuilding : public HappinessBuilding, public IIslandStateContributor {
public:
    static constexpr std::string_view WasBuiltWithCashKey = "WasBuiltWithCash";

    using HappinessBuilding::Initialize;
    using HappinessBuilding::SetHappiness;

    // How every city building asks for the publisher save upload after its state writes: set once
    // by the start-up to the coalesced uploader (none: nothing is uploaded).
    static void SetSaveUploadHook(SaveUploadRequest request) { SaveUploadHook() = std::move(request); }

    // The grid's form (a tile restored from its record): the tile's own state, then the island and
    // the game's collaborators from the context (InitializeFromContext), then, with the game's
    // routine runner, the building's state read back and its routines started on it.
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    // The collaborators a building reports to (not owned; the island state outlives the island's
    // buildings). Until then changes are only kept.
    void Initialize(KorIslandState* islandState) { _islandState = islandState; }

    // The building's current happiness contribution.
    std::int32_t Happiness() const override { return HappinessBuilding::Happiness(); }
    // Stores the value and reports a difference to the island (which moves the global total).
    void SetHappiness(std::int32_t value) override;

    // Whether the building was paid with cash; the statistics and the warehouse count such copies.
    bool WasBuiltWithCash() const { return _wasBuiltWithCash; }
    void SetWasBuiltWithCash(bool wasBuiltWithCash) { _wasBuiltWithCash = wasBuiltWithCash; }

    // The counts a building shows as plings when they change: a commercial building's workers, a
    // residential building's citizens.
    enum class CountKind { Worker, Citizen };
    // Raised for every building whose workers or citizens change by `difference` (never 0) while its
    // object is active in the scene; the heads-up display shows the pling ("plus" or "minus" the
    // amount, green or red) over the building.
    static inline Event<void(KorBuilding& building, CountKind kind, std::int32_t difference)> CountChangedEvent;

    // What the statistics count of the building.
    const kor::BuildingProperties* StatisticsBuildingProperties() const override { return BuildingProperties(); }
    bool StatisticsBuiltWithCash() const override { return _wasBuiltWithCash; }
    std::int32_t StatisticsLevel() const override { return CurrentLevel(); }

    // The happiness steps, then the statistics of the upgrade (a level-10 upgrade, a building at its
    // maximum level above 1, an upgrade unless it was an activation) and the save upload.
    void OnUpgradeCompleted(double completionTime) override;

    // The tap on a working building opens its building popup (kinds that collect something on a tap
    // do that first); in any other state the base's tap.
    void OnBuildingPressed() override;

    // "WasBuiltWithCash" after the base keys.
    StorageDictionary Serialize() override;
    void Deserialize() override;

protected:
    KorIslandState* IslandState() const { return _islandState; }
    // What a kind takes from the context before its state is read back.
    virtual void InitializeFromContext(const GridTileContext& context) { (void)context; }

    static SaveUploadRequest& SaveUploadHook() {
        static SaveUploadRequest hook;
        return hook;
    }

private:
    KorIslandState* _islandState = nullptr;  // not owned
    bool _wasBuiltWithCash = false;
};

}  // namespace kor
