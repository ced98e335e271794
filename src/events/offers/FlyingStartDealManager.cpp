/*
 * Runs a one-time timed offer as a small state machine over _isActive, _hasActivated and the two
 * routine ids. A finished tutorial leads through TryStart to a delay coroutine; Start then fixes
 * the expiry, and a second coroutine waits for it. That wait or a consumed purchase ends in Stop.
 * Serialize has to run before Release, because Release drops the delay id from which a pending
 * start is saved.
 */
#include "events/offers/FlyingStartDealManager.h"

#include "currency/FlyingCurrenciesData.h"
#include "economy/state/GameState.h"
#include "foundation/application/Log.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "purchases/QuenStoreProduct.h"
#include "quests/tutorial/TutorialIntermediary.h"

namespace kor {

namespace {

// The predicate keeps a view of the name, not a copy; this holds because the callers pass the
// class's static constants.
IOfferStore::Predicate Named(std::string_view name) {
    return [name](const QuenStoreProduct& product) {
        return product.Category() == StoreProductCategory::FlyingStartDeal && product.GameProductName() == name;
    };
}

}  // namespace

FlyingStartDealManager::FlyingStartDealManager(StorageDictionary storage, TutorialIntermediary& tutorials,
                                               GameState& gameState, RoutineRunner& routineRunner, IOfferStore& store,
                                               const FlyingStartDealProperties& properties)
    : _storage(std::move(storage)),
      _tutorials(&tutorials),
      _gameState(&gameState),
      _routineRunner(&routineRunner),
      _store(&store),
      _properties(&properties) {
    _hasActivated = _storage.Get<bool>(HasActivatedKey, false);
    _isActive = _storage.Get<bool>(IsActiveKey, false);
    _expireTime = _storage.GetDateTime(ExpireTimeKey, DateTime::MinValue);
    _store->CatalogueReadyEvent() += Callback<void()>::Bind(this, &FlyingStartDealManager::OnCatalogueReady);
    if (_isActive && !_hasActivated) {
        // Saved while the start delay ran: the start resumes, rather than expiring unseen.
        _isActive = false;
        // TryStart refuses while _isActive is set, hence the reset above. Subscribing first covers
        // a refusal, say with the initial tutorial unfinished: a later finished tutorial tries
        // again. If TryStart accepts, it unsubscribes.
        _tutorials->TutorialFinishedEvent += Callback<void(Tutorial&)>::Bind(this, &FlyingStartDealManager::OnTutorialFinished);
        _subscribed = true;
        TryStart();
    } else if (_isActive) {
        // The saved expiry is kept as it is, so time spent away from the game counts against the
        // deal.
        StartExpiry();
    } else if (!_hasActivated) {
        _tutorials->TutorialFinishedEvent += Callback<void(Tutorial&)>::Bind(this, &FlyingStartDealManager::OnTutorialFinished);
        _subscribed = true;
    }
}

FlyingStartDealManager::~FlyingStartDealManager() { Release(); }

// The coroutines and both event bindings point at this object, so they must be gone before it is.
// A second call, such as the destructor's after an explicit release, does nothing.
void FlyingStartDealManager::Release() {
    if (_released) return;
    _released = true;
    Unsubscribe();
    _store->CatalogueReadyEvent() -= Callback<void()>::Bind(this, &FlyingStartDealManager::OnCatalogueReady);
    if (_delayRoutine && _routineRunner->IsRunning(*_delayRoutine)) _routineRunner->StopCoroutine(*_delayRoutine);
    if (_expiryRoutine && _routineRunner->IsRunning(*_expiryRoutine)) _routineRunner->StopCoroutine(*_expiryRoutine);
    _delayRoutine.reset();
    _expiryRoutine.reset();
}

void FlyingStartDealManager::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _tutorials->TutorialFinishedEvent -= Callback<void(Tutorial&)>::Bind(this, &FlyingStartDealManager::OnTutorialFinished);
}

const QuenStoreProduct* FlyingStartDealManager::StoreProduct() const {
    return _store->FindProduct(Named(IAPGameProductName), false);
}

const QuenStoreProduct* FlyingStartDealManager::AlternativeStoreProduct() const {
    return _store->FindProduct(Named(AlternativeIAPGameProductName), true);
}

