// The level table and the start balances of the game state, handed over by the registry in
// configuration order. Element n of the level table describes level n + 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "currency/Currencies.h"
#include "economy/properties/LevelProperties.h"
#include "economy/properties/StartBalanceProperties.h"

namespace kor {

class GameStateProperties {
public:
    static constexpr std::string_view DefaultBalanceIdentifier = "Default";

    // The objects are not owned: the registry keeps them as long as this object.
    GameStateProperties(std::vector<const kor::LevelProperties*> levelProperties,
                        std::vector<const kor::StartBalanceProperties*> startBalanceProperties);

    const std::vector<const kor::LevelProperties*>& LevelProperties() const { return _levelProperties; }
    const std::vector<const kor::StartBalanceProperties*>& StartBalanceProperties() const {
        return _startBalanceProperties;
    }

    // The identifier of one start balance other than "Default", drawn uniformly with the engine's
    // random generator. "Default" when no other start balance is configured.
    std::string GetRandomStartBalanceABGroup() const;

    // The start balance of the first entry with that identifier; otherwise a logged error and the
    // first entry's start balance (an empty collection when none is configured).
    const Currencies& GetStartBalance(std::string_view identifier) const;

private:
    std::vector<const kor::LevelProperties*> _levelProperties;
    std::vector<const kor::StartBalanceProperties*> _startBalanceProperties;
};

}  // namespace kor
