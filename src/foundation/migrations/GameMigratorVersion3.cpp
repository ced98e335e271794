#include "foundation/migrations/GameMigratorVersion3.h"

#include <algorithm>
#include <optional>

#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

constexpr std::int32_t LastIndex = 99;

std::int32_t ClampIndex(std::int32_t index) { return std::clamp(index, 0, LastIndex); }

Decimal ClampFraction(const Decimal& value) {
    if (value < Decimal::Zero) return Decimal::Zero;
    if (value > Decimal::One) return Decimal::One;
    return value;
}

}  // namespace

Decimal GameMigratorVersion3::LevelFactor(std::int32_t level) {
    // Each operation in its own float: the stored results depend on single-precision rounding.
    const float k = static_cast<float>(level);
    const float scaled = k * 0.175f;
    const float factor = scaled + 0.1f;
    return Decimal::FromFloat(factor);
}

Decimal GameMigratorVersion3::OldRequirement(std::int32_t level, const Decimal& profitPerHour) {
    if (level <= 0) return Decimal::Zero;
    if (level == 1) return Decimal(200);
    const Decimal base(OldBaseXPPerLevel[static_cast<std::size_t>(std::min(level, LastIndex))]);
    if (level <= 12 && !base.IsZero()) return base;
    return base + ((profitPerHour / Decimal(60)) * Decimal(level)) * LevelFactor(level);
}

void GameMigratorVersion3::Migrate(StorageMap& storageRoot) const {
    StorageMap* gameStats = RawStorage::Dictionary(storageRoot, "GameStats");
    if (gameStats == nullptr) return;
    StorageMap* profitPerHour = RawStorage::Dictionary(*gameStats, "GlobalProfitPerHour");
    if (profitPerHour == nullptr) return;
    const Decimal* storedProfit = RawStorage::Decimal(*profitPerHour, "XP");
    if (storedProfit == nullptr) return;
    const std::optional<RawStorage::LevelExperience> stored = RawStorage::Experience(storageRoot);
    if (!stored) return;
    StorageMap* earned = stored->EarnedBalance;

    const std::int32_t level = stored->Level;
    const Decimal profit = *storedProfit;
    const Decimal xp = stored->XP;
    const std::int32_t levelStart = NewXPPerLevel[static_cast<std::size_t>(ClampIndex(level - 1))];
    const std::int32_t levelEnd = NewXPPerLevel[static_cast<std::size_t>(ClampIndex(level))];

    // From level 100 on, both ends are the table's last entry: whatever the fraction, the player
    // lands there. Not summing the old requirements of every level below keeps a corrupt level
    // (up to 2^31) from stalling the load of a save.
    if (level > LastIndex) {
        earned->Set("XP", StorageValue(Decimal(levelStart)));
        return;
    }

    Decimal start = Decimal::Zero;
    for (std::int32_t k = 0; k < level; ++k) start += OldRequirement(k, profit);
    const Decimal end = start + OldRequirement(level, profit);
    const Decimal span = end - start;
    const Decimal fraction = span.IsZero() ? Decimal::One : ClampFraction((xp - start) / span);

    earned->Set("XP", StorageValue(Decimal(levelStart) + Decimal(levelEnd - levelStart) * fraction));
}

}  // namespace kor
