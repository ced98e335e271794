// What the three rewarded-video placements share: their stored pacing state (when the placement
// unlocked, the videos watched in the current window), the remaining times computed from it, and
// showing a video through the publisher's ad plugin.
//
// A show is one request to the plugin. The caller's callback runs exactly once for every show that
// started: with success only when the plugin reports the video played, as failed when it reports a
// failure, and as failed when no answer comes within AdAnswerTimeout's bounded wait. While a show
// runs the placement is busy (IsReady false) and registers a critical process, so a restart does not
// cut the video short; both end with the show.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/IVideoAdPlacement.h"
#include "engine/core/Log.h"
#include "foundation/application/CriticalProcesses.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/DateTime.h"
#include "store/VideoAdsPropertiesBase.h"
#include "store/ads/AdAnswerTimeout.h"
#include "store/ads/AdProviderPool.h"
#include "store/ads/AdWaterfall.h"
#include "store/ads/IRewardedVideoPlugin.h"

namespace kor {

template <class TProperties>
    requires std::derived_from<TProperties, VideoAdsPropertiesBase>
class BaseVideoAdsManager : public IVideoAdPlacement {
public:
    static constexpr std::string_view UnlockStartTimeKey = "UnlockStartTime";
    static constexpr std::string_view WatchedVideoTimestampsKey = "WatchedVideoTimestamps";
    static constexpr float ProviderAvailabilityValidationDelayInSeconds = 30.0f;

    // Every collaborator is not owned and outlives the placement; the plugin may be null (no video
    // can start).
    BaseVideoAdsManager(StorageDictionary storage, AdProviderPool& adProviderPool, CriticalProcesses& criticalProcesses,
                        RoutineRunner& routineRunner, const TProperties& properties, IRewardedVideoPlugin* plugin)
        : _storage(std::move(storage)),
          _adProviderPool(&adProviderPool),
          _properties(&properties),
          _adWaterfall(adProviderPool, criticalProcesses, {AdProviderType::AdMobVideo}),
          _routineRunner(&routineRunner),
          _criticalProcesses(&criticalProcesses),
          _plugin(plugin),
          _answerTimeout(routineRunner) {
        Deserialize();
        _unlockTime = _unlockStartTime.AddSeconds(_properties->UnlockSeconds());
        _adProviderPool->AdAvailabilityChangedEvent +=
            AdProviderPool::AdAvailabilityChangedHandler::Bind(this, &BaseVideoAdsManager::OnAdAvailabilityChangedEvent);
    }
    ~BaseVideoAdsManager() override {
        _answerTimeout.Stop();
        StopAvailabilityRoutine();
        if (_watchingAd) _criticalProcesses->UnregisterCriticalProcess(this);
        _adProviderPool->AdAvailabilityChangedEvent -=
            AdProviderPool::AdAvailabilityChangedHandler::Bind(this, &BaseVideoAdsManager::OnAdAvailabilityChangedEvent);
    }
    BaseVideoAdsManager(const BaseVideoAdsManager&) = delete;
    BaseVideoAdsManager& operator=(const BaseVideoAdsManager&) = delete;

    // A video can start: the plugin is connected and no show of this placement runs.
    bool IsReady() const override { return _plugin != nullptr && !_watchingAd; }

    // False when no video can start: no plugin, a show of this placement running, or another critical
    // process (a purchase, a video of another placement: the plugin plays one at a time).
    bool ShowAd(Callback<void(bool success, bool clicked)> callback, VideoSource source) override {
        if (!IsReady() || _criticalProcesses->HasCriticalProcess()) return false;
        (void)source;  // the plugin plays every placement's video alike
        const std::uint64_t show = ++_show;
        _watchingAd = true;
        _showCallback = std::move(callback);
        _criticalProcesses->RegisterCriticalProcess(this);
        _answerTimeout.Start([this, show] {
            engine::Log::Warning("The ad plugin did not answer: the video counts as failed");
            EndShow(show, false);
        });
        AvailabilityChangedEvent().Invoke();
        // The plugin outlives the game: an answer after the placement is gone reaches nothing.
        _plugin->LoadAd([alive = std::weak_ptr<BaseVideoAdsManager*>(_alive), show](bool played) {
            const auto self = alive.lock();
            if (!self) return;
            if (played) engine::Log::Info("广告回调发奖");
            (*self)->EndShow(show, played);
        });
        return true;
    }

    Event<void()>& AvailabilityChangedEvent() override { return _availabilityChangedEvent; }

    bool IsWatchingAd() const { return _watchingAd; }
    // Whether the publisher's plugin is connected: without it no video can ever start.
    bool HasPlugin() const { return _plugin != nullptr; }

