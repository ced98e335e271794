// Test support for the ads: a fixture with the game state, the statistics, the critical processes and
// the game's routine runner on the frame-stepping harness (whose clock also drives the trusted clock),
// a configuration made from text, and scripted stand-ins for an ad network and for the publisher's ad
// plugin that answer only when the test tells them to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "economy/statistics/GameStats.h"
#include "foundation/application/CriticalProcesses.h"
#include "foundation/config/Parser.h"
#include "foundation/config/PropertiesDictionary.h"
#include "store/ads/AdMobVideoAdsProvider.h"
#include "store/ads/IAdProvider.h"
#include "store/ads/IRewardedVideoPlugin.h"
#include "store/ads/TestInterstitialProvider.h"
#include "store/ads/TestVideoProvider.h"

namespace kor::testing {

// An ad network whose shows end only when the test answers them (or never).
class ScriptedAdProvider final : public IAdProvider {
public:
    ScriptedAdProvider(kor::AdProviderType providerType, kor::AdType adType) : _providerType(providerType), _adType(adType) {}

    bool IsReady() const override { return ready; }
    kor::AdType AdType() const override { return _adType; }
    kor::AdProviderType AdProviderType() const override { return _providerType; }
    kor::AdProviderState AdProviderState() const override { return AdProviderState::Initialized; }
    void AddAvailabilityChangedHandler(AdAvailabilityChangedEventHandler handler) override {
        availabilityChanged.Add(std::move(handler));
    }
    void RemoveAvailabilityChangedHandler(const AdAvailabilityChangedEventHandler& handler) override {
        availabilityChanged.Remove(handler);
    }
    engine::Routine Initialize() override { co_return; }
    void Release() override {}
    engine::Routine StartCaching(AdSequenceType sequenceType) override {
        cachedKinds.push_back(sequenceType);
        co_return;
    }
    bool ShowAd(AdWatchedCallback callback) override {
        ++shows;
        if (!acceptShows) return false;
        pending = std::move(callback);
        return true;
    }
    // Answers the last show (the kept callback is kept: a test may answer twice).
    void Answer(bool success, bool clicked) const {
        if (pending) pending(success, clicked);
    }

    bool ready = true;
    bool acceptShows = true;
    int shows = 0;
    AdWatchedCallback pending;
    std::vector<AdSequenceType> cachedKinds;
    Event<void(IAdProvider& provider)> availabilityChanged;

private:
    kor::AdProviderType _providerType;
    kor::AdType _adType;
};

// The publisher's plugin as the placements use it, answering when the test says so.
class ScriptedVideoPlugin final : public IRewardedVideoPlugin {
public:
    void LoadAd(Callback<void(bool played)> callback) override {
        ++loads;
        pending = std::move(callback);
        if (answerAtOnce) pending(*answerAtOnce);
    }
    void Answer(bool played) const {
        if (pending) pending(played);
    }

    int loads = 0;
    std::optional<bool> answerAtOnce;
    Callback<void(bool played)> pending;
};

// The callbacks a show received.
struct ShowResults {
    std::vector<std::pair<bool, bool>> calls;
    kor::Callback<void(bool, bool)> Get() {
        return [this](bool success, bool clicked) { calls.emplace_back(success, clicked); };
    }
};

class AdsTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        AdMobVideoAdsProvider::ResetForTesting();
        TestVideoProvider::ResetForTesting();
        TestInterstitialProvider::ResetForTesting();
        StartGameState();
        _stats = std::make_unique<kor::GameStats>(StorageController::GameRoot().GetStorageDict("GameStats"), State());
    }
    void TearDown() override {
        _stats.reset();
        GameStateTest::TearDown();
    }

    // A configuration object of type T read from properties text under its base key.
    template <class T>
    std::unique_ptr<T> Config(std::string_view text) {
        _dictionaries.push_back(std::make_unique<PropertiesDictionary>(Parser::ParsePropertyFileFormat(text)));
        return std::make_unique<T>(*_dictionaries.back(), T::BaseKeyName);
    }

    static StorageDictionary GameDict(std::string_view key) { return StorageController::GameRoot().GetStorageDict(key); }

    kor::GameStats& Stats() { return *_stats; }
    CriticalProcesses& Critical() { return _critical; }

private:
    std::vector<std::unique_ptr<PropertiesDictionary>> _dictionaries;
    std::unique_ptr<kor::GameStats> _stats;
    CriticalProcesses _critical;
};

}  // namespace kor::testing
