// The one layer between the ad placements and the ad networks, one per game: owns the registered
// network adapters, initialises them, asks them to cache the kind of ad the day's sequence names,
// shows an ad through one of them (a critical process while it shows), counts every finished ad in
// the statistics and keeps the number of rewarded videos completed today (reset at the trusted
// local midnight). A show that gets no answer ends as failed after AdAnswerTimeout's bounded wait.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/VideoSource.h"
#include "foundation/application/CriticalProcesses.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "store/AdSequenceProperties.h"
#include "store/ads/AdAnswerTimeout.h"
#include "store/ads/IAdProvider.h"

namespace kor {

class GameStats;

class AdProviderPool {
public:
    static constexpr std::string_view VideosWatchedTodayKey = "VideosWatchedToday";
    static constexpr std::string_view TodayExpireTimeKey = "TodayExpireTime";

    using AdAvailabilityChangedHandler = Callback<void(AdProviderType type)>;

    // Registers the game's adapters (the inert AdMob facade) and starts their initialisation. The
    // collaborators are not owned and outlive the pool.
    AdProviderPool(StorageDictionary storage, RoutineRunner& routineRunner, CriticalProcesses& criticalProcesses,
                   GameStats& gameStats, const AdSequenceProperties& adSequenceProperties);
    // The same with the adapters given, in registration order (tests, and builds with other networks).
    AdProviderPool(StorageDictionary storage, RoutineRunner& routineRunner, CriticalProcesses& criticalProcesses,
                   GameStats& gameStats, const AdSequenceProperties& adSequenceProperties,
                   std::vector<std::unique_ptr<IAdProvider>> providers);
    ~AdProviderPool();
    AdProviderPool(const AdProviderPool&) = delete;
    AdProviderPool& operator=(const AdProviderPool&) = delete;

    bool AdProviderExists(AdProviderType type) const { return Find(type) != nullptr; }
    // False while an ad shows or the adapters initialise; else the adapter's readiness.
    bool IsReady(AdProviderType type) const;
    // False when an ad shows already, the adapter is missing or not ready, or refuses. When true the
    // callback runs exactly once: when the ad ends, or as failed when no answer came in time.
    bool ShowAd(AdProviderType type, AdWatchedCallback callback, VideoSource source);

    Event<void(AdProviderType type)> AdAvailabilityChangedEvent;

    std::int32_t VideosWatchedToday() const { return _videosWatchedToday; }
    DateTime TodayExpireTime() const { return _todayExpireTime; }
    AdSequenceType CurrentAdSequenceType() const { return _currentAdSequenceType; }
    bool IsWatchingAd() const { return _watchingAd; }
    bool IsInitializing() const { return _initializing; }

    void Release();
    void Serialize() const;

private:
    IAdProvider* Find(AdProviderType type) const;
    IAdProvider* GetAdProvider(AdProviderType type) const;
    void OnAvailabilityChanged(IAdProvider& provider);
    void OnAdWatched(std::uint64_t show, IAdProvider& provider, bool success, bool clicked, VideoSource source);
    void IncrementVideosWatchedToday();
    void StartCaching();
    engine::Routine InitializeProvidersRoutine();
    engine::Routine CacheProvidersRoutine();

    StorageDictionary _storage;
    RoutineRunner* _routineRunner;           // not owned
    CriticalProcesses* _criticalProcesses;   // not owned
    GameStats* _gameStats;                   // not owned
    const AdSequenceProperties* _adSequenceProperties;  // not owned
    std::vector<std::unique_ptr<IAdProvider>> _adProviders;  // registration order, one per type
    std::int32_t _videosWatchedToday = 0;
    DateTime _todayExpireTime;
    AdSequenceType _currentAdSequenceType = AdSequenceType::Unknown;
    RoutineRunner::RoutineId _initializeRoutine;
    RoutineRunner::RoutineId _cacheRoutine;
    bool _initializing = false;
    bool _watchingAd = false;
    // The running show: its number (answers of an earlier show are ignored) and the caller's callback.
    std::uint64_t _show = 0;
    AdWatchedCallback _showCallback;
    AdAnswerTimeout _answerTimeout;
    bool _released = false;
};

}  // namespace kor
