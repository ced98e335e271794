// Base of every change the player makes to the city (placing, moving, mirroring, storing, taking
// from the warehouse, demolishing, upgrading, speeding up, collecting, roads, land, warehouse slots,
// conversions). A command is built with what it needs (the island's model, the game's services, what
// the player asked for) and answers two questions:
//
//   Query()    may it be done, at what price, and if not, why (CommandAnswer). It changes nothing and
//              is cheap enough for every drag step of a preview.
//   Execute()  asks Query again and, when allowed, in this one call: writes the change into the
//              model and the save tree (Apply, which runs no outside code), pays the price (the
//              balance covers it, so the spend never opens the more-cash-or-gold popup; "not enough"
//              is an answer the view turns into that popup), counts the statistics and announces
//              exactly one event (Announce), then asks for one save. When refused it changes nothing
//              and returns the refusal. It is synchronous, and every listener (the payment's, the
//              announcement's, any that saves) runs only once both the change and the payment are in
//              the tree: a save at any moment holds both or neither, so a kill never leaves one
//              without the other after a restart, and nothing is ever paid back.
//
// Views follow the one event (the island's grid makes the component of a record a command placed,
// as loading does). A view that got a refusal and then hears from the player (a crane hired, an
// offer of the more-cash-or-gold popup accepted, maybe much later) builds the command again with
// that and executes it from its query: when the world moved on meanwhile it simply refuses.
//
// Subclasses give the query, the reason the price is spent under, the silent change (Apply) and
// what follows the payment (Announce).
#pragma once

#include <utility>

#include "city/commands/CommandAnswer.h"
#include "city/commands/CommandServices.h"
#include "currency/CurrenciesSpentReason.h"

namespace kor {

class CityCommand {
public:
    explicit CityCommand(CommandServices services) : _services(std::move(services)) {}
    virtual ~CityCommand() = default;
    CityCommand(const CityCommand&) = default;
    CityCommand& operator=(const CityCommand&) = default;
    CityCommand(CityCommand&&) = default;
    CityCommand& operator=(CityCommand&&) = default;

    virtual CommandAnswer Query() const = 0;
    CommandAnswer Execute();

    const CommandServices& Services() const { return _services; }

protected:
    // The reason a non-empty price is spent under.
    virtual CurrenciesSpentReason SpentReason() const = 0;
    // The change, into the model and the save tree, silently: no event, no outside code.
    virtual void Apply(const CommandAnswer& answer) = 0;
    // After the payment: the statistics counted and the one event announced.
    virtual void Announce(const CommandAnswer& answer) = 0;

private:
    CommandServices _services;
};

}  // namespace kor
