// The flying start deal: a one-time starter package sold in the store for a while right after the
// initial tutorial. It starts a few real seconds after that tutorial finishes, runs until its expiry
// on the trusted clock or until bought, and never starts again in the same game. The consumer of the
// store's flying-start products. Built by the game on its "FlyingStartDeal" dictionary, saved and
// released with the other managers.
#pragma once

#include <optional>
#include <string_view>

#include "events/offers/FlyingStartDealProperties.h"
#include "events/offers/IOfferStore.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/TimeSpan.h"
#include "purchases/IProductConsumer.h"

namespace kor {

class GameState;
class Tutorial;
class TutorialIntermediary;

class FlyingStartDealManager final : public IProductConsumer {
public:
    static constexpr std::string_view IAPGameProductName = "flying_start_deal";
    static constexpr std::string_view AlternativeIAPGameProductName = "flying_start_deal_alternative";
    static constexpr std::string_view HasActivatedKey = "HasActivated";
    static constexpr std::string_view IsActiveKey = "IsActive";
    static constexpr std::string_view ExpireTimeKey = "ExpireTime";

    // Everything but the storage is not owned and outlives the manager.
    FlyingStartDealManager(StorageDictionary storage, TutorialIntermediary& tutorials, GameState& gameState,
                           RoutineRunner& routineRunner, IOfferStore& store, const FlyingStartDealProperties& properties);
    ~FlyingStartDealManager() override;
    FlyingStartDealManager(const FlyingStartDealManager&) = delete;
    FlyingStartDealManager& operator=(const FlyingStartDealManager&) = delete;

    // The product sold and the one whose price shows the package's worth; looked up at every call,
    // so a catalogue loaded after the game was built is seen.
    const QuenStoreProduct* StoreProduct() const;
    const QuenStoreProduct* AlternativeStoreProduct() const;
    bool IsActive() const { return _isActive; }
    bool HasActivated() const { return _hasActivated; }
    // Whether the start delay runs.
    bool IsStartPending() const { return _delayRoutine.has_value(); }
    DateTime ExpireTime() const { return _expireTime; }
    TimeSpan TimeLeft() const;
    // Active with a product to sell: what the button and the popup need.
    bool CanBeShown() const { return _isActive && StoreProduct() != nullptr; }

    // Starts the delay unless it runs, the deal is off, active, was activated or the initial
    // tutorial is not finished.
    void TryStart();
    void Stop();

    bool ConsumeProduct(const QuenStoreProduct& product) override;
    bool CanConsumeProduct(const QuenStoreProduct& product) const override;

    void Serialize() const;
    void Release();

    // The deal became active or inactive; also raised (with the current state) when the store's
    // catalogue is ready, since whether the deal can be shown may have changed.
    Event<void(bool active)> ActiveChangedEvent;

private:
    void SetActive(bool active);
    void Start();
    void StartExpiry();
    engine::Routine DelayedStart();
    engine::Routine Expire();
    void OnTutorialFinished(Tutorial& tutorial);
    void OnCatalogueReady();
    void Unsubscribe();

    StorageDictionary _storage;
    TutorialIntermediary* _tutorials;                // not owned
    GameState* _gameState;                           // not owned
    RoutineRunner* _routineRunner;                   // not owned
    IOfferStore* _store;                             // not owned
    const FlyingStartDealProperties* _properties;    // not owned
    bool _hasActivated = false;
    bool _isActive = false;
    DateTime _expireTime = DateTime::MinValue;
    bool _subscribed = false;
    std::optional<RoutineRunner::RoutineId> _delayRoutine;
    std::optional<RoutineRunner::RoutineId> _expiryRoutine;
    bool _released = false;
};

}  // namespace kor
