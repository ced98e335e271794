// What the kill tests share: the seed of a run (printed, replayable), a child player run until it
// kills itself, and the count of tiles of one name in a saved island grid.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/storage/StorageDictionary.h"

extern char** environ;

namespace kor::robustness {

// The seed of this run: KOR5_CRASH_SEED when it is set (a replay), else a random one. Printed, so a
// failure can be replayed.
inline unsigned KillSeed() {
    unsigned seed = 0;
    if (const char* given = std::getenv("KOR5_CRASH_SEED")) {
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    } else {
        std::random_device device;
        seed = device();
    }
    std::printf("[ crash   ] seed %u (replay with KOR5_CRASH_SEED=%u)\n", seed, seed);
    std::fflush(stdout);
    return seed;
}

// Runs `program FOLDER KILLFRAME MOMENT` until it ends; the signal that ended it (0: it exited, -1: it
// did not start).
inline int RunKilledPlayer(std::string program, const std::string& folder, int killFrame, int moment) {
    std::string frame = std::to_string(killFrame);
    std::string at = std::to_string(moment);
    std::vector<char*> argv{program.data(), const_cast<char*>(folder.c_str()), frame.data(), at.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// The tiles named `prefab` in the island grid saved under "IsometricGrid" of `root`.
inline int CountSavedTiles(const StorageDictionary& root, std::string_view prefab) {
    int count = 0;
    for (const StorageMap::Entry& entry : *root.GetStorageDict("IsometricGrid").InternalDictionary()) {
        const StorageMapPtr* tile = entry.Value.TryGet<StorageMapPtr>();
        if (tile == nullptr || *tile == nullptr) continue;
        const StorageValue* name = (*tile)->Find("PrefabName");
        if (name != nullptr && name->TryCopy<std::string>().value_or("") == prefab) ++count;
    }
    return count;
}

}  // namespace kor::robustness
