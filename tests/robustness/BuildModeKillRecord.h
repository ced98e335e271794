// What the build mode kill test and its child share: how many houses the player has and the game
// root key that marks the new game's houses as placed.
#pragma once

#include <cstdint>
#include <string_view>

namespace kor::robustness {

struct BuildModeKillRecord {
    static constexpr std::int32_t Houses = 3;
    static constexpr std::string_view SetUpKey = "BuildModeKillSetUp";
};

}  // namespace kor::robustness
