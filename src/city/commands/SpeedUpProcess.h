// A running timed process finished early for gold (CityCommand): a building's construction, upgrade
// or demolition, or the airship's travel, as the speed-up popup offers it.
//
// Query: the process is there and still runs: neither ended, sped up nor cancelled (NotFound
// otherwise); the balance covers its gold price (the price of the time left), or the offer the player
// accepted in the more-cash-or-gold popup, which is paid instead (NotEnoughCurrency).
//
// Execute finishes the process first, where its owner keeps it: sped up with its end moved to now,
// and for a process its owner stores in its own saved state (a building's, under the process's key)
// written there too, so a save holds the finished process with the payment. Then it pays under the
// process's own reason and announces the speed-up (the process's UpspeededEvent). The owner's
// routine, which waits on the process, completes it on its next step and saves that: a
// construction shows its opening banner, an upgrade raises the level, a demolition removes the
// building, the airship arrives.
#pragma once

#include <optional>
#include <string>

#include "city/commands/CityCommand.h"
#include "currency/Currencies.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class UpspeedableProcess;

class SpeedUpProcess final : public CityCommand {
public:
    struct Request {
        // The running process (not owned: its owner's; none: refused).
        UpspeedableProcess* process = nullptr;
        // The dictionary its owner stores it in and the key it is stored under; none for an owner
        // that writes its state whole at every save (the airship).
        std::optional<StorageDictionary> owner;
        std::string key;
        // What the player agreed to pay instead of the price in the more-cash-or-gold popup.
        std::optional<Currencies> payment;
    };

    SpeedUpProcess(CommandServices services, Request request);

    CommandAnswer Query() const override;

protected:
    CurrenciesSpentReason SpentReason() const override;
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    Request _request;
};

}  // namespace kor
