// The running sale: at most one, taken from the server properties the maker's web service pulls
// (unless the configuration ignores them, its default) and, where a push-messaging service exists,
// from push messages; cleared when the trusted clock passes its end. The shop, the not-enough-currency
// popup and the heads-up display's sale buttons read it and follow SaleChangedEvent.
//
// Built by the game's composition root on the game save's "SaleManager"; the server properties, the
// routine runner and the configuration are not owned and outlive it (Release before they go).
#pragma once

#include <optional>
#include <string_view>

#include "events/offers/ISaleManager.h"
#include "events/offers/Sale.h"
#include "foundation/config/IServerProperties.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"

namespace engine {
class Routine;
}

namespace kor {

class MessagingSale;
class SaleManagerProperties;

class SaleManager final : public ISaleManager {
public:
    static constexpr std::string_view CashSale = "cash";
    static constexpr std::string_view GoldSale = "gold";
    static constexpr std::string_view CurrentSaleKey = "CurrentSale";
    // The server properties that announce a sale.
    static constexpr std::string_view SaleTypePropertyKey = "saletype";
    static constexpr std::string_view SaleSecondsPropertyKey = "saleseconds";

    using SaleChangedEventHandler = Callback<void(const std::optional<Sale>& oldSale, const std::optional<Sale>& newSale)>;

    // `messagingSale` is the push-messaging facade's holder, or none where that service is not
    // available (this build): then push sales are not followed.
    SaleManager(StorageDictionary storage, IServerProperties& webService, RoutineRunner& routineRunner,
                const SaleManagerProperties& properties, MessagingSale* messagingSale = nullptr);
    ~SaleManager() override;
    SaleManager(const SaleManager&) = delete;
    SaleManager& operator=(const SaleManager&) = delete;

    const std::optional<Sale>& CurrentSale() const { return _currentSale; }
    bool HasCashSale() const override;
    bool HasGoldSale() const override;
    std::optional<DateTime> CurrentSaleExpiration() const override;

    // None clears the sale. A sale is ignored while one runs that came from a push message (and the
    // new one from the server) or that has the same type (the running one keeps its end); otherwise
    // it replaces the running one and its expiry is awaited.
    void SetCurrentSale(const std::optional<Sale>& sale);

    // Raised with the old and the new sale, either of which may be none.
    Event<void(const std::optional<Sale>& oldSale, const std::optional<Sale>& newSale)> SaleChangedEvent;

    // Stops following the web service and the push messages and the wait for the expiry; calling it
    // again does nothing.
    void Release();
    void Serialize() const;

private:
    void OnPullRequestCompleted(const IServerProperties::PropertyMap& properties);
    void OnReceivedSale();
    void RestartExpireRoutine();
    engine::Routine ExpireRoutine();

    StorageDictionary _storage;
    IServerProperties* _webService;             // not owned
    RoutineRunner* _routineRunner;              // not owned
    const SaleManagerProperties* _properties;   // not owned
    MessagingSale* _messagingSale;              // not owned, may be none
    std::optional<Sale> _currentSale;
    RoutineRunner::RoutineId _expireRoutine;
    bool _released = false;
};

}  // namespace kor