// Negative once the expiry has passed, so callers that display it must clamp it.
TimeSpan FlyingStartDealManager::TimeLeft() const { return _expireTime - AntiCheatDateTime::UtcNow(); }

void FlyingStartDealManager::OnTutorialFinished(Tutorial&) {
    if (_tutorials->InitialTutorialFinished()) TryStart();
}

void FlyingStartDealManager::OnCatalogueReady() { ActiveChangedEvent.Invoke(_isActive); }

void FlyingStartDealManager::TryStart() {
    if (_released || _delayRoutine || !_properties->Enabled() || _isActive || _hasActivated ||
        !_tutorials->InitialTutorialFinished())
        return;
    Unsubscribe();
    const RoutineRunner::RoutineId id = _routineRunner->StartCoroutine(DelayedStart());
    // The id is kept only if the routine still waits; a stale one would make IsStartPending true
    // and block later calls.
    if (_routineRunner->IsRunning(id)) _delayRoutine = id;
}

engine::Routine FlyingStartDealManager::DelayedStart() {
    co_yield engine::WaitForSecondsRealtime(static_cast<float>(_properties->StartDelaySeconds()));
    // Cleared before Start, so that listeners told of the activation no longer see a pending
    // start.
    _delayRoutine.reset();
    Start();
}

void FlyingStartDealManager::Start() {
    // Expiry and _hasActivated are set before SetActive raises the event, so listeners read a
    // valid TimeLeft. With a duration of 3600 seconds, a start at 12:00:00 expires at 13:00:00.
    _expireTime = AntiCheatDateTime::UtcNow().AddSeconds(_properties->DurationSeconds());
    _hasActivated = true;
    SetActive(true);
    StartExpiry();
}

void FlyingStartDealManager::StartExpiry() {
    if (_released) return;
    if (_expiryRoutine && _routineRunner->IsRunning(*_expiryRoutine)) _routineRunner->StopCoroutine(*_expiryRoutine);
    _expiryRoutine.reset();
    // An expiry already passed stops the deal within this call.
    const RoutineRunner::RoutineId id = _routineRunner->StartCoroutine(Expire());
    if (_routineRunner->IsRunning(id)) _expiryRoutine = id;
}

engine::Routine FlyingStartDealManager::Expire() {
    co_yield engine::WaitUntil([this] { return AntiCheatDateTime::UtcNow() > _expireTime; });
    // Forgetting the id first keeps Stop from stopping the very coroutine that is calling it.
    _expiryRoutine.reset();
    Stop();
}

void FlyingStartDealManager::Stop() {
    SetActive(false);
    if (_expiryRoutine && _routineRunner->IsRunning(*_expiryRoutine)) _routineRunner->StopCoroutine(*_expiryRoutine);
    _expiryRoutine.reset();
}

// Listeners hear of real changes only, so a repeated Stop stays silent; the field is set first, so
// IsActive agrees with the event.
void FlyingStartDealManager::SetActive(bool active) {
    if (_isActive == active) return;
    _isActive = active;
    ActiveChangedEvent.Invoke(active);
}

bool FlyingStartDealManager::CanConsumeProduct(const QuenStoreProduct& product) const {
    return product.Category() == StoreProductCategory::FlyingStartDeal;
}

// Another category is refused before anything is paid out. Whether the deal is still active is not
// asked, so a payment completed after the expiry is granted too.
bool FlyingStartDealManager::ConsumeProduct(const QuenStoreProduct& product) {
    if (product.Category() != StoreProductCategory::FlyingStartDeal) {
        Log::Error("Cannot consume product for StoreProductCategory '" + ToString(product.Category()) + "'");
        return false;
    }
    _gameState->EarnCurrencies(product.Currencies(), CurrenciesEarnedReason::FlyingStartDeal,
                               FlyingCurrenciesData(this, 1));
    Stop();
    return true;
}

void FlyingStartDealManager::Serialize() const {
    // The two flags encode four states (activated, active): false/false not started, false/true
    // delay running, true/true on sale, true/false over. The constructor branches on the same
    // pairs.
    _storage.Set(HasActivatedKey, _hasActivated);
    // A start whose delay still runs is kept as active but not activated, and resumes at the next load.
    _storage.Set(IsActiveKey, _isActive || _delayRoutine.has_value());
    _storage.Set(ExpireTimeKey, _expireTime);
}

}  // namespace kor
