#include "foundation/migrations/GameMigratorVersion12.h"

#include "foundation/migrations/RawStorage.h"

namespace kor {

const Decimal GameMigratorVersion12::ProgressAmount = Decimal::FromBits(9, 0, 0, false, 1);

void GameMigratorVersion12::Migrate(StorageMap& storageRoot) const {
    StorageMap* gameState = RawStorage::Dictionary(storageRoot, "GameState");
    if (gameState == nullptr) return;
    const std::int32_t* storedLevel = RawStorage::Int(*gameState, "Level");
    if (storedLevel == nullptr) return;
    StorageMap* earned = RawStorage::Dictionary(*gameState, "EarnedBalance");
    if (earned == nullptr) return;
    const Decimal* storedXP = RawStorage::Decimal(*earned, "XP");
    if (storedXP == nullptr) return;

    const std::int32_t level = *storedLevel;
    constexpr std::int32_t TopLevel = static_cast<std::int32_t>(NewXpPerLevel.size());
    if (level == TopLevel) {
        earned->Set("XP", StorageValue(Decimal(NewXpPerLevel[TopLevel - 1])));
        return;
    }
    if (level < 1 || level > TopLevel) return;

    const Decimal start(OldXpPerLevel[static_cast<std::size_t>(level - 1)]);
    const Decimal next(OldXpPerLevel[static_cast<std::size_t>(level)]);
    Decimal xp = *storedXP;
    if (xp < start) xp = start + (next - start) * ProgressAmount;
    // Not clamped: experience past the level's end stays past it on the new curve.
    const Decimal fraction = next == start ? Decimal::One : (xp - start) / (next - start);

    const Decimal newStart(NewXpPerLevel[static_cast<std::size_t>(level - 1)]);
    const Decimal newNext(NewXpPerLevel[static_cast<std::size_t>(level)]);
    earned->Set("XP", StorageValue(Decimal::Round(newStart + (newNext - newStart) * fraction)));
}

}  // namespace kor
