// Game save step 12 (version 11 to 12): the current level curve (table D) replaced table C. The
// player keeps the fraction of the way through the level; experience stored below the level's start
// (which the old curve's bookkeeping allowed) counts as nine tenths of the way. The result is a
// whole number of experience points. Level 150, the top, ends on the curve's last entry.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/values/Decimal.h"
#include "foundation/migrations/IMigrator.h"
#include "foundation/migrations/MigrationExperienceTables.h"

namespace kor {

class GameMigratorVersion12 final : public IMigrator {
public:
    static constexpr std::span<const std::int32_t, 150> OldXpPerLevel{MigrationExperienceTables::C};
    static constexpr std::span<const std::int32_t, 150> NewXpPerLevel{MigrationExperienceTables::D};
    // How far into the level experience below the level's start is placed: 0.9.
    static const Decimal ProgressAmount;

    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion12"; }
};

}  // namespace kor
