// What every command on the city may need besides its model: the game's state and statistics, the
// cranes, the clocks and multipliers of timed processes, and the save. None is owned; the game's
// managers outlive the commands. Only the game state is required; a missing one of the others
// leaves out what it is for (no statistics counted, no crane test, no timer).
#pragma once

#include <functional>

namespace kor {

class CraneSlots;
class GameState;
class GameStats;
class Multipliers;
class Timing;

struct CommandServices {
    GameState* gameState = nullptr;
    GameStats* gameStats = nullptr;
    CraneSlots* cranes = nullptr;
    const Timing* timing = nullptr;
    const Multipliers* multipliers = nullptr;
    // Asks for one save of the whole tree (and its upload); the composition root connects it.
    std::function<void()> requestSave;
};

}  // namespace kor
