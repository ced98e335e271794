/*
 * Chooses a start balance in two separate steps over one shared list: a draw yields an identifier,
 * and a lookup turns an identifier into currencies. Both steps skip null entries while searching.
 */
#include "economy/properties/GameStateProperties.h"

#include <utility>

#include "foundation/application/Log.h"
#include "foundation/utilities/Random.h"

namespace kor {

GameStateProperties::GameStateProperties(std::vector<const kor::LevelProperties*> levelProperties,
                                         std::vector<const kor::StartBalanceProperties*> startBalanceProperties)
    : _levelProperties(std::move(levelProperties)), _startBalanceProperties(std::move(startBalanceProperties)) {}

std::string GameStateProperties::GetRandomStartBalanceABGroup() const {
    std::vector<const kor::StartBalanceProperties*> groups;
    for (const auto* balance : _startBalanceProperties)
        if (balance && balance->Identifier() != DefaultBalanceIdentifier) groups.push_back(balance);
    if (groups.empty()) return std::string(DefaultBalanceIdentifier);
    // The index must stay below the size, so this relies on Range leaving out its upper bound:
    // three groups give 0, 1 or 2.
    int index = Random::Range(0, static_cast<int>(groups.size()));
    return groups[static_cast<std::size_t>(index)]->Identifier();
}

const Currencies& GameStateProperties::GetStartBalance(std::string_view identifier) const {
    for (const auto* balance : _startBalanceProperties)
        if (balance && balance->Identifier() == identifier) return balance->StartBalance();

    // Static because the function returns a reference; an ordinary local would be gone before the
    // caller reads it.
    static const Currencies none{};
    // Only the front entry is tried: when it is null, the empty collection is returned even if
    // later entries exist.
    const Currencies& first =
        !_startBalanceProperties.empty() && _startBalanceProperties.front() ? _startBalanceProperties.front()->StartBalance()
                                                                            : none;
    Log::Error("Unknown startbalance Identifier: " + std::string(identifier) +
                       ", returning first element: " + first.ToString());
    return first;
}

}  // namespace kor
