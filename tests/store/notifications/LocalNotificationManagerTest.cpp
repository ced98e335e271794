// The local notifications with the recording notifier in place of the device's service: what is
// scheduled when the player leaves (badge order, the sources' order without badges, pause then quit),
// what returning cancels, the permission request by level, and the six come-back reminders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/Notifier.h"
#include "device/Settings.h"
#include "foundation/application/SessionManager.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/platform/Resources.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "store/notifications/ComeBackNotificationsManager.h"
#include "store/notifications/LocalNotificationManager.h"

namespace kor {
namespace {

// The loop has no fallback: if no culture is called "English", the current one stays as it was.
// The exact titles and descriptions expected below hold only for the English texts.
void UseEnglish() {
    engine::Resources::SetContentRoot(KOR5_CONTENT_DIR);
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
}

// A source with fixed plans.
class FixedSource final : public IHasNotification {
public:
    // The plans are moved in once, and GetNotifications hands out a copy, so asking again, as a
    // pause followed by a quit does, gets the same answer.
    explicit FixedSource(std::vector<PlannedNotification> plans) : _plans(std::move(plans)) {}
    std::vector<PlannedNotification> GetNotifications() const override { return _plans; }

private:
    std::vector<PlannedNotification> _plans;
};

// The braces fill PlannedNotification by position: seconds, text key, sound, identifier. Sound is
// off for each plan made here. Plan(60, key, 5) ends up printed with "Sound: No" and "Id: 5";
// leaving out the third argument gives "Id: null".
PlannedNotification Plan(std::int64_t seconds, std::string key, std::optional<std::int32_t> id = std::nullopt) {
    return {seconds, std::move(key), false, id};
}

// Tests act through _session or the manager and read the outcome from the recording notifier. That
// notifier is static and outlives a test, so it is cleared on both sides of each one.
class LocalNotificationManagerTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the settings and the manager
        // exist only while its storage and game state do.
        GameStateTest::SetUp();
        UseEnglish();
        Notifier::Recording().Clear();
        _settingsStorage = StorageController::DeviceRoot().GetStorageDict("Settings");
    }
    void TearDown() override {
        // The manager was given a reference to *_settings, so it has to go before the settings do.
        _manager.reset();
        _settings.reset();
        Notifier::Recording().Clear();
        GameStateTest::TearDown();
    }

    // The switches are written to storage before Settings is built on it, so the new object starts
    // with them. Calling this again in one test replaces manager, settings and game state, while
    // _session and the stored data carry over.
    LocalNotificationManager& NewManager(std::int32_t level, bool notificationsOn = true) {
        _manager.reset();  // before the game state it listens to
        _settingsStorage.Set(Settings::NotificationsEnabledKey, notificationsOn);
        _settingsStorage.Set(Settings::CultureIdentifierKey, std::string("English"));
        _settings = std::make_unique<Settings>(_settingsStorage);
        GameState& state = NewGameStateAt(level);
        // The lambda reads _useBadge when the manager calls it, so a test picks the mode by
        // setting the field.
        _manager = std::make_unique<LocalNotificationManager>(Storage(), *_settings, state, [this] { return _useBadge; },
                                                              _session);
        return *_manager;
    }
    // The level-up popup of that level has been shown.
    void LevelUpShown(std::int32_t level) { State().VisuallyLevelledUpEvent.Invoke(level); }
    // A new game state of a player at that level, built as at a start.
    GameState& NewGameStateAt(std::int32_t level) {
        // The level has to be in storage before StartGameState, which builds the state from it.
        GameStateStorage().Set(GameState::LevelKey, level);
        return StartGameState();
    }
    // Each call opens the same named dictionary of the game save, so a manager built later in a
    // test finds what an earlier one serialized.
    static StorageDictionary Storage() {
        return StorageController::GameRoot().GetStorageDict("LocalNotificationManager");
    }
    // This is a reference to the notifier's list, not a snapshot: take what is needed from an
    // element before the next cancel or schedule changes the list.
    static const std::vector<NativeNotification>& Scheduled() { return Notifier::Recording().Scheduled(); }
    static std::vector<std::int32_t> SecondsOf(const std::vector<NativeNotification>& notifications) {
        std::vector<std::int32_t> seconds;
        for (const NativeNotification& n : notifications) seconds.push_back(n.Seconds);
        return seconds;
    }
    static std::vector<std::int32_t> BadgesOf(const std::vector<NativeNotification>& notifications) {
        std::vector<std::int32_t> badges;
        for (const NativeNotification& n : notifications) badges.push_back(n.BadgeCount);
        return badges;
    }