    double RemainingUnlockSeconds() const { return (_unlockTime - AntiCheatDateTime::UtcNow()).TotalSeconds(); }
    double RemainingVideoTimeoutSeconds() const {
        if (_watchedVideoTimestamps.empty()) return 0;
        return _properties->TimeoutSeconds() - SecondsSince(_watchedVideoTimestamps.back());
    }
    double RemainingVideoTimespanTimeoutSeconds() const {
        if (_properties->MaxVideosPerTimespan() == 0) return std::numeric_limits<double>::max();
        if (_watchedVideoTimestamps.empty() ||
            _watchedVideoTimestamps.size() < static_cast<std::size_t>(std::max(0, _properties->MaxVideosPerTimespan())))
            return 0;
        return WatchedVideoTimespanSeconds() - SecondsSince(_watchedVideoTimestamps.front());
    }
    std::int32_t WatchedVideoTimespanSeconds() const { return _properties->TimespanDurationHours() * 3600; }
    // Never negative; infinity when the window allows no video at all.
    float RemainingSecondsUntilNextVideo() const {
        return std::max({0.0f, static_cast<float>(RemainingUnlockSeconds()),
                         static_cast<float>(RemainingVideoTimeoutSeconds()),
                         static_cast<float>(RemainingVideoTimespanTimeoutSeconds())});
    }

    const std::vector<DateTime>& WatchedVideoTimestamps() const { return _watchedVideoTimestamps; }
    DateTime UnlockStartTime() const { return _unlockStartTime; }
    const AdWaterfall& Waterfall() const { return _adWaterfall; }

    void Serialize() const {
        _storage.Set(UnlockStartTimeKey, _unlockStartTime);
        _storage.Set(WatchedVideoTimestampsKey, _watchedVideoTimestamps);
    }

    // Drops the timestamps that left the counting window.
    void PruneWatchedVideoTimestamps() {
        const DateTime now = AntiCheatDateTime::UtcNow();
        std::erase_if(_watchedVideoTimestamps, [this, now](const DateTime& t) {
            return (now - t).TotalHours() >= _properties->TimespanDurationHours();
        });
    }

protected:
    // Records a watched video in the pacing window and announces when the next one is due.
    void OnVideoWatched(bool success, bool clicked, const Callback<void(bool, bool)>& callback) {
        PruneWatchedVideoTimestamps();
        _watchedVideoTimestamps.push_back(AntiCheatDateTime::UtcNow());
        StartAvailabilityRoutine(RemainingSecondsUntilNextVideo());
        if (callback) callback(success, clicked);
    }

    const TProperties& Properties() const { return *_properties; }

private:
    static double SecondsSince(const DateTime& t) { return (AntiCheatDateTime::UtcNow() - t).TotalSeconds(); }

    void Deserialize() {
        _unlockStartTime = _storage.Contains(UnlockStartTimeKey)
                               ? _storage.GetDateTime(UnlockStartTimeKey, AntiCheatDateTime::UtcNow())
                               : AntiCheatDateTime::UtcNow();
        _watchedVideoTimestamps = _storage.GetDateTimeList(WatchedVideoTimestampsKey);
    }

    // Only the first end of the running show counts: a late or repeated plugin answer after the
    // timeout, or a second answer, changes nothing.
    void EndShow(std::uint64_t show, bool played) {
        if (show != _show || !_watchingAd) return;
        ++_show;
        _answerTimeout.Stop();
        _watchingAd = false;
        _criticalProcesses->UnregisterCriticalProcess(this);
        auto callback = std::move(_showCallback);
        _showCallback = {};
        if (callback) callback(played, played);
        AvailabilityChangedEvent().Invoke();
    }

    void OnAdAvailabilityChangedEvent(AdProviderType providerType) {
        if (_adWaterfall.ContainsAdProvider(providerType)) AvailabilityChangedEvent().Invoke();
    }

    void StartAvailabilityRoutine(float delay) {
        StopAvailabilityRoutine();
        _availabilityRoutine = _routineRunner->StartCoroutine(AvailabilityRoutine(delay));
    }
    void StopAvailabilityRoutine() {
        if (_availabilityRoutine && _routineRunner->IsRunning(_availabilityRoutine))
            _routineRunner->StopCoroutine(_availabilityRoutine);
        _availabilityRoutine = {};
    }
    engine::Routine AvailabilityRoutine(float delay) {
        co_yield engine::WaitForSecondsRealtime(delay);
        PruneWatchedVideoTimestamps();
        _availabilityRoutine = {};
        if (IsReady())
            AvailabilityChangedEvent().Invoke();
        else
            StartAvailabilityRoutine(std::max(RemainingSecondsUntilNextVideo(), ProviderAvailabilityValidationDelayInSeconds));
    }

    StorageDictionary _storage;
    AdProviderPool* _adProviderPool;   // not owned
    const TProperties* _properties;    // not owned
    AdWaterfall _adWaterfall;
    RoutineRunner* _routineRunner;     // not owned
    CriticalProcesses* _criticalProcesses;  // not owned
    IRewardedVideoPlugin* _plugin;     // not owned; may be null
    DateTime _unlockTime;
    DateTime _unlockStartTime;
    std::vector<DateTime> _watchedVideoTimestamps;  // trusted UTC, oldest first
    RoutineRunner::RoutineId _availabilityRoutine;
    Event<void()> _availabilityChangedEvent;
    bool _watchingAd = false;
    std::uint64_t _show = 0;
    Callback<void(bool, bool)> _showCallback;
    AdAnswerTimeout _answerTimeout;
    // Lets the plugin's kept callback find out whether the placement still exists.
    std::shared_ptr<BaseVideoAdsManager*> _alive = std::make_shared<BaseVideoAdsManager*>(this);
};

}  // namespace kor
