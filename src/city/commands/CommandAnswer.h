// A command's answer to "may it be done, at what price, and if not, why": what Query returns and
// what Execute returns (the same answer, or the refusal that stopped it).
#pragma once

#include <utility>

#include "city/commands/CommandReason.h"
#include "currency/Currencies.h"

namespace kor {

struct CommandAnswer {
    CommandReason reason = CommandReason::Allowed;
    // What Execute pays (or would pay); empty for a free command.
    Currencies price;
    // What the balance lacks of the price; only with NotEnoughCurrency.
    Currencies missing;

    bool Allowed() const { return reason == CommandReason::Allowed; }

    static CommandAnswer Allow(Currencies price = {}) { return {CommandReason::Allowed, std::move(price), {}}; }
    static CommandAnswer Refuse(CommandReason reason, Currencies price = {}, Currencies missing = {}) {
        return {reason, std::move(price), std::move(missing)};
    }
};

}  // namespace kor