    SessionManager _session;
    bool _useBadge = true;
    StorageDictionary _settingsStorage;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<LocalNotificationManager> _manager;
};

// The sort runs across sources, not within each one: 300 from the first and 60, 3600 from the
// second become 60, 300, 3600, with badges 1, 2, 3.
TEST_F(LocalNotificationManagerTest, WithBadgesTheNotificationsAreScheduledSoonestFirstAndNumbered) {
    LocalNotificationManager& manager = NewManager(5);
    FixedSource island({Plan(300, "notification_commercial_buildings_ready", 1)});
    FixedSource other({Plan(60, "notification_currency_exchange_ready", 5), Plan(3600, "fishing_quest_end_notification")});
    manager.HasNotification(island);
    manager.HasNotification(other);

    _session.ApplicationPause(true);

    // An ASSERT, because the elements are indexed below and a shorter list must end the test here.
    ASSERT_EQ(Scheduled().size(), 3u);
    EXPECT_EQ(SecondsOf(Scheduled()), (std::vector<std::int32_t>{60, 300, 3600}));
    EXPECT_EQ(BadgesOf(Scheduled()), (std::vector<std::int32_t>{1, 2, 3}));
    const NativeNotification& first = Scheduled()[0];
    EXPECT_EQ(first.Title, "Palmvale 5");
    EXPECT_EQ(first.Description, "Your currency exchange is done. Come and collect it!");
    EXPECT_EQ(first.Id, std::optional<std::int32_t>(5));
    EXPECT_FALSE(first.Sound);
    EXPECT_EQ(Scheduled()[2].Id, std::nullopt);
    EXPECT_EQ(first.ToString(),
              "[Sec: 60; Title: 'Palmvale 5'; Desc:'Your currency exchange is done. Come and collect it!'; Sound: No; "
              "BadgeCount: 1; Id: 5]");
    EXPECT_TRUE(Scheduled()[2].ToString().ends_with("; Id: null]")) << Scheduled()[2].ToString();
}

// With badges off nothing is sorted: registration order, then each source's own order, gives 300,
// 60, 3600. Quitting is used here as the other trigger besides the pause.
TEST_F(LocalNotificationManagerTest, WithoutBadgesTheSourcesOrderIsKeptAndEveryBadgeIsZero) {
    _useBadge = false;
    LocalNotificationManager& manager = NewManager(5);
    FixedSource island({Plan(300, "notification_commercial_buildings_ready", 1)});
    FixedSource other({Plan(60, "notification_currency_exchange_ready", 5), Plan(3600, "fishing_quest_end_notification")});
    manager.HasNotification(island);
    manager.HasNotification(other);

    _session.ApplicationQuit();

    EXPECT_EQ(SecondsOf(Scheduled()), (std::vector<std::int32_t>{300, 60, 3600}));
    EXPECT_EQ(BadgesOf(Scheduled()), (std::vector<std::int32_t>{0, 0, 0}));
}

