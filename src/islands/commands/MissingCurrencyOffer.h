// What a view does with a command refused for want of cash or gold: it offers what is missing in the
// more-cash-or-gold popup (through the game state's requester), which lets the player choose an
// offer without paying it. An offer taken is handed to `accepted`, and the view builds its command
// again with it as the payment and executes that: the command pays it, or refuses when the world
// moved on meanwhile (then nothing is paid at all). A close without an offer runs `declined`. For a
// missing currency the popup cannot make up it logs an error and declines at once.
#pragma once

#include <cstdint>
#include <functional>

#include "city/commands/CommandAnswer.h"
#include "currency/Currencies.h"

namespace kor {

class GameState;

// `gameState` may be null (nothing is offered: declined at once).
void OfferMissingCurrencies(GameState* gameState, const CommandAnswer& refusal, std::int32_t maxGoldPrice,
                            std::function<void(const Currencies& offer)> accepted, std::function<void()> declined);

}  // namespace kor
