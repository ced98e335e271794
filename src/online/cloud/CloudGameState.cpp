/*
 * Builds a CloudGameState from the pull answer's cloud object, filling in defaults for absent
 * texts, level and version.
 */
#include "online/cloud/CloudGameState.h"

namespace kor {

CloudGameState CloudGameState::FromGSData(const GSData& cloud) {
    auto text = [&cloud](std::string_view key) { return cloud.GetString(key).value_or(std::string()); };
    std::optional<DateTime> saveTime;
    if (std::optional<std::int64_t> ticks = cloud.GetLong("SaveTimeTicks")) {
        // Ticks outside DateTime's range give no save time; a value inside it, both ends included,
        // is taken as UTC.
        if (*ticks >= DateTime::MinTicks && *ticks <= DateTime::MaxTicks) saveTime = DateTime(*ticks, DateTimeKind::Utc);
    }
    return CloudGameState(text("SaveData"), text("UserId"), text("SaveGuid"), text("DeviceLastPushGuid"),
                          text("SaveStateGuid"), saveTime, cloud.GetInt("PlayerLevel").value_or(1), text("DisplayName"),
                          GameSparksGameVersion(cloud.GetGSData("GameVersion")), text("DownloadUrl"));
}

}  // namespace kor
