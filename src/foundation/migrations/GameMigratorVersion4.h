// Game save step 4 (version 3 to 4): the second level table (C) replaced the first (B). Experience
// that already lies inside the player's level on the new table stays; otherwise the player keeps the
// fraction of the way through the level that the old table gave.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/migrations/IMigrator.h"
#include "foundation/migrations/MigrationExperienceTables.h"

namespace kor {

class GameMigratorVersion4 final : public IMigrator {
public:
    static constexpr std::span<const std::int32_t, 100> OldXPPerLevel{MigrationExperienceTables::B};
    // The first 100 levels of table C: the levels that existed when this step was written.
    static constexpr std::span<const std::int32_t, 100> NewXPPerLevel{MigrationExperienceTables::C.data(), 100};

    void Migrate(StorageMap& storageRoot) const override;
    std::string_view Name() const override { return "GameMigratorVersion4"; }
};

}  // namespace kor
