// Game save step 3 (version 2 to 3): the oldest saves measured experience on a formula that grew
// with the player's experience income; the first level table replaced it. The player keeps the
// same fraction of the way through the current level, now on table B.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/values/Decimal.h"
#include "foundation/migrations/IMigrator.h"
#include "foundation/migrations/MigrationExperienceTables.h"

namespace kor {

class GameMigratorVersion3 final : public IMigrator {
public:
    // Table A: base experience of the old formula by level; table B: where each level begins.
    static constexpr std::span<const std::int64_t, 100> OldBaseXPPerLevel{MigrationExperienceTables::A};
    static constexpr std::span<const std::int32_t, 100> NewXPPerLevel{MigrationExperienceTables::B};

    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion3"; }

    // The old formula's growth factor of a level, k * 0.175 + 0.1 computed in single precision and
    // kept to 7 significant digits (level 46 gives 8.150001, not 8.15).
    static Decimal LevelFactor(std::int32_t level);
    // The experience the old formula asked for going from `level` to the next one, for a player
    // earning `profitPerHour` experience an hour.
    static Decimal OldRequirement(std::int32_t level, const Decimal& profitPerHour);
};

}  // namespace kor