// Zero is already too late, not only negative delays. Two registrations of three plans give six,
// of which the two at 120 remain. Their badges are 1 and 2, not 5 and 6, so skipped plans use up
// no number.
TEST_F(LocalNotificationManagerTest, PlansDueNowOrEarlierAreSkippedAndASourceRegisteredTwiceIsAskedTwice) {
    LocalNotificationManager& manager = NewManager(5);
    FixedSource source({Plan(0, "notification_commercial_buildings_ready"), Plan(-5, "notification_currency_exchange_ready"),
                        Plan(120, "fishing_quest_end_notification")});
    manager.HasNotification(source);
    manager.HasNotification(source);

    manager.ScheduleNotifications();

    EXPECT_EQ(SecondsOf(Scheduled()), (std::vector<std::int32_t>{120, 120}));
    EXPECT_EQ(BadgesOf(Scheduled()), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(LocalNotificationManagerTest, ReturningCancelsAndPauseThenQuitSchedulesTwiceTheSecondReplacingTheFirst) {
    LocalNotificationManager& manager = NewManager(5);
    FixedSource source({Plan(300, "notification_commercial_buildings_ready", 1)});
    manager.HasNotification(source);
    // CancelCount counts calls to cancel, whether or not anything was there to remove; Cancelled
    // lists the notifications really removed. The two are compared separately below.
    const std::size_t cancelsAtStart = Notifier::Recording().CancelCount();
    EXPECT_EQ(cancelsAtStart, 1u);  // the start clears what an earlier run left

    _session.ApplicationPause(true);
    ASSERT_EQ(Scheduled().size(), 1u);
    _session.ApplicationQuit();
    // The quit cancelled the pause's notification and scheduled its own: one stands, one was removed.
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Notifier::Recording().Cancelled().size(), 1u);
    // One cancel for the pause and one for the quit, as each scheduling clears first. The pause's
    // cancel found nothing, which is why Cancelled holds one entry and not two.
    EXPECT_EQ(Notifier::Recording().CancelCount(), cancelsAtStart + 2);

    _session.ApplicationPause(false);
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_EQ(Notifier::Recording().Cancelled().size(), 2u);
}

TEST_F(LocalNotificationManagerTest, NothingIsScheduledWithNotificationsOffOrWithoutPermissionButReturningStillCancels) {
    {
        LocalNotificationManager& manager = NewManager(5, /*notificationsOn=*/false);
        FixedSource source({Plan(300, "notification_commercial_buildings_ready", 1)});
        manager.HasNotification(source);
        _session.ApplicationPause(true);
        EXPECT_TRUE(Scheduled().empty());
        // The count is taken after the pause, so the extra one below belongs to the return alone.
        const std::size_t cancels = Notifier::Recording().CancelCount();
        _session.ApplicationPause(false);
        EXPECT_EQ(Notifier::Recording().CancelCount(), cancels + 1);
        // The source is registered by reference and ends with this block, so it is taken out while
        // it still exists.
        manager.NoLongerHasNotification(source);
    }
    _manager.reset();
    {
        // Level 2: permission never asked.
        LocalNotificationManager& manager = NewManager(2);
        FixedSource source({Plan(300, "notification_commercial_buildings_ready", 1)});
        manager.HasNotification(source);
        _session.ApplicationPause(true);
        EXPECT_TRUE(Scheduled().empty());
        manager.NoLongerHasNotification(source);
    }
}

TEST_F(LocalNotificationManagerTest, PermissionIsAskedAtEveryStartAboveLevelFourAndAtLevelFourOnlyAfterTheLevelUpToFive) {
    struct Case {
        std::int32_t level;
        bool askedAtStart;
    };
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Notifier::Recording().Clear();
        _manager.reset();
        // Without the stored flag, HasRequestedPermissions can be true only because this very
        // start asked.
        Storage().Remove(LocalNotificationManager::HasRequestedPermissionsKey);
        LocalNotificationManager& manager = NewManager(c.level);
        EXPECT_EQ(manager.HasRequestedPermissions(), c.askedAtStart);
        EXPECT_EQ(Notifier::Recording().PermissionRequests(), c.askedAtStart ? 1u : 0u);
    }

    // The player at level 4: reaching level 4 again asks nothing, the level-up to 5 asks once.
    Notifier::Recording().Clear();
    _manager.reset();
    Storage().Remove(LocalNotificationManager::HasRequestedPermissionsKey);
    LocalNotificationManager& manager = NewManager(4);
    _manager->Serialize();
    // The default is the opposite of the expected value here and in the last check below, so a key
    // that was never written fails the test instead of passing by its default.
    EXPECT_FALSE(Storage().Get<bool>(LocalNotificationManager::HasRequestedPermissionsKey, true));
    LevelUpShown(4);
    EXPECT_EQ(Notifier::Recording().PermissionRequests(), 0u);
    // Level 5 triggers the request; level 6 follows to show that a further level-up does not
    // repeat it, so the total stays at 1.
    LevelUpShown(5);
    LevelUpShown(6);
    EXPECT_EQ(Notifier::Recording().PermissionRequests(), 1u);
    EXPECT_TRUE(manager.HasRequestedPermissions());
    manager.Serialize();
    EXPECT_TRUE(Storage().Get<bool>(LocalNotificationManager::HasRequestedPermissionsKey, false));
}

TEST_F(LocalNotificationManagerTest, ThePermissionAskedOnceIsKeptWithTheSaveAndLetsALevelFourPlayerGetNotifications) {
    NewManager(5);
    // The flag reaches the save only through this call, so it comes before the manager is
    // destroyed. The level 4 manager then reads it back: no new request, yet its notification is
    // scheduled.
    _manager->Serialize();
    _manager.reset();
    Notifier::Recording().Clear();
    LocalNotificationManager& manager = NewManager(4);
    EXPECT_EQ(Notifier::Recording().PermissionRequests(), 0u);
    FixedSource source({Plan(300, "notification_commercial_buildings_ready", 1)});
    manager.HasNotification(source);
    _session.ApplicationPause(true);
    EXPECT_EQ(Scheduled().size(), 1u);
    manager.NoLongerHasNotification(source);
}

