// The minigames of the game: for now the wheel of fortune's price, which says whether the player can
// play (afford a normal spin). The wheel itself, its rewards and its save come with the wheel.
#pragma once

#include "currency/Currency.h"

namespace kor {

class GameState;
class WheelOfFortuneProperties;

class ArcadeManager {
public:
    // Both not owned; the game state and the configuration outlive the manager.
    ArcadeManager(const GameState& gameState, const WheelOfFortuneProperties& wheelProperties);

    // A normal spin is affordable. A wheel without a valid normal price cannot be played.
    bool CanPlay() const;

private:
    const GameState& _gameState;
    const WheelOfFortuneProperties& _wheelProperties;
};

}  // namespace kor
