// The minigames of the game: for now the wheel of fortune's price, which says whether the player can
// play (afford a normal spin). The wheel itself, its rewards and its save come with the wheel.
//
// Storage (its own sub-dictionary "MinigamesManager"): the wheel's state will live under it; the
// affordability check keeps none.
#pragma once

#include "currency/Currency.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class GameState;
class WheelOfFortuneProperties;

class ArcadeManager {
public:
    // The game state and the configuration are not owned and outlive the manager.
    ArcadeManager(StorageDictionary storage, const GameState& gameState,
                  const WheelOfFortuneProperties& wheelProperties);

    // A normal spin is affordable. A wheel without a valid normal price cannot be played.
    bool CanPlay() const;

    // Writes what the manager holds into its sub-dictionary: nothing yet, since the price check keeps
    // no state; the wheel's state joins it with the wheel.
    void Serialize() const;

private:
    StorageDictionary _storage;
    const GameState& _gameState;
    const WheelOfFortuneProperties& _wheelProperties;
};

}  // namespace kor
