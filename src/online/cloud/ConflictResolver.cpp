#include "online/cloud/ConflictResolver.h"

namespace kor {

ConflictResolver::ConflictSolution ConflictResolver::Resolve(const LocalGameState& local, const CloudGameState& cloud) {
    if (ResolveVersion(local.GameVersion, cloud.GameVersion) == CloudGameVersionState::Newer) {
        return ConflictSolution::InvalidGameVersion;
    }
    return ResolveMetaData(local, cloud);
}

ConflictResolver::CloudGameVersionState ConflictResolver::ResolveVersion(const GameSparksGameVersion& local,
                                                                         const GameSparksGameVersion& cloud) {
    if (cloud.Major() == local.Major() && cloud.Minor() == local.Minor()) return CloudGameVersionState::Equal;
    if (cloud.Major() > local.Major()) return CloudGameVersionState::Newer;
    if (cloud.Major() != local.Major()) return CloudGameVersionState::Older;
    return cloud.Minor() > local.Minor() ? CloudGameVersionState::Newer : CloudGameVersionState::Older;
}

ConflictResolver::ConflictSolution ConflictResolver::ResolveMetaData(const LocalGameState& local,
                                                                     const CloudGameState& cloud) {
    if (local.SignedUserId.empty()) {
        // A save never signed by any user: nothing in the cloud to lose when there is no cloud game.
        if (cloud.SaveGame.empty() && cloud.DownloadUrl.empty()) return ConflictSolution::PickLocal;
        return ConflictSolution::AskPlayer;
    }
    if (local.SignedUserId != cloud.UserId) return ConflictSolution::SwitchedUser;
    if (!cloud.SaveGame.empty() && !cloud.SaveGuid.empty() &&
        (local.LocalSaveGuid != cloud.SaveGuid || local.LocalSaveStateGuid.empty())) {
        return ConflictSolution::AskPlayer;
    }
    // The newest cloud state is the one this device pushed last: the local game is at least as new.
    if (cloud.DeviceLastPushedSaveStateGuid == cloud.SaveStateGuid) return ConflictSolution::PickLocal;
    // Everything else asks, including a local game unchanged since this device's last push while
    // another device saved later: a cloud game never replaces the local one unasked.
    return ConflictSolution::AskPlayer;
}

std::string_view ConflictResolver::ToString(ConflictSolution solution) {
    switch (solution) {
        case ConflictSolution::None: return "None";
        case ConflictSolution::AskPlayer: return "AskPlayer";
        case ConflictSolution::PickLocal: return "PickLocal";
        case ConflictSolution::PickCloud: return "PickCloud";
        case ConflictSolution::InvalidGameVersion: return "InvalidGameVersion";
        case ConflictSolution::SwitchedUser: return "SwitchedUser";
    }
    return "Unknown";
}

}  // namespace kor
