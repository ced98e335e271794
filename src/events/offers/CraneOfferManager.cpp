/*
 * Turns refused crane hires into timed offers, one at a time, and carries out their purchase. A
 * refusal reaches TryStartOffer, which creates the offer at the current index and starts its
 * routine; the routine calls back into OnOfferStarted and OnOfferEnded, and the latter moves the
 * index on. Currency offers are bought through BuyCurrencyOffer, store offers arrive as paid
 * products in ConsumeProduct, and both end the offer early. The counters, the index and the active
 * offer are written by Serialize and read back by the constructor.
 */
#include "events/offers/CraneOfferManager.h"

#include "analytics/Analytics.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/state/GameState.h"
#include "events/offers/CraneOfferCurrency.h"
#include "events/offers/CraneOfferIAP.h"
#include "foundation/application/Log.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "presentation/popups/PopupManager.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

// Serves only as the type tag in ConsumeProduct, so a declaration is enough.
class CraneOfferPopup;

namespace {

const CraneOfferIAPProperties* FindIAP(const CraneOfferManagerProperties& properties, std::string_view key) {
    for (const CraneOfferIAPProperties* offer : properties.OfferIAPProperties())
        if (offer->BaseKey() == key) return offer;
    return nullptr;
}

const CraneOfferCurrencyProperties* FindCurrency(const CraneOfferManagerProperties& properties, std::string_view key) {
    for (const CraneOfferCurrencyProperties* offer : properties.OfferCurrencyProperties())
        if (offer->BaseKey() == key) return offer;
    return nullptr;
}

}  // namespace

CraneOfferManager::CraneOfferManager(StorageDictionary storage, CraneManager& craneManager, PopupManager& popupManager,
                                     RoutineRunner& routineRunner, IOfferStore& store, GameState& gameState,
                                     const CraneOfferManagerProperties& properties)
    : _storage(std::move(storage)),
      _craneManager(&craneManager),
      _popupManager(&popupManager),
      _routineRunner(&routineRunner),
      _store(&store),
      _gameState(&gameState),
      _properties(&properties) {
    _craneManager->CraneHireCanceledEvent += Callback<void()>::Bind(this, &CraneOfferManager::OnCraneHireCanceled);
    _hireCraneCloseCount = _storage.Get<std::int32_t>(HireCraneCloseCountKey, 0);
    _offerShowCount = _storage.Get<std::int32_t>(OfferShowCountKey, 0);
    _currentOfferIndex = _storage.Get<std::int32_t>(CurrentOfferIndexKey, 0);
    // The configured order may be shorter than when the index was saved; a stored offer whose
    // index no longer fits is not resumed.
    if (_storage.Contains(ActiveCraneOfferKey) && _currentOfferIndex >= 0 &&
        _currentOfferIndex < static_cast<std::int32_t>(_properties->OfferOrder().size())) {
        const StorageDictionary stored = _storage.GetStorageDict(ActiveCraneOfferKey);
        // The two dates are placeholders: with a stored dictionary the offer reads its window from
        // there.
        _craneOffer = TryCreateCraneOffer(_currentOfferIndex, DateTime::MinValue, DateTime::MinValue, &stored);
        // Its start and end are announced at once when they passed while the game was closed.
        if (_craneOffer) _craneOffer->StartRoutine();
    }
}

// The flag goes down before anything else, so a spend callback that still runs during destruction
// finds it false and leaves the members alone.
CraneOfferManager::~CraneOfferManager() {
    *_alive = false;
    Release();
}

// Runs once, whether called by the game or by the destructor. The offer object is kept, so
// Serialize can still save it afterwards.
void CraneOfferManager::Release() {
    if (_released) return;
    _released = true;
    _craneManager->CraneHireCanceledEvent -= Callback<void()>::Bind(this, &CraneOfferManager::OnCraneHireCanceled);
    if (_craneOffer) _craneOffer->Release();
}

// Builds the offer without starting it. Returns null for an index outside the order, which is the
// normal state once the last offer has ended, and for a key that no configured offer has.
std::unique_ptr<CraneOffer> CraneOfferManager::TryCreateCraneOffer(std::int32_t index, DateTime start, DateTime end,
                                                                   const StorageDictionary* stored) {
    const auto& order = _properties->OfferOrder();
    if (index < 0 || index >= static_cast<std::int32_t>(order.size())) return nullptr;
    const std::string& key = order[static_cast<std::size_t>(index)];
    CraneOffer::StartAction startAction = Callback<void(CraneOffer&)>::Bind(this, &CraneOfferManager::OnOfferStarted);
    CraneOffer::EndAction endAction = Callback<void()>::Bind(this, &CraneOfferManager::OnOfferEnded);
    // Store offers are searched first, so a key present in both lists gives the store offer.
    if (const CraneOfferIAPProperties* iap = FindIAP(*_properties, key)) {
        if (stored != nullptr)
            return std::make_unique<CraneOfferIAP>(*iap, *_store, *stored, *_routineRunner, startAction, endAction);
        return std::make_unique<CraneOfferIAP>(*iap, *_store, start, end, *_routineRunner, startAction, endAction);
    }
    if (const CraneOfferCurrencyProperties* currency = FindCurrency(*_properties, key)) {
        if (stored != nullptr)
            return std::make_unique<CraneOfferCurrency>(*currency, *_craneManager, *stored, *_routineRunner,
                                                        startAction, endAction);
        return std::make_unique<CraneOfferCurrency>(*currency, *_craneManager, start, end, *_routineRunner,
                                                    startAction, endAction);
    }
    Log::Error("Crane offer properties '" + key + "' could not be found");
    return nullptr;
}

