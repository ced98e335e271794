// Game save step 10 (version 9 to 10): landmark boosts were retuned per landmark level. Every
// landmark's stored percentage is set from the new table, the boost each building gets is summed
// again over the landmarks that boost it, and buildings whose boost changed have their boosted stats
// (people, jobs, profit, happiness) rescaled from the old percentage to the new one; the island and
// game totals follow the changed people, jobs and happiness.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/migrations/IMigrator.h"

namespace kor {

class GameMigratorVersion10 final : public IMigrator {
public:
    static constexpr int LevelCount = 11;  // landmark levels 0 to 10

    struct LandmarkBoosts {
        std::string_view PrefabName;
        std::array<std::int32_t, LevelCount> PercentageByLevel;
    };

    // Every landmark's boost percentage by level: six curves b, b + 5, ..., b + 25, then b + 35 to
    // b + 55 (a step of 10 between levels 5 and 6).
    static const std::array<LandmarkBoosts, 20> LandmarkTable;

    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion10"; }

    // The table's percentage for a landmark at a level; nullopt for another tile or a level outside 0..10.
    static std::optional<std::int32_t> BoostPercentage(std::string_view prefabName, std::int32_t level);
    // A stat boosted by `oldPercentage` re-boosted by `newPercentage`, in single precision:
    // ceiling((new / 100 + 1) * (value / (old / 100 + 1))). A result that is not a finite 32-bit
    // integer (an old percentage of -100 divides by zero) is std::overflow_error.
    static std::int32_t Reboost(std::int32_t value, std::int32_t oldPercentage, std::int32_t newPercentage);
};

}  // namespace kor
