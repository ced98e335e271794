/*
 * Turns popup closings and island changes into attempts to show an interstitial. Each trigger
 * first passes its own rule, for level-ups or for normal play, and then ShowAd, which applies the
 * limits shared by both before it asks the waterfall. A trigger's next threshold moves forward
 * only when a show has started, so a refused attempt leaves it open for the next event. The shown
 * count follows later, from the callback at the ad's end. Serialize keeps just the level
 * threshold; the play-time threshold, the count and the purchase cooldown begin anew with each
 * manager.
 */
#include "store/ads/InterstitialAdsManager.h"

#include "analytics/Analytics.h"
#include "economy/state/GameState.h"
#include "events/LevelUpPopupRequest.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "islands/setup/IslandsManager.h"
#include "presentation/popups/PopupManager.h"
#include "quests/tutorial/TutorialIntermediary.h"
#include "store/IAPStore.h"

namespace kor {

InterstitialAdsManager::InterstitialAdsManager(StorageDictionary storage, GameState& gameState,
                                               PopupManager& popupManager, IslandsManager* islandsManager,
                                               AdProviderPool& adProviderPool, TutorialIntermediary* tutorialManager,
                                               CriticalProcesses& criticalProcesses, IAPStore* iapStore,
                                               const InterstitialAdsProperties& properties)
    : _storage(std::move(storage)),
      _adWaterfall(adProviderPool, criticalProcesses, {AdProviderType::AdMobInterstitial}),
      _gameState(&gameState),
      _popupManager(&popupManager),
      _islandsManager(islandsManager),
      _adProviderPool(&adProviderPool),
      _tutorialManager(tutorialManager),
      _iapStore(iapStore),
      _properties(&properties) {
    // With nothing stored the threshold is 1, so at first only the total minutes played hold back
    // a level-up interstitial.
    _levelUpNextInterstitialLevel = _storage.Get<std::int32_t>(NextLevelUpInterstitialLevelKey, 1);
    // The first in-game interstitial also waits a full interval: with 300 seconds it is refused
    // until the session's play reaches 300.
    _inGameNextInterstitialSecondsPlayed = _properties->IngameIntervalSeconds();
    _popupManager->PopupClosedEvent +=
        PopupManager::PopupClosedEventHandler::Bind(this, &InterstitialAdsManager::OnPopupClosed);
    if (_islandsManager != nullptr)
        _islandsManager->IslandChangedEvent +=
            IslandsManager::IslandChangedEventHandler::Bind(this, &InterstitialAdsManager::OnIslandChanged);
    _adProviderPool->AdAvailabilityChangedEvent +=
        AdProviderPool::AdAvailabilityChangedHandler::Bind(this, &InterstitialAdsManager::OnAdAvailabilityChangedEvent);
    if (_iapStore != nullptr)
        _iapStore->PurchaseSuccessEvent +=
            Callback<void(const Purchase&)>::Bind(this, &InterstitialAdsManager::OnPurchaseSuccess);
}

// Release may already have run, and its flag then makes this call do nothing. It leaves the pool
// subscription in place, so availability changes are still passed on until destruction.
InterstitialAdsManager::~InterstitialAdsManager() {
    Release();
    // The pool is destroyed after the manager; nothing of the manager may stay on it.
    _adProviderPool->AdAvailabilityChangedEvent -=
        AdProviderPool::AdAvailabilityChangedHandler::Bind(this, &InterstitialAdsManager::OnAdAvailabilityChangedEvent);
}

bool InterstitialAdsManager::IsReady() const {
    // With a limit of 3, counts 0 to 2 pass and 3 refuses; a limit of 0 turns interstitials off.
    if (_interstitialsShownCount >= _properties->MaxPerSession()) return false;
    // The comparison is strict, so the very moment the cooldown ends still refuses. Before any
    // purchase the value is DateTime::MinValue, which lets every real time pass.
    if (!(_cooldownAfterIAPPurchased < AntiCheatDateTime::UtcNow())) return false;
    // A running tutorial is never interrupted.
    if (_tutorialManager != nullptr && _tutorialManager->HasActiveTutorial()) return false;
    return _adWaterfall.IsReady();
}

bool InterstitialAdsManager::LevelUpInterstitialIsReady() const {
    return _gameState->TotalMinutesPlayed() >= _properties->LevelMinutesPlayed() &&
           _gameState->Level() >= _levelUpNextInterstitialLevel;
}

// Closing one popup can leave another showing, so the popup check keeps an ad from covering it.
bool InterstitialAdsManager::InGameInterstitialReady() const {
    return !_popupManager->IsShowingPopup() && _gameState->TotalMinutesPlayed() >= _properties->IngameMinutesPlayed() &&
           _gameState->SecondsPlayedInThisSession() >= _inGameNextInterstitialSecondsPlayed;
}

// True means that the show started, not that the ad was watched. Callers move their thresholds on
// that result, and the opened event is logged for started shows alone.
bool InterstitialAdsManager::ShowAd() {
    if (!IsReady()) return false;
    if (!_adWaterfall.ShowAd(Callback<void(bool, bool)>::Bind(this, &InterstitialAdsManager::OnInterstitialWatched),
                             VideoSource::Interstitial))
        return false;
    Analytics::LogEvent("interstitial_Opened");
    return true;
}

// The rule is tested first because ShowAd acts as well as answers. The next threshold counts from
// the play time of this show: shown at 700 with an interval of 300, it becomes 1000, however late
// the trigger came.
void InterstitialAdsManager::TryShowInGameInterstitial() {
    if (InGameInterstitialReady() && ShowAd())
        _inGameNextInterstitialSecondsPlayed = _gameState->SecondsPlayedInThisSession() + _properties->IngameIntervalSeconds();
}

// A level-up popup that does not yet meet the level rule falls through to the in-game rule, like
// any other popup or a null request. After a show at level 10 with a LevelAmount of 5, the next
// level-up interstitial needs level 15.
void InterstitialAdsManager::OnPopupClosed(const PopupRequestPtr& request, bool /*instant*/) {
    if (request && dynamic_cast<const LevelUpPopupRequest*>(request.get()) != nullptr && LevelUpInterstitialIsReady()) {
        // Whether or not it shows, a level-up does not also try the in-game interstitial.
        if (ShowAd()) _levelUpNextInterstitialLevel = _gameState->Level() + _properties->LevelAmount();
        return;
    }
    TryShowInGameInterstitial();
}

void InterstitialAdsManager::OnIslandChanged(IslandId, bool) { TryShowInGameInterstitial(); }

void InterstitialAdsManager::OnAdAvailabilityChangedEvent(AdProviderType type) {
    if (_adWaterfall.ContainsAdProvider(type)) AvailabilityChangedEvent.Invoke();
}

// A further purchase replaces the end time and does not add to it: with 600 seconds, purchases at
// 0 and 100 end the cooldown at 700.
void InterstitialAdsManager::OnPurchaseSuccess(const Purchase&) {
    _cooldownAfterIAPPurchased = AntiCheatDateTime::UtcNow().AddSeconds(_properties->CooldownAfterIapSeconds());
}

// Counts an ad that ended, whatever its result, towards the session limit.
void InterstitialAdsManager::OnInterstitialWatched(bool, bool) { ++_interstitialsShownCount; }

void InterstitialAdsManager::Serialize() const {
    _storage.Set(NextLevelUpInterstitialLevelKey, _levelUpNextInterstitialLevel);
}

void InterstitialAdsManager::Release() {
    if (_released) return;
    _released = true;
    _popupManager->PopupClosedEvent -=
        PopupManager::PopupClosedEventHandler::Bind(this, &InterstitialAdsManager::OnPopupClosed);
    if (_islandsManager != nullptr)
        _islandsManager->IslandChangedEvent -=
            IslandsManager::IslandChangedEventHandler::Bind(this, &InterstitialAdsManager::OnIslandChanged);
    if (_iapStore != nullptr)
        _iapStore->PurchaseSuccessEvent -=
            Callback<void(const Purchase&)>::Bind(this, &InterstitialAdsManager::OnPurchaseSuccess);
}

}  // namespace kor