void CraneOfferManager::OnCraneHireCanceled() { TryStartOffer(); }

// Refusals are counted even while an offer exists. With 3 required, the third refusal schedules an
// offer and resets the count; if 3 more follow during that offer, the first refusal after its end
// (count 4) schedules the next one.
void CraneOfferManager::TryStartOffer() {
    ++_hireCraneCloseCount;
    // The window lies in the future: a delay of 60 and a duration of 3600 give a start in 60
    // seconds and an end in 3660.
    const DateTime start = AntiCheatDateTime::UtcNow().AddSeconds(_properties->OfferDelaySeconds());
    const DateTime end = start.AddSeconds(_properties->OfferDurationSeconds());
    if (_craneOffer != nullptr || _offerShowCount > _properties->MaxShowCount() ||
        _hireCraneCloseCount < _properties->RequiredCloseHireCraneCount())
        return;
    std::unique_ptr<CraneOffer> offer = TryCreateCraneOffer(_currentOfferIndex, start, end, nullptr);
    // Without an offer the refusal count is not reset and the show count not raised, so the next
    // refusal tries the same index again.
    if (!offer) return;
    // The offer must be in place before its routine starts, because OnOfferEnded takes it from
    // this member.
    _craneOffer = std::move(offer);
    _hireCraneCloseCount = 0;
    ++_offerShowCount;
    // Last: an IAP offer without its product ends in this call.
    _craneOffer->StartRoutine();
}

void CraneOfferManager::OnOfferStarted(CraneOffer& offer) { OfferStartedEvent.Invoke(offer); }

// Called from inside the offer's own code, so the offer is moved aside instead of destroyed; the
// one that ended before it is destroyed here. The slot is empty and the index advanced before the
// event, so listeners already see that no offer is active.
void CraneOfferManager::OnOfferEnded() {
    _endedOffer = std::move(_craneOffer);
    ++_currentOfferIndex;
    OfferEndedEvent.Invoke();
}

void CraneOfferManager::BuyCurrencyOffer(Callback<void()> bought) {
    // The cast gives null both for a store offer and for no offer at all.
    auto* offer = dynamic_cast<CraneOfferCurrency*>(_craneOffer.get());
    if (offer == nullptr || !offer->IsActive()) return;
    std::weak_ptr<bool> alive = _alive;
    _gameState->SpendCurrencies(offer->Price(), CurrenciesSpentReason::CraneOffer,
                                [this, alive, offer, bought](bool success, const Currencies&) {
                                    // The token is tested before any member is read, since the
                                    // manager itself may be gone when the answer comes.
                                    const auto token = alive.lock();
                                    // The offer may have ended while the more-currency popup showed.
                                    if (!success || !token || !*token || _craneOffer.get() != offer) return;
                                    // This ends the offer, so the pointer must not be used after
                                    // it; the callback left to run is the lambda's own copy.
                                    offer->RewardOffer();
                                    if (bought) bought();
                                });
}

bool CraneOfferManager::CanConsumeProduct(const QuenStoreProduct& product) const {
    return product.Category() == StoreProductCategory::CraneOffer && product.CraneCount() > 0;
}

// Returns false before anything is granted. The cranes do not depend on an active offer: a
// purchase that completes after the offer ended still grants them.
bool CraneOfferManager::ConsumeProduct(const QuenStoreProduct& product) {
    if (product.Category() != StoreProductCategory::CraneOffer) {
        Log::Error("Missing product consumer for product category '" + ToString(product.Category()) + "'");
        return false;
    }
    const std::int32_t cranes = product.CraneCount();
    if (cranes == 0) {
        Log::Error("Can't consume product '" + product.Title() + "' because it has no crane count in its properties.");
        return false;
    }
    _craneManager->AddCranes(cranes);
    // Popups are closed only when the crane offer popup is on top, and before the offer ends,
    // because that popup holds a plain pointer to it.
    const auto top = _popupManager->TopPopup();
    if (_popupManager->IsShowingPopup() && top && top->PopupType() == PopupType::Of<CraneOfferPopup>())
        _popupManager->CloseAllPopups(false);
    if (_craneOffer) _craneOffer->EndOffer();
    Analytics::LogEvent("crane_offer_iap_purchased");
    return true;
}

void CraneOfferManager::Serialize() const {
    _storage.Set(HireCraneCloseCountKey, _hireCraneCloseCount);
    _storage.Set(OfferShowCountKey, _offerShowCount);
    _storage.Set(CurrentOfferIndexKey, _currentOfferIndex);
    // Removing the key keeps an offer that has ended from being resumed at the next start.
    if (_craneOffer)
        _storage.Set(ActiveCraneOfferKey, _craneOffer->Serialize());
    else
        _storage.Remove(ActiveCraneOfferKey);
}

}  // namespace kor
