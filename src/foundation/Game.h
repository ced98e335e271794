// The composition root of one game: builds every gameplay manager in the fixed order of its
// composition tables, serialises and releases them in theirs (BasicGame), with the game's own
// manager classes.
#pragma once

#include "economy/CurrencyConversionManager.h"
#include "economy/GameState.h"
#include "economy/GameStats.h"
#include "foundation/BasicGame.h"
#include "foundation/CriticalProcesses.h"
#include "foundation/GameServer.h"
#include "foundation/config/Properties.h"
#include "foundation/RoutineRunner.h"
#include "foundation/SessionManager.h"
#include "foundation/Timing.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

struct GameManagerTypes {
    using RoutineRunner = kor::RoutineRunner;
    using Properties = kor::Properties;
    using Timing = kor::Timing;
    using CriticalProcesses = kor::CriticalProcesses;
    using SessionManager = kor::SessionManager;
    using PopupManager = kor::PopupManager;
    using GameState = kor::GameState;
    using GameStats = kor::GameStats;
    using CurrencyConversionManager = kor::CurrencyConversionManager;
};

extern template class BasicGame<GameManagerTypes, GameServer>;

class Game final : public BasicGame<GameManagerTypes, GameServer> {
public:
    using BasicGame::BasicGame;
};

}  // namespace kor
