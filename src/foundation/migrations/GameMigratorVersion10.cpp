/*
 * Works island by island in two passes over the grid. The first refreshes landmark percentages and
 * sums them by building identifier; the second rescales each building whose sum differs from its
 * stored percentage and returns how far its stats moved. Those differences, not recomputed totals,
 * are added to the island's state and gathered for the game's state. The summing pass has to
 * finish before the rescaling starts, because a landmark may come later in the grid than a
 * building it boosts.
 */
#include "foundation/migrations/GameMigratorVersion10.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "foundation/values/Decimal.h"
#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

// Expands a level 0 percentage into all eleven levels. Curve(15) gives 15, 20, 25, 30, 35, 40, 50,
// 55, 60, 65, 70: level 5 is 40 and level 6 jumps to 50.
constexpr std::array<std::int32_t, GameMigratorVersion10::LevelCount> Curve(std::int32_t base) {
    return {base,      base + 5,  base + 10, base + 15, base + 20, base + 25,
            base + 35, base + 40, base + 45, base + 50, base + 55};
}

// Changes in the stats, not the stats themselves, so they can be negative. They are 64-bit so that
// summing many 32-bit differences does not overflow.
struct BoostTotals {
    std::int64_t Happiness = 0;
    std::int64_t Housing = 0;
    std::int64_t Jobs = 0;
};

// The landmark boosts of one island's grid, summed by boosted building; sets each landmark's
// percentage from the table on the way.
std::unordered_map<std::string, std::int32_t> CollectBoosts(StorageMap& grid) {
    // Keyed by the building's identifier, so several landmarks boosting one building add up:
    // percentages of 15 and 50 give 65.
    std::unordered_map<std::string, std::int32_t> boosts;
    for (StorageMap::Entry& entry : grid) {
        StorageMap* tile = RawStorage::Dictionary(entry.Value);
        StorageMap* gridTile = tile != nullptr ? RawStorage::Dictionary(*tile, "GridTile") : nullptr;
        // A tile counts as a landmark by having CurrentBoostTiles, not by its name.
        if (gridTile == nullptr || !gridTile->Contains("CurrentBoostTiles")) continue;

        const std::string* prefab = RawStorage::String(*tile, "PrefabName");
        const std::int32_t* level = RawStorage::Int(*gridTile, "level");
        if (prefab != nullptr && level != nullptr)
            if (std::optional<std::int32_t> percentage = GameMigratorVersion10::BoostPercentage(*prefab, *level))
                gridTile->Set("CurrentBoostPercentage", StorageValue(*percentage));

        // Read back from the record, so a landmark that the table does not know, or whose level is
        // out of range, still contributes the percentage it had stored.
        const std::int32_t* percentage = RawStorage::Int(*gridTile, "CurrentBoostPercentage");
        const StorageList* boosted = RawStorage::List(*gridTile, "BoostedBuildingsIDs");
        if (percentage == nullptr || boosted == nullptr) continue;
        for (const StorageValue& id : *boosted) {
            if (const std::string* name = id.AsString()) {
                // A building seen for the first time starts at 0, the value operator[] gives a new
                // entry.
                std::int32_t& sum = boosts[*name];
                sum = RawStorage::WrappingAdd(sum, *percentage);
            }
        }
    }
    return boosts;
}

// Replaces an integer stat by its re-boosted value and adds the change to `total`.
void ReboostStat(StorageMap& gridTile, std::string_view key, std::int32_t oldPercentage, std::int32_t newPercentage,
                 std::int64_t& total) {
    // Points into the dictionary, so the assignment at the end changes the stored stat in place. A
    // missing stat adds nothing to the total.
    std::int32_t* value = RawStorage::Int(gridTile, key);
    if (value == nullptr) return;
    const std::int32_t boosted = GameMigratorVersion10::Reboost(*value, oldPercentage, newPercentage);
    // Widened before subtracting, since the difference of two 32-bit values may not fit in 32
    // bits.
    total += std::int64_t{boosted} - *value;
    *value = boosted;
}

