/*
 * Carries the player's earned experience over to another level table by rewriting one decimal,
 * through the pointer that RawStorage::Experience returns.
 */
#include "foundation/migrations/GameMigratorVersion4.h"

#include <algorithm>
#include <optional>

#include "foundation/values/Decimal.h"
#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

// Level 0 reads entries 0 and 0, level 100 reads 99 and 99: both ends meet and the level has no
// width.
std::size_t ClampIndex(std::int32_t index) { return static_cast<std::size_t>(std::clamp(index, 0, 99)); }

}  // namespace

void GameMigratorVersion4::Migrate(StorageMap& storageRoot) const {
    const std::optional<RawStorage::LevelExperience> stored = RawStorage::Experience(storageRoot);
    if (!stored) return;

    const std::int32_t level = stored->Level;
    const Decimal xp = stored->XP;
    const std::int32_t levelStart = NewXPPerLevel[ClampIndex(level - 1)];
    const std::int32_t levelEnd = NewXPPerLevel[ClampIndex(level)];
    if (Decimal(levelStart) <= xp && xp < Decimal(levelEnd)) return;

    const std::int32_t oldStart = OldXPPerLevel[ClampIndex(level - 1)];
    const std::int32_t oldEnd = OldXPPerLevel[ClampIndex(level)];
    // Stays one when the old level has no width, which also avoids dividing by zero. With old
    // bounds 100 to 200 and new bounds 300 to 500, 150 becomes 400.
    Decimal fraction = Decimal::One;
    if (oldEnd != oldStart) {
        fraction = (xp - Decimal(oldStart)) / Decimal(oldEnd - oldStart);
        if (fraction < Decimal::Zero) fraction = Decimal::Zero;
        if (fraction > Decimal::One) fraction = Decimal::One;
    }
    stored->EarnedBalance->Set("XP", StorageValue(Decimal(levelStart) + Decimal(levelEnd - levelStart) * fraction));
}

}  // namespace kor
