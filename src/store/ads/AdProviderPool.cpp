/*
 * Runs the life of an ad show over a set of adapters fixed at construction. The constructor
 * restores the day's count and starts a routine that initialises the adapters one after another,
 * then caches. ShowAd gives each show a number, and the adapter's answer and the timeout both end
 * in OnAdWatched, where that number decides which of them counts. Ending a show updates the
 * statistics, frees the pool, runs the caller's callback and starts caching again, with the
 * sequence type that follows from the new count.
 */
#include "store/ads/AdProviderPool.h"

#include <algorithm>
#include <utility>

#include "analytics/Analytics.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "store/ads/AdMobVideoAdsProvider.h"

namespace kor {

namespace {

std::vector<std::unique_ptr<IAdProvider>> GameProviders(RoutineRunner& routineRunner) {
    // The only network of this build; it never reports an ad ready, so nothing shows through the pool.
    std::vector<std::unique_ptr<IAdProvider>> providers;
    providers.push_back(std::make_unique<AdMobVideoAdsProvider>(routineRunner));
    return providers;
}

}  // namespace

AdProviderPool::AdProviderPool(StorageDictionary storage, RoutineRunner& routineRunner,
                               CriticalProcesses& criticalProcesses, GameStats& gameStats,
                               const AdSequenceProperties& adSequenceProperties)
    : AdProviderPool(std::move(storage), routineRunner, criticalProcesses, gameStats, adSequenceProperties,
                     GameProviders(routineRunner)) {}

AdProviderPool::AdProviderPool(StorageDictionary storage, RoutineRunner& routineRunner,
                               CriticalProcesses& criticalProcesses, GameStats& gameStats,
                               const AdSequenceProperties& adSequenceProperties,
                               std::vector<std::unique_ptr<IAdProvider>> providers)
    : _storage(std::move(storage)),
      _routineRunner(&routineRunner),
      _criticalProcesses(&criticalProcesses),
      _gameStats(&gameStats),
      _adSequenceProperties(&adSequenceProperties),
      _answerTimeout(routineRunner) {
    _videosWatchedToday = _storage.Get<std::int32_t>(VideosWatchedTodayKey, 0);
    // Without a stored expiry the day ends at the coming midnight, the start of today plus one
    // day.
    _todayExpireTime = _storage.GetDateTime(TodayExpireTimeKey, AntiCheatDateTime::Today().AddDays(1));
    _currentAdSequenceType = _adSequenceProperties->GetAdSequenceType(_videosWatchedToday);
    for (auto& provider : providers) {
        // Null entries and repeated types are dropped; of two adapters with the same type the
        // first one given stays. Find relies on this, since it returns the first match.
        if (!provider || Find(provider->AdProviderType()) != nullptr) continue;
        _adProviders.push_back(std::move(provider));
    }
    for (auto& provider : _adProviders)
        provider->AddAvailabilityChangedHandler(
            AdAvailabilityChangedEventHandler::Bind(this, &AdProviderPool::OnAvailabilityChanged));
    // Set before the routine starts, because the routine's end clears it; set afterwards, it would
    // stay true if the routine finished within StartCoroutine.
    _initializing = true;
    _initializeRoutine = _routineRunner->StartCoroutine(InitializeProvidersRoutine());
}

AdProviderPool::~AdProviderPool() {
    // A show cut off by the end of the game leaves nothing registered.
    if (_watchingAd) _criticalProcesses->UnregisterCriticalProcess(this);
    for (auto& provider : _adProviders)
        provider->RemoveAvailabilityChangedHandler(
            AdAvailabilityChangedEventHandler::Bind(this, &AdProviderPool::OnAvailabilityChanged));
}

// Returns null without logging, so readiness can be asked often; GetAdProvider adds the warning
// for the show path.
IAdProvider* AdProviderPool::Find(AdProviderType type) const {
    for (const auto& provider : _adProviders)
        if (provider->AdProviderType() == type) return provider.get();
    return nullptr;
}

IAdProvider* AdProviderPool::GetAdProvider(AdProviderType type) const {
    IAdProvider* provider = Find(type);
    if (provider == nullptr) engine::Log::Warning("Missing AdProvider '" + AdProviderTypeName(type) + "'");
    return provider;
}

bool AdProviderPool::IsReady(AdProviderType type) const {
    if (_watchingAd || _initializing) return false;
    const IAdProvider* provider = Find(type);
    return provider != nullptr && provider->IsReady();
}

bool AdProviderPool::ShowAd(AdProviderType type, AdWatchedCallback callback, VideoSource source) {
    IAdProvider* provider = GetAdProvider(type);
    // Other critical processes are not looked at here; AdWaterfall checks them before it calls.
    if (_watchingAd || _released || provider == nullptr || !provider->IsReady()) return false;
    // The show counts as running before the adapter is asked: an adapter may answer within ShowAd.
    const std::uint64_t show = ++_show;
    _watchingAd = true;
    _showCallback = std::move(callback);
    _criticalProcesses->RegisterCriticalProcess(this);
    const bool started = provider->ShowAd([this, show, provider, source](bool success, bool clicked) {
        OnAdWatched(show, *provider, success, clicked, source);
    });
    if (!started) {
        // An unchanged number means no answer came during the call, so the show is undone here,
        // and advancing the number makes a later answer stale. A changed number means OnAdWatched
        // has already cleaned up, and its callback may have begun another show that must not be
        // touched.
        if (show == _show) {
            ++_show;
            _watchingAd = false;
            _showCallback = {};
            _criticalProcesses->UnregisterCriticalProcess(this);
        }
        engine::Log::Error("Failed to ShowAd for '" + AdProviderTypeName(type) + "'");
        return false;
    }
    if (show != _show) return true;  // answered already
    _answerTimeout.Start([this, show, provider, source] {
        engine::Log::Warning("No answer from AdProvider '" + AdProviderTypeName(provider->AdProviderType()) +
                             "': the ad counts as failed");
        OnAdWatched(show, *provider, false, false, source);
    });
    return true;
}

// Ends a show, whether the adapter answered or the timeout did. A cancelled video is reported to
// analytics and still counts a click, while a failed interstitial counts nothing.
void AdProviderPool::OnAdWatched(std::uint64_t show, IAdProvider& provider, bool success, bool clicked,
                                 VideoSource source) {
    // Only the first answer of the running show counts: a late or repeated answer changes nothing.
    if (show != _show) return;
    // Advancing the number closes the show: if show 1 is answered, the number becomes 2, and a
    // second answer carrying 1 returns above.
    ++_show;
    _answerTimeout.Stop();
    if (success) {
        switch (provider.AdType()) {
            case AdType::Video:
                _gameStats->AddNumberOfVideosWatched(1, source);
                if (clicked) _gameStats->AddNumberOfVideosClicked(1, source);
                IncrementVideosWatchedToday();
                break;
            case AdType::Interstitial:
                _gameStats->AddNumberOfInterstitialsWatched(1);
                if (clicked) _gameStats->AddNumberOfInterstitialsClicked(1);
                break;
            default:
                engine::Log::Error("Failed to count stats for AdType '" +
                                   std::to_string(static_cast<std::int32_t>(provider.AdType())) + "'");
                break;
        }
    } else if (provider.AdType() == AdType::Video) {
        Analytics::VideoCanceled(source);
        if (clicked) _gameStats->AddNumberOfVideosClicked(1, source);
    }
    _watchingAd = false;
    // The callback runs last, from a local copy, with the show flag cleared and the critical
    // process unregistered. It can therefore start another show at once, and that show's callback
    // is not overwritten here.
    AdWatchedCallback callback = std::move(_showCallback);
    _showCallback = {};
    _criticalProcesses->UnregisterCriticalProcess(this);
    if (callback) callback(success, clicked);
    // Runs after the count has changed, so the adapters are asked for the kind of ad that is now
    // due.
    if (!_released) StartCaching();
}

void AdProviderPool::IncrementVideosWatchedToday() {
    // The expiry is tested only when a video is counted. With 3 videos stored and the expiry
    // passed, the count drops to 0 and then becomes 1, and the sequence type is looked up for 1.
    if (_todayExpireTime < AntiCheatDateTime::Now()) {
        _videosWatchedToday = 0;
        _todayExpireTime = AntiCheatDateTime::Today().AddDays(1);
    }
    ++_videosWatchedToday;
    _currentAdSequenceType = _adSequenceProperties->GetAdSequenceType(_videosWatchedToday);
}

void AdProviderPool::OnAvailabilityChanged(IAdProvider& provider) {
    AdAvailabilityChangedEvent.Invoke(provider.AdProviderType());
}

void AdProviderPool::StartCaching() {
    // A new pass replaces one still running, so two passes never ask the adapters side by side.
    // IsRunning is checked because the kept id can belong to a routine that has ended.
    if (_cacheRoutine && _routineRunner->IsRunning(_cacheRoutine)) _routineRunner->StopCoroutine(_cacheRoutine);
    _cacheRoutine = {};
    _cacheRoutine = _routineRunner->StartCoroutine(CacheProvidersRoutine());
}

engine::Routine AdProviderPool::InitializeProvidersRoutine() {
    // Each adapter's routine is yielded in turn, so the pool stays not ready until the last one
    // has finished.
    for (std::size_t i = 0; i < _adProviders.size(); ++i) co_yield _adProviders[i]->Initialize();
    _initializeRoutine = {};
    _initializing = false;
    StartCaching();
}

engine::Routine AdProviderPool::CacheProvidersRoutine() {
    for (std::size_t i = 0; i < _adProviders.size(); ++i) {
        // An adapter whose initialisation failed is passed over, and the others still cache.
        if (_adProviders[i]->AdProviderState() == AdProviderState::Initialized)
            co_yield _adProviders[i]->StartCaching(_currentAdSequenceType);
    }
    _cacheRoutine = {};
}

// Takes effect once. Afterwards ShowAd refuses and a finished show no longer starts caching; the
// timeout is stopped, so only the adapter's own answer can still end a running show.
void AdProviderPool::Release() {
    if (_released) return;
    _released = true;
    _answerTimeout.Stop();
    for (auto& provider : _adProviders) provider->Release();
}

// Writes the two values the constructor reads back. The sequence type is not stored because it is
// derived from the count.
void AdProviderPool::Serialize() const {
    _storage.Set(VideosWatchedTodayKey, _videosWatchedToday);
    _storage.Set(TodayExpireTimeKey, _todayExpireTime);
}

}  // namespace kor