// Every decimal amount of the profit record rescaled from the old boost to the new one, rounded up;
// entries of other kinds are dropped.
StorageMapPtr ReboostProfit(StorageMap& profit, std::int32_t oldPercentage, std::int32_t newPercentage) {
    // Decimal arithmetic here, unlike the single precision of Reboost. With 25% replaced by 50%,
    // an amount of 10.5 becomes 10.5 / 1.25 * 1.5 = 12.6 and is stored as 13.
    const Decimal hundred(100);
    const Decimal oldFactor = Decimal::One + Decimal(oldPercentage) / hundred;
    const Decimal newFactor = Decimal::One + Decimal(newPercentage) / hundred;
    auto rescaled = std::make_shared<StorageMap>();
    for (StorageMap::Entry& entry : profit) {
        if (const Decimal* amount = entry.Value.TryGet<Decimal>())
            rescaled->Set(entry.Key(), StorageValue(Decimal::Ceiling(*amount / oldFactor * newFactor)));
    }
    return rescaled;
}

// Runs on the finished sums and changes the buildings in place; only the differences in people,
// jobs and happiness are reported back.
BoostTotals ReboostBuildings(StorageMap& grid, const std::unordered_map<std::string, std::int32_t>& boosts) {
    BoostTotals totals;
    for (StorageMap::Entry& entry : grid) {
        StorageMap* tile = RawStorage::Dictionary(entry.Value);
        StorageMap* gridTile = tile != nullptr ? RawStorage::Dictionary(*tile, "GridTile") : nullptr;
        if (gridTile == nullptr) continue;
        const std::int32_t* storedOld = RawStorage::Int(*gridTile, "BoostedPercentage");
        const std::string* id = RawStorage::String(*gridTile, "UniqueIdentifier");
        if (storedOld == nullptr || id == nullptr) continue;
        auto found = boosts.find(*id);
        // Buildings that no landmark lists keep their stats and percentage, and so do those whose
        // sum is unchanged. Skipping equal percentages also avoids rounding a stat up again for no
        // reason.
        if (found == boosts.end() || found->second == *storedOld) continue;
        // Copied out because storedOld points into the dictionary that the calls below modify, and
        // BoostedPercentage itself is replaced at the end.
        const std::int32_t oldPercentage = *storedOld;
        const std::int32_t newPercentage = found->second;

        ReboostStat(*gridTile, "maxPeople", oldPercentage, newPercentage, totals.Housing);
        // Profit is rescaled only for tiles that also have maxEmployees.
        if (gridTile->Contains("maxEmployees")) {
            ReboostStat(*gridTile, "maxEmployees", oldPercentage, newPercentage, totals.Jobs);
            if (StorageMap* profit = RawStorage::Dictionary(*gridTile, "profit"))
                gridTile->Set("profit", StorageValue(ReboostProfit(*profit, oldPercentage, newPercentage)));
        }
        ReboostStat(*gridTile, "happiness", oldPercentage, newPercentage, totals.Happiness);
        // Must agree with the stats just written: it is the divisor that any later re-boost has to
        // use to get back to the unboosted value.
        gridTile->Set("BoostedPercentage", StorageValue(newPercentage));
    }
    return totals;
}

// A missing total counts as 0 and is created. The addition wraps on overflow instead of failing.
void AddTo(StorageMap& state, std::string_view key, std::int64_t difference) {
    state.Set(key, StorageValue(RawStorage::WrappingAdd(RawStorage::IntOrZero(state, key), difference)));
}

}  // namespace

