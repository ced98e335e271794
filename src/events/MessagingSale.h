// The holder of a sale that arrives by push message: the key-value data of the message, inactive
// until the sale manager claims it (turning it into its sale). The push-message service never is available in this build, so
// the holder stays empty and nothing listens to it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "events/offers/Sale.h"
#include "foundation/messaging/Event.h"

namespace kor {

class MessagingSale {
public:
    using SaleData = std::map<std::string, std::string>;

    // Raised when a sale arrives (only the push-message service delivers them).
    Event<void()>& ReceivedSaleEvent() { return _receivedSaleEvent; }

    bool HasInactiveSale() const { return _inactiveSale.has_value(); }
    // The data of the sale waiting to be claimed, when there is one.
    const std::optional<SaleData>& InactiveSale() const { return _inactiveSale; }
    // Turns the waiting data into a sale (none when it names no type or no duration) and forgets it.
    std::optional<Sale> ClaimSale() {
        std::optional<SaleData> data = std::exchange(_inactiveSale, std::nullopt);
        return data ? Sale::ParseFromFirebaseMessage(*data) : std::nullopt;
    }

private:
    std::optional<SaleData> _inactiveSale;
    Event<void()> _receivedSaleEvent;
};

}  // namespace kor
