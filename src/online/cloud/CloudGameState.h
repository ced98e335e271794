// The cloud copy's metadata of one pull: which user owns it, which save and which state it is, which
// state this device pushed last, when and at what level it was saved, by which game version, and the
// save itself (inline) or the address it is downloaded from. Set once by its constructor.
#pragma once

#include <optional>
#include <string>

#include "foundation/values/DateTime.h"
#include "online/GSData.h"
#include "online/cloud/GameSparksGameVersion.h"

namespace kor {

class CloudGameState {
public:
    CloudGameState() = default;
    CloudGameState(std::string saveGame, std::string userId, std::string saveGuid, std::string deviceLastPushedSaveStateGuid,
                   std::string saveStateGuid, std::optional<DateTime> utcSaveTime, int playerLevel,
                   std::string displayName, GameSparksGameVersion gameVersion, std::string downloadUrl)
        : SaveGame(std::move(saveGame)),
          UserId(std::move(userId)),
          SaveGuid(std::move(saveGuid)),
          DeviceLastPushedSaveStateGuid(std::move(deviceLastPushedSaveStateGuid)),
          SaveStateGuid(std::move(saveStateGuid)),
          UTCSaveTime(utcSaveTime),
          PlayerLevel(playerLevel),
          DisplayName(std::move(displayName)),
          GameVersion(gameVersion),
          DownloadUrl(std::move(downloadUrl)) {}

    // The pull answer's "CloudStorage" object: missing texts are empty, a missing level is 1, a
    // missing version 0.0.0, a missing "SaveTimeTicks" no save time.
    static CloudGameState FromGSData(const GSData& cloudStorage);

    std::string SaveGame;
    std::string UserId;
    std::string SaveGuid;
    std::string DeviceLastPushedSaveStateGuid;
    std::string SaveStateGuid;
    std::optional<DateTime> UTCSaveTime;
    int PlayerLevel = 1;
    std::string DisplayName;
    GameSparksGameVersion GameVersion;
    std::string DownloadUrl;
};

}  // namespace kor
