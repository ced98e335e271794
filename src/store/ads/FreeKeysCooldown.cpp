#include "store/ads/FreeKeysCooldown.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/DateTime.h"

namespace kor {

std::int64_t FreeKeysCooldown::NowSeconds() {
    return (AntiCheatDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / 10'000'000;
}

void FreeKeysCooldown::Reset() {
    // Written to the preferences file with the others when the game pauses or quits.
    engine::Preferences::SetInt(AdTimeKey, static_cast<int>(NowSeconds()));
}

std::int32_t FreeKeysCooldown::RemainingSeconds() {
    const std::int64_t stored = engine::Preferences::GetInt(AdTimeKey, 0);
    if (stored == 0) return 0;
    const std::int64_t left = stored + CooldownSeconds - NowSeconds();
    // A moment in the future (a save from another device's clock) never waits more than one pause.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, CooldownSeconds));
}

std::string FreeKeysCooldown::Text(std::int32_t seconds) {
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds % 60;
    return " " + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace kor