// Names are compared exactly with a tile's stored PrefabName, so the spelling here decides which
// tiles match. The order of the rows has no effect, as no name repeats.
const std::array<GameMigratorVersion10::LandmarkBoosts, 20> GameMigratorVersion10::LandmarkTable{{
    {"famousNetherlands", Curve(15)}, {"famousBritain", Curve(15)},     {"famousSpain", Curve(15)},
    {"famousEgypt", Curve(15)},       {"famousGermany", Curve(20)},     {"famousUSA", Curve(20)},
    {"famousFrance", Curve(20)},      {"famousSweden", Curve(20)},      {"famousBrazil", Curve(25)},
    {"famousChina", Curve(25)},       {"famousIndia", Curve(25)},       {"famousIndonesia", Curve(30)},
    {"famousSouthKorea", Curve(30)},  {"famousTurkey", Curve(30)},      {"famousJapan", Curve(35)},
    {"famousRussia", Curve(35)},      {"famousMexico", Curve(35)},      {"famousItaly", Curve(40)},
    {"famousPhillipines", Curve(40)}, {"famousThailand", Curve(40)},
}};

std::optional<std::int32_t> GameMigratorVersion10::BoostPercentage(std::string_view prefabName, std::int32_t level) {
    // Checked before the lookup because the level is used directly as an array index.
    if (level < 0 || level >= LevelCount) return std::nullopt;
    for (const LandmarkBoosts& landmark : LandmarkTable)
        if (landmark.PrefabName == prefabName) return landmark.PercentageByLevel[static_cast<std::size_t>(level)];
    return std::nullopt;
}

std::int32_t GameMigratorVersion10::Reboost(std::int32_t value, std::int32_t oldPercentage, std::int32_t newPercentage) {
    // One float per operation, in this order: the stored stats depend on single-precision rounding.
    const float oldFactor = static_cast<float>(oldPercentage) / 100.0f + 1.0f;
    const float unboosted = static_cast<float>(value) / oldFactor;
    const float newFactor = static_cast<float>(newPercentage) / 100.0f + 1.0f;
    const float boosted = newFactor * unboosted;
    // Rounds up: 11 at 25% becomes 8.8 unboosted and 13.2 at 50%, stored as 14. The range test
    // below is written as a negated "inside" so that NaN, which fails every comparison, is
    // rejected too; 0 at an old percentage of -100 gives 0 / 0.
    const double rounded = std::ceil(static_cast<double>(boosted));
    // A float-to-integer conversion outside the range is undefined; a stat that cannot be stored is
    // an error of the save, not a garbage value.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw std::overflow_error("A boosted stat of " + std::to_string(value) + " re-boosted from " +
                                  std::to_string(oldPercentage) + "% to " + std::to_string(newPercentage) +
                                  "% is not a 32-bit integer.");
    return static_cast<std::int32_t>(rounded);
}

void GameMigratorVersion10::Migrate(StorageMap& storageRoot) const {
    StorageMap* gameState = RawStorage::Dictionary(storageRoot, "GameState");
    // Without the game's state no island is touched either, which keeps island and game totals in
    // step.
    if (gameState == nullptr) return;
    BoostTotals global;
    for (std::string_view islandKey : RawStorage::IslandKeys) {
        StorageMap* island = RawStorage::Dictionary(storageRoot, islandKey);
        if (island == nullptr) continue;
        StorageMap* grid = RawStorage::Dictionary(*island, "IsometricGrid");
        StorageMap* islandState = RawStorage::Dictionary(*island, "IslandState");
        // Both parts are needed: rescaling the grid without a state to correct would leave the
        // changes unrecorded.
        if (grid == nullptr || islandState == nullptr) continue;

        const BoostTotals changes = ReboostBuildings(*grid, CollectBoosts(*grid));
        AddTo(*islandState, "Happiness", changes.Happiness);
        AddTo(*islandState, "Housing", changes.Housing);
        AddTo(*islandState, "Jobs", changes.Jobs);
        global.Happiness += changes.Happiness;
        global.Housing += changes.Housing;
        global.Jobs += changes.Jobs;
    }
    // Written once after the loop, with the sum over all islands that were processed.
    AddTo(*gameState, "GlobalHappiness", global.Happiness);
    AddTo(*gameState, "GlobalHousing", global.Housing);
    AddTo(*gameState, "GlobalJobs", global.Jobs);
}

}  // namespace kor

