/*
 * Converts the stored experience from the old level curve to the new one by measuring the fraction
 * of the level completed and applying it to the new bounds. Only XP is written; the level stays.
 */
#include "foundation/migrations/GameMigratorVersion12.h"

#include <optional>

#include "foundation/migrations/RawStorage.h"

namespace kor {

const Decimal GameMigratorVersion12::ProgressAmount = Decimal::FromBits(9, 0, 0, false, 1);

void GameMigratorVersion12::Migrate(StorageMap& storageRoot) const {
    const std::optional<RawStorage::LevelExperience> stored = RawStorage::Experience(storageRoot);
    if (!stored) return;
    StorageMap* earned = stored->EarnedBalance;

    const std::int32_t level = stored->Level;
    constexpr std::int32_t TopLevel = static_cast<std::int32_t>(NewXpPerLevel.size());
    // Handled apart because the top level has no following entry to interpolate towards; level 149
    // already reads the last one, index 149.
    if (level == TopLevel) {
        earned->Set("XP", StorageValue(Decimal(NewXpPerLevel[TopLevel - 1])));
        return;
    }
    if (level < 1 || level > TopLevel) return;

    const Decimal start(OldXpPerLevel[static_cast<std::size_t>(level - 1)]);
    const Decimal next(OldXpPerLevel[static_cast<std::size_t>(level)]);
    Decimal xp = stored->XP;
    // With bounds 100 and 200, a stored 50 becomes 190, fraction 0.9. Equal bounds count as a
    // finished level, which avoids dividing by zero.
    if (xp < start) xp = start + (next - start) * ProgressAmount;
    // Not clamped: experience past the level's end stays past it on the new curve.
    const Decimal fraction = next == start ? Decimal::One : (xp - start) / (next - start);

    const Decimal newStart(NewXpPerLevel[static_cast<std::size_t>(level - 1)]);
    const Decimal newNext(NewXpPerLevel[static_cast<std::size_t>(level)]);
    earned->Set("XP", StorageValue(Decimal::Round(newStart + (newNext - newStart) * fraction)));
}

}  // namespace kor
