// Base of the game's buildings on an island: what every building contributes to its island's totals.
// Each change of a building's contribution is reported to the island state, which passes it on to
// the island-wide totals; the island state's recount reads the contributions back.
#pragma once

#include <cstdint>
#include <string_view>

#include "buildings/HappinessBuilding.h"
#include "economy/state/IIslandStateContributor.h"
#include "foundation/config/MultiplierType.h"
#include "foundation/messaging/Event.h"

namespace kor {

class KorIslandState;

class KorBuilding : public HappinessBuilding, public IIslandStateContributor {
public:
    static constexpr std::string_view WasBuiltWithCashKey = TileRecord::WasBuiltWithCashKey;

    using HappinessBuilding::Initialize;
    using HappinessBuilding::SetHappiness;

    // The island state the building reports to (not owned; it outlives the island's buildings),
    // when it is not the tile context's. Until there is one changes are only kept.
    void Initialize(KorIslandState* islandState) { _islandState = islandState; }
    // The tile's initialisation; the island state comes with the context unless one was given.
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    // The building's current happiness contribution.
    std::int32_t Happiness() const override { return HappinessBuilding::Happiness(); }
    // Stores the value and reports a difference to the island (which moves the global total).
    void SetHappiness(std::int32_t value) override;

    // Whether the building was paid with cash; the statistics and the warehouse count such copies.
    bool WasBuiltWithCash() const { return _wasBuiltWithCash; }
    // Serialises when it changes.
    void SetWasBuiltWithCash(bool wasBuiltWithCash);

    // The counts a building shows as plings when they change: a commercial building's workers, a
    // residential building's citizens.
    enum class CountKind { Worker, Citizen };
    // The pling of a change of `difference` (not 0) workers or citizens over the building: "plus"
    // the amount in green for more, "minus" it in red for fewer; nothing without a pling manager.
    void ShowCountPling(CountKind kind, std::int32_t difference);

    // What the statistics count of the building.
    const kor::BuildingProperties* StatisticsBuildingProperties() const override { return BuildingProperties(); }
    bool StatisticsBuiltWithCash() const override { return _wasBuiltWithCash; }
    std::int32_t StatisticsLevel() const override { return CurrentLevel(); }

    // The tap on a finished building that is not being upgraded opens its building popup (not while
    // the island's build mode places a building, nor over another popup); kinds that collect
    // something on a tap do that instead. In any other state the base's tap (speed-up offers, the
    // opening banner).
    void OnBuildingPressed() override;
    // The long press on a finished, idle, movable building opens the move confirmation (the building
    // is lifted for moving where it stands).
    void OnBuildingLongPressed() override;

    // An activatable building waiting for its activation is drawn grey.
    virtual bool UseGreyShader() const;
    // The greyscale material for the tile, or the normal one.
    void SetGreyShader(bool enabled);

    // "WasBuiltWithCash" beside the happiness building's keys. The island's totals are saved with
    // the island, so the read happiness is not reported again.
    StorageDictionary Serialize() override;
    void Deserialize(StorageDictionary storage) override;

    // The happiness building's steps; the activation takes the grey look off.
    void OnUpgradeCompleted(double completionTime) override;

protected:
    KorIslandState* IslandState() const { return _islandState; }
    // A cost times the server's factor of that type, rounded to a whole amount with halves to even;
    // unchanged without the game's multipliers.
    Currency MultipliedCost(const Currency& cost, MultiplierType type) const;

private:
    KorIslandState* _islandState = nullptr;  // not owned
    bool _wasBuiltWithCash = false;
};

}  // namespace kor
