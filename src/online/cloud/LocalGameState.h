// The local save's identity, built from the save's stored cloud keys, as the conflict decision
// compares it with the cloud copy's metadata.
#pragma once

#include <string>

#include "online/cloud/GameSparksGameVersion.h"

namespace kor {

class LocalGameState {
public:
    LocalGameState(GameSparksGameVersion gameVersion, std::string signedUserId, std::string localSaveGuid,
                   std::string localSaveStateGuid)
        : GameVersion(gameVersion),
          SignedUserId(std::move(signedUserId)),
          LocalSaveGuid(std::move(localSaveGuid)),
          LocalSaveStateGuid(std::move(localSaveStateGuid)) {}

    GameSparksGameVersion GameVersion;
    std::string SignedUserId;
    std::string LocalSaveGuid;
    std::string LocalSaveStateGuid;
};

}  // namespace kor
