// The crane offers: after enough refused crane hires the next offer of the configured order is
// scheduled; it runs for a while with a countdown on the heads-up display. Every entry of the order
// is offered at most once. Also the consumer of the store's crane-offer products. Built by the game
// on its "CraneOfferManager" dictionary, saved and released with the other managers.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "events/offers/CraneOffer.h"
#include "events/offers/CraneOfferManagerProperties.h"
#include "events/offers/IOfferStore.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "purchases/IProductConsumer.h"

namespace kor {

class CraneManager;
class GameState;
class PopupManager;

class CraneOfferManager final : public IProductConsumer {
public:
    static constexpr std::string_view HireCraneCloseCountKey = "HireCraneCloseCount";
    static constexpr std::string_view OfferShowCountKey = "OfferShowCount";
    static constexpr std::string_view CurrentOfferIndexKey = "CurrentOfferIndex";
    static constexpr std::string_view ActiveCraneOfferKey = "ActiveCraneOffer";

    // Everything but the storage is not owned and outlives the manager. Resumes a stored offer.
    CraneOfferManager(StorageDictionary storage, CraneManager& craneManager, PopupManager& popupManager,
                      RoutineRunner& routineRunner, IOfferStore& store, GameState& gameState,
                      const CraneOfferManagerProperties& properties);
    ~CraneOfferManager() override;
    CraneOfferManager(const CraneOfferManager&) = delete;
    CraneOfferManager& operator=(const CraneOfferManager&) = delete;

    bool HasCraneOffer() const { return _craneOffer != nullptr; }
    // The scheduled or running offer; null when none.
    CraneOffer* GetCraneOffer() const { return _craneOffer.get(); }
    std::int32_t HireCraneCloseCount() const { return _hireCraneCloseCount; }
    std::int32_t OfferShowCount() const { return _offerShowCount; }
    std::int32_t CurrentOfferIndex() const { return _currentOfferIndex; }
    GameState& GetGameState() const { return *_gameState; }

    // A refused crane hire: counts it and schedules the next offer when enough were refused.
    void TryStartOffer();
    // Pays the running currency offer's price (gold or cash through the more-currency popup when
    // short) and grants it; `bought` runs once it is granted. Nothing for an IAP offer or none.
    void BuyCurrencyOffer(Callback<void()> bought);

    bool ConsumeProduct(const QuenStoreProduct& product) override;
    bool CanConsumeProduct(const QuenStoreProduct& product) const override;

    void Serialize() const;
    // Stops the offer's routine and the subscription (the game is ending).
    void Release();

    Event<void(CraneOffer& offer)> OfferStartedEvent;
    Event<void()> OfferEndedEvent;

private:
    std::unique_ptr<CraneOffer> TryCreateCraneOffer(std::int32_t index, DateTime start, DateTime end,
                                                    const StorageDictionary* stored);
    void OnCraneHireCanceled();
    void OnOfferStarted(CraneOffer& offer);
    void OnOfferEnded();

    StorageDictionary _storage;
    CraneManager* _craneManager;                    // not owned
    PopupManager* _popupManager;                    // not owned
    RoutineRunner* _routineRunner;                  // not owned
    IOfferStore* _store;                            // not owned
    GameState* _gameState;                          // not owned
    const CraneOfferManagerProperties* _properties; // not owned
    std::int32_t _hireCraneCloseCount = 0;
    std::int32_t _offerShowCount = 0;
    std::int32_t _currentOfferIndex = 0;
    std::unique_ptr<CraneOffer> _craneOffer;
    // An offer that ended inside its own routine stays alive until the routine has left it.
    std::unique_ptr<CraneOffer> _endedOffer;
    bool _released = false;
    // Shared with the spend callbacks that a popup may answer after the manager went.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
