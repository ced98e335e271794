// The collaborators every walker balloon kind may need, handed from the factory to each balloon.
// All are non-owning; they outlive the island that shows the balloons.
#pragma once

#include <vector>

#include "foundation/messaging/Callback.h"

namespace kor {

class GameState;
class KorIslandState;
class KorResidentialBuilding;
class Multipliers;
class PopupManager;
class RoutineRunner;
class IWalkerBalloonAdviceActions;

struct WalkerBalloonServices {
    GameState* gameState = nullptr;
    PopupManager* popupManager = nullptr;
    RoutineRunner* routineRunner = nullptr;
    // The server's multipliers (the experience balloon's factor); none: every factor 1.
    const Multipliers* multipliers = nullptr;
    IWalkerBalloonAdviceActions* adviceActions = nullptr;
    // The state of the island shown now, or none.
    Callback<const KorIslandState*()> currentIslandState;
    // The residential buildings of the island shown now, filled into the list.
    Callback<void(std::vector<KorResidentialBuilding*>& into)> residentialBuildings;
};

}  // namespace kor
