#include "foundation/migrations/GameMigratorVersion4.h"

#include <algorithm>

#include "foundation/Decimal.h"
#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

std::size_t ClampIndex(std::int32_t index) { return static_cast<std::size_t>(std::clamp(index, 0, 99)); }

}  // namespace

void GameMigratorVersion4::Migrate(StorageMap& storageRoot) const {
    StorageMap* gameState = RawStorage::Dictionary(storageRoot, "GameState");
    if (gameState == nullptr) return;
    const std::int32_t* storedLevel = RawStorage::Int(*gameState, "Level");
    if (storedLevel == nullptr) return;
    StorageMap* earned = RawStorage::Dictionary(*gameState, "EarnedBalance");
    if (earned == nullptr) return;
    const Decimal* storedXP = RawStorage::Decimal(*earned, "XP");
    if (storedXP == nullptr) return;

    const std::int32_t level = *storedLevel;
    const Decimal xp = *storedXP;
    const std::int32_t levelStart = NewXPPerLevel[ClampIndex(level - 1)];
    const std::int32_t levelEnd = NewXPPerLevel[ClampIndex(level)];
    if (Decimal(levelStart) <= xp && xp < Decimal(levelEnd)) return;

    const std::int32_t oldStart = OldXPPerLevel[ClampIndex(level - 1)];
    const std::int32_t oldEnd = OldXPPerLevel[ClampIndex(level)];
    Decimal fraction = Decimal::One;
    if (oldEnd != oldStart) {
        fraction = (xp - Decimal(oldStart)) / Decimal(oldEnd - oldStart);
        if (fraction < Decimal::Zero) fraction = Decimal::Zero;
        if (fraction > Decimal::One) fraction = Decimal::One;
    }
    earned->Set("XP", StorageValue(Decimal(levelStart) + Decimal(levelEnd - levelStart) * fraction));
}

}  // namespace kor
