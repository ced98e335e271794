// The decision after a pull: compares the local save's identity with the cloud copy's metadata and
// says whether the local game continues (PickLocal), the player chooses (AskPlayer, SwitchedUser when
// the local save belongs to another backend user), or the cloud game is from a newer version
// (InvalidGameVersion). None is the state before a pull and after a resolution; PickCloud is only
// ever announced by the forced pull after a device link. Pure: no state, no side effects.
#pragma once

#include <cstdint>
#include <string_view>

#include "online/cloud/CloudGameState.h"
#include "online/cloud/LocalGameState.h"

namespace kor {

class ConflictResolver {
public:
    enum class ConflictSolution : std::int32_t {
        None = 0,
        AskPlayer = 1,
        PickLocal = 2,
        PickCloud = 3,
        InvalidGameVersion = 4,
        SwitchedUser = 5,
    };
    // The cloud version relative to the local one.
    enum class CloudGameVersionState : std::int32_t { Newer = 0, Older = 1, Equal = 2 };

    static ConflictSolution Resolve(const LocalGameState& local, const CloudGameState& cloud);
    // Only Major and Minor count.
    static CloudGameVersionState ResolveVersion(const GameSparksGameVersion& local, const GameSparksGameVersion& cloud);
    static ConflictSolution ResolveMetaData(const LocalGameState& local, const CloudGameState& cloud);

    static std::string_view ToString(ConflictSolution solution);
};

}  // namespace kor
