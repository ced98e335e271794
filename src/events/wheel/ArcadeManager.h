// The game's minigames: the wheel of fortune, and whether the player can play it (a normal spin is
// affordable), which the heads-up display's minigames button shows as its badge.
//
// Storage (its own sub-dictionary "MinigamesManager"): the wheel's dictionary under "WheelOfFortune".
#pragma once

#include <memory>
#include <string_view>

#include "events/wheel/WheelOfFortune.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class GameState;
class IWheelOfFortuneWebService;
class WheelOfFortuneProperties;

class ArcadeManager {
public:
    static constexpr std::string_view WheelOfFortuneKey = "WheelOfFortune";

    // The web service, the game state and the configuration are not owned and outlive the manager.
    ArcadeManager(StorageDictionary storage, const IWheelOfFortuneWebService& webService, GameState& gameState,
                  const WheelOfFortuneProperties& wheelProperties);

    // A normal spin is affordable. A wheel without a valid normal price cannot be played.
    bool CanPlay() const { return _wheelOfFortune->CanAffordNormalCost(); }

    kor::WheelOfFortune& WheelOfFortune() { return *_wheelOfFortune; }
    const kor::WheelOfFortune& WheelOfFortune() const { return *_wheelOfFortune; }

    // Stores the wheel under "WheelOfFortune".
    void Serialize() const;

private:
    StorageDictionary _storage;
    std::unique_ptr<kor::WheelOfFortune> _wheelOfFortune;
};

}  // namespace kor