TEST_F(LocalNotificationManagerTest, UnregisteringAnUnknownSourceChangesNothing) {
    LocalNotificationManager& manager = NewManager(5);
    FixedSource registered({Plan(300, "notification_commercial_buildings_ready", 1)});
    FixedSource stranger({Plan(60, "notification_currency_exchange_ready", 5)});
    manager.HasNotification(registered);
    // The stranger was never registered; the count must stay 1, so removing it may not take out
    // another source instead.
    manager.NoLongerHasNotification(stranger);
    EXPECT_EQ(manager.SourceCount(), 1u);
    manager.NoLongerHasNotification(registered);
    EXPECT_EQ(manager.SourceCount(), 0u);
    manager.ScheduleNotifications();
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(LocalNotificationManagerTest, TheSixComeBackRemindersCarrySixDistinctTextsAtTheirFixedDays) {
    LocalNotificationManager& manager = NewManager(5);
    ComeBackNotificationsManager comeBack(manager);
    // The come-back manager registers itself on construction, so no HasNotification call is needed
    // here.
    EXPECT_EQ(manager.SourceCount(), 1u);
    // The texts are drawn at random, so one round could be distinct by luck; repeating makes a
    // duplicate likely to show.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<PlannedNotification> plans = comeBack.GetNotifications();
        ASSERT_EQ(plans.size(), 6u);
        std::set<std::string> keys;
        std::vector<std::int64_t> days;
        for (const PlannedNotification& plan : plans) {
            keys.insert(plan.description);
            // 86400 seconds are one day: 604800 / 86400 is 7. The division drops any rest, so the
            // remainder is checked as well.
            days.push_back(plan.seconds / 86400);
            EXPECT_EQ(plan.seconds % 86400, 0);
            EXPECT_EQ(plan.identifier, std::optional<std::int32_t>(2));
            EXPECT_FALSE(plan.sound);
            EXPECT_TRUE(plan.description.starts_with("come_back_notification"));
            // The digits after the prefix are the text's number: "come_back_notification7" gives
            // 7. Seven texts exist for six reminders, so one is left out of each draw.
            const int number = std::stoi(plan.description.substr(std::string("come_back_notification").size()));
            EXPECT_GE(number, 1);
            EXPECT_LE(number, 7);
        }
        EXPECT_EQ(keys.size(), 6u);
        EXPECT_EQ(days, (std::vector<std::int64_t>{7, 15, 30, 60, 120, 240}));
    }
    // Scheduled, the reminders are translated texts, each its own.
    _session.ApplicationPause(true);
    // The pause makes a fresh draw, so the texts are checked by themselves and not against the
    // plans above. All six stand although they share identifier 2.
    ASSERT_EQ(Scheduled().size(), 6u);
    std::set<std::string> texts;
    for (const NativeNotification& n : Scheduled()) texts.insert(n.Description);
    EXPECT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts.count(""), 0u);
    // A text still starting with its key would be one that was not translated.
    for (const std::string& text : texts) EXPECT_FALSE(text.starts_with("come_back_notification")) << text;
}

// Drawing from the current slot onwards keeps slots already filled untouched. Always taking the
// last one goes 7,2,3,4,5,6,1, then 7,1,3,4,5,6,2, then 7,1,2,4,5,6,3, and so on.
TEST_F(LocalNotificationManagerTest, TheComeBackShuffleDrawsEachSlotFromItselfToTheLast) {
    LocalNotificationManager& manager = NewManager(5);
    std::vector<std::pair<int, int>> ranges;
    // Always the last slot: 1..7 become 7,1,2,3,4,5,6 after the swaps i<->6.
    ComeBackNotificationsManager comeBack(manager, [&ranges](int min, int maxExclusive) {
        // The upper bound is exclusive, so the largest value that may be returned is maxExclusive
        // - 1, here 6.
        ranges.emplace_back(min, maxExclusive);
        return maxExclusive - 1;
    });
    const std::vector<PlannedNotification> plans = comeBack.GetNotifications();
    // All seven slots are drawn, even the last, whose range 6 to 7 leaves only itself. A change in
    // the number of draws fails here.
    ASSERT_EQ(ranges.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ranges[static_cast<std::size_t>(i)], std::make_pair(i, 7));
    std::vector<std::string> keys;
    for (const PlannedNotification& plan : plans) keys.push_back(plan.description);
    // The first six slots are used in order, so the text in the seventh, number 6, is the one
    // dropped.
    EXPECT_EQ(keys, (std::vector<std::string>{"come_back_notification7", "come_back_notification1",
                                              "come_back_notification2", "come_back_notification3",
                                              "come_back_notification4", "come_back_notification5"}));
}

}  // namespace
}  // namespace kor
