// What the game knows of one visited player: who it is and the figures its visiting heads-up display
// shows (level, progress within it, the city totals). The cache of visited players keeps one per
// player; the islands' own grids travel separately (IIslandVisitingData).
#pragma once

#include <cstdint>
#include <string>

namespace kor {

struct IslandsVisitingData {
    std::string UserId;
    std::string DisplayName;
    std::int32_t Level = 0;
    float LevelProgress = 0;  // within the level, 0 to 1
    std::int32_t Happiness = 0;
    std::int32_t Population = 0;
    std::int32_t Housing = 0;
    std::int32_t Employees = 0;
    std::int32_t Jobs = 0;
};

}  // namespace kor
