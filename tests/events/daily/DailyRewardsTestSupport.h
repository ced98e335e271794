// The daily rewards in tests: their configuration built from text as the registry builds it, a
// rewarded-video placement the test steers, and a fixture with a game state, statistics, a popup
// queue and a tutorial manager whose only tutorial is the last initial one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/IVideoAdPlacement.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "events/daily/DailyRewardPopupRequest.h"
#include "events/daily/DailyRewardStreakProperties.h"
#include "events/daily/DailyRewardsManager.h"
#include "events/daily/DailyRewardsProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "quests/tutorial/TutorialTestSupport.h"

namespace kor::testing {

class DailyRewardsConfig {
public:
    explicit DailyRewardsConfig(std::string text)
        : _text(std::move(text)),
          _dict(ConfigurationText{_text}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))) {
        std::vector<const DailyRewardStreakProperties*> streaks;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", DailyRewardStreakProperties::TypeName)) {
            _streaks.push_back(std::make_unique<DailyRewardStreakProperties>(_dict, key));
            streaks.push_back(_streaks.back().get());
        }
        _properties = std::make_unique<DailyRewardsProperties>(_dict, DailyRewardsProperties::BaseKeyName, streaks);
    }
    const DailyRewardsProperties& Properties() const { return *_properties; }

private:
    std::string _text;
    CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<DailyRewardStreakProperties>> _streaks;
    std::unique_ptr<DailyRewardsProperties> _properties;
};

// From level 3 (250 experience in the game state's test levels); two streaks of 3 and 7 days.
inline constexpr std::string_view TwoStreaks =
    "dailyRewards.type=dailyRewards\ndailyRewards.minimumLevel=3\n"
    "streakA.type=dailyRewardStreak\nstreakA.rewards=[Cash,100|Cash,200|Gold,3]\n"
    "streakB.type=dailyRewardStreak\n"
    "streakB.rewards=[Cash,10|Cash,20|Cash,30|Cash,40|Cash,50|Cash,60|Gold,7]\n";

// A placement the test steers: ready or not, and what a show does.
class FakeVideoPlacement final : public IVideoAdPlacement {
public:
    enum class Mode {
        Refuse,   // no video starts: ShowAd returns false
        Hold,     // the video starts and its end is given by the test (End)
        Watched,  // the video starts and is watched to the end at once
        Failed,   // the video starts and fails at once
    };

    bool IsReady() const override { return Ready; }
    bool ShowAd(Callback<void(bool, bool)> callback, VideoSource source) override {
        ++Shows;
        LastSource = source;
        switch (ShowMode) {
            case Mode::Refuse: return false;
            case Mode::Hold: _pending = std::move(callback); return true;
            case Mode::Watched: callback(true, false); return true;
            case Mode::Failed: callback(false, false); return true;
        }
        return false;
    }
    Event<void()>& AvailabilityChangedEvent() override { return _availability; }

    void SetReady(bool ready) {
        Ready = ready;
        _availability.Invoke();
    }
    bool HasPending() const { return static_cast<bool>(_pending); }
    // Ends the held video.
    void End(bool success) {
        auto callback = std::move(_pending);
        _pending = {};
        if (callback) callback(success, false);
    }
    std::size_t Listeners() const { return _availability.Count(); }

    bool Ready = false;
    Mode ShowMode = Mode::Watched;
    int Shows = 0;
    VideoSource LastSource = VideoSource::Unknown;

private:
    Callback<void(bool, bool)> _pending;
    Event<void()> _availability;
};

class DailyRewardsTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        _config = std::make_unique<DailyRewardsConfig>(std::string(TwoStreaks));
        StartGame();
    }
    void TearDown() override {
        _manager.reset();
        _tutorials.reset();
        Popups().ClearAllPopups();
        GameStatsTest::TearDown();
    }

    void UseConfig(std::string text) { _config = std::make_unique<DailyRewardsConfig>(std::move(text)); }

    // The tutorial manager of this start: its one tutorial (BuildCommunity) done or not.
    TutorialManager& StartTutorials(bool initialTutorialDone) {
        _manager.reset();
        _tutorials.reset();
        if (initialTutorialDone) TutorialManager::CompleteAll(TutorialStorage());
        TutorialManager::Collaborators collaborators{.gameState = &State(), .gameStats = &Stats(),
                                                     .popupManager = &Popups()};
        _tutorials = std::make_unique<TutorialManager>(
            TutorialStorage(), collaborators, TestTable({{TutorialType::BuildCommunity, true}}));
        return *_tutorials;
    }
    // A start of the game (the day lapses in it when enabled); the placement may be none.
    DailyRewardsManager& StartManager(FakeVideoPlacement* placement) {
        if (_manager) _manager->Serialize();
        _manager.reset();
        if (!_tutorials) StartTutorials(true);
        _manager = std::make_unique<DailyRewardsManager>(ManagerStorage(), State(), Popups(), *_tutorials, Stats(),
                                                         _config->Properties(), placement);
        return *_manager;
    }
    DailyRewardsManager& Manager() { return *_manager; }
    // The placement the tests hand the manager; it outlives every manager of the test.
    FakeVideoPlacement& Video() { return _video; }
    TutorialManager& Tutorials() { return *_tutorials; }

    // Raises the level to 3 (the minimum of TwoStreaks) and lets the display show it.
    void ReachLevel3() {
        State().EarnCurrencies(Currency::XPCurrency(250), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 0));
        State().VisuallyLevelledUp(State().Level());
    }
    // One frame of that many seconds: the trusted clock moves by as much.
    void Pass(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }

    // The daily popup requests made since the last call, open or queued, then cleared.
    std::vector<std::shared_ptr<DailyRewardPopupRequest>> TakeDailyPopups() {
        std::vector<std::shared_ptr<DailyRewardPopupRequest>> found;
        // With no popup open the first request opens at once; none waits behind it here.
        for (const auto& request : Popups().OpenedPopupRequests())
            if (auto typed = std::dynamic_pointer_cast<DailyRewardPopupRequest>(request)) found.push_back(typed);
        Popups().ClearAllPopups();
        return found;
    }

    static StorageDictionary ManagerStorage() {
        return StorageController::GameRoot().GetStorageDict("DailyRewardsManager");
    }
    static StorageDictionary TutorialStorage() { return StorageController::GameRoot().GetStorageDict("TutorialManager"); }

private:
    FakeVideoPlacement _video;
    std::unique_ptr<DailyRewardsConfig> _config;
    std::unique_ptr<TutorialManager> _tutorials;
    std::unique_ptr<DailyRewardsManager> _manager;
};

}  // namespace kor::testing
