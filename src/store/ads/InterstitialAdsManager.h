// When a full-screen interstitial interrupts play: after the level-up popup closes (at most once per
// LevelAmount levels, after LevelMinutesPlayed minutes in total) and during normal play when a popup
// closes or the island changes (at most once per IngameIntervalSeconds of this session's play). At
// most MaxPerSession per game, none for CooldownAfterIapSeconds after a purchase (trusted clock),
// none while a tutorial runs.
// Its waterfall asks for the interstitial network, which the pool of this build does not hold, so
// the rules run on every trigger and nothing ever shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "economy/properties/IslandId.h"
#include "presentation/popups/PopupRequest.h"
#include "store/InterstitialAdsProperties.h"
#include "store/ads/AdWaterfall.h"

namespace kor {

class CriticalProcesses;
class GameState;
class IAPStore;
class IslandsManager;
class PopupManager;
class TutorialIntermediary;
struct Purchase;

class InterstitialAdsManager {
public:
    static constexpr std::string_view NextLevelUpInterstitialLevelKey = "NextLevelUpInterstitialLevel";

    // Every collaborator is not owned and outlives the manager; the islands manager, the tutorial
    // go-between and the store may be null (no trigger from them).
    InterstitialAdsManager(StorageDictionary storage, GameState& gameState, PopupManager& popupManager,
                           IslandsManager* islandsManager, AdProviderPool& adProviderPool,
                           TutorialIntermediary* tutorialManager, CriticalProcesses& criticalProcesses,
                           IAPStore* iapStore, const InterstitialAdsProperties& properties);
    ~InterstitialAdsManager();
    InterstitialAdsManager(const InterstitialAdsManager&) = delete;
    InterstitialAdsManager& operator=(const InterstitialAdsManager&) = delete;

    bool IsReady() const;
    bool LevelUpInterstitialIsReady() const;
    bool InGameInterstitialReady() const;
    bool ShowAd();
    void TryShowInGameInterstitial();

    Event<void()> AvailabilityChangedEvent;

    void Serialize() const;
    void Release();

    // Handlers, public for the triggers' tests.
    void OnPopupClosed(const PopupRequestPtr& request, bool instant);
    void OnIslandChanged(IslandId islandId, bool isVisiting);
    void OnAdAvailabilityChangedEvent(AdProviderType type);
    void OnPurchaseSuccess(const Purchase& purchase);
    void OnInterstitialWatched(bool success, bool clicked);

    std::int32_t InterstitialsShownCount() const { return _interstitialsShownCount; }
    std::int32_t LevelUpNextInterstitialLevel() const { return _levelUpNextInterstitialLevel; }
    std::int32_t InGameNextInterstitialSecondsPlayed() const { return _inGameNextInterstitialSecondsPlayed; }
    DateTime CooldownAfterIAPPurchased() const { return _cooldownAfterIAPPurchased; }
    const AdWaterfall& Waterfall() const { return _adWaterfall; }

private:
    StorageDictionary _storage;
    AdWaterfall _adWaterfall;
    GameState* _gameState;                 // not owned
    PopupManager* _popupManager;           // not owned
    IslandsManager* _islandsManager;       // not owned; may be null
    AdProviderPool* _adProviderPool;       // not owned
    TutorialIntermediary* _tutorialManager;  // not owned; may be null
    IAPStore* _iapStore;                   // not owned; may be null
    const InterstitialAdsProperties* _properties;  // not owned
    std::int32_t _interstitialsShownCount = 0;
    std::int32_t _levelUpNextInterstitialLevel = 1;
    std::int32_t _inGameNextInterstitialSecondsPlayed = 0;
    DateTime _cooldownAfterIAPPurchased = DateTime::MinValue;
    bool _released = false;
};

}  // namespace kor
