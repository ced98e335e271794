// The treasure chest manager on the frame-stepping harness and the trusted clock: which kinds can be
// opened (and when that is announced), the free first wooden chest, the video gate of newer saves,
// the wooden wait on the trusted clock, buying with keys, chests bought in the store, giving a
// content once, contents that survive a restart, and the wooden chest's reminder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/state/GameState.h"
#include "engine/core/Application.h"
#include "events/chests/TreasureChestTestSupport.h"
#include "purchases/QuenStoreProduct.h"

namespace kor::testing {
namespace {

constexpr double Hours8 = 8 * 3600.0;

class TreasureChestManagerTest : public TreasureChestTest {
protected:
    // Counts the manager's announcements from now on.
    void Listen() {
        Manager().ChestOpenableChangedEvent += [this] { ++_openableChanges; };
        Manager().ChestOpenIntentEvent += [this] { ++_intents; };
    }
    int TakeOpenableChanges() { return std::exchange(_openableChanges, 0); }
    int TakeIntents() { return std::exchange(_intents, 0); }
    Decimal Balance(const char* name) { return State().Balance().GetValue(name); }

private:
    int _openableChanges = 0;
    int _intents = 0;
};

TEST_F(TreasureChestManagerTest, OpenableChangesAreAnnouncedOnlyWhenAKindChanges) {
    StartManager();
    Listen();
    struct Step {
        const char* name;
        const char* earn;   // earned (positive) or spent (negative) with the step
        int changes;
        bool silver, gold, platinum;
    };
    const std::vector<Step> steps{
        {"silver becomes affordable", "SilverKey,10", 1, true, false, false},
        {"more silver keys change nothing", "SilverKey,5", 0, true, false, false},
        {"cash changes nothing", "Cash,100", 0, true, false, false},
        {"gold becomes affordable", "GoldKey,5", 1, true, true, false},
        {"platinum becomes affordable", "GoldKey,15", 1, true, true, true},
        {"one gold key spent: platinum not any more", "GoldKey,-1", 1, true, true, false},
        {"all silver keys spent", "SilverKey,-15", 1, false, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Currencies amount = Currencies::Parse(step.earn);
        if (amount.GetCurrency(0).Value() > Decimal::Zero)
            Earn(step.earn);
        else
            ASSERT_TRUE(State().SpendCurrencies(amount * Decimal(-1), CurrenciesSpentReason::Unknown));
        EXPECT_EQ(TakeOpenableChanges(), step.changes);
        EXPECT_EQ(Manager().CanOpenChest(TreasureChestType::Silver), step.silver);
        EXPECT_EQ(Manager().CanOpenChest(TreasureChestType::Gold), step.gold);
        EXPECT_EQ(Manager().CanOpenChest(TreasureChestType::Platinum), step.platinum);
    }
    EXPECT_EQ(TakeIntents(), 0);
}

TEST_F(TreasureChestManagerTest, TheFirstWoodenChestIsFreeOnReachingLevel2AfterTheInitialTutorial) {
    struct Row {
        const char* name;
        bool tutorialDone;
        int woodenOpenedBefore;
        int startXp;   // 0: level 1, 250: level 3
        int earnedXp;  // the level-up
        bool openable;
        bool openableAfterTutorial;  // once the last initial tutorial finishes
    };
    const std::vector<Row> rows{
        {"level 2 with the initial tutorial finished", true, 0, 0, 100, true, true},
        {"level 2 before the initial tutorial finished", false, 0, 0, 100, false, true},
        {"level 3 to 4", true, 0, 250, 250, false, false},
        {"a wooden chest was opened before", true, 1, 0, 100, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewGame(std::string(FourChests));
        StartTutorials(row.tutorialDone);
        Stats().SetNumberOfWoodenChestsOpened(row.woodenOpenedBefore);
        if (row.startXp > 0) EarnXP(row.startXp);
        StartManager();
        // A new save: the wooden chest comes 8 hours after its first start.
        EXPECT_FALSE(Manager().CanOpenChest(TreasureChestType::Wooden));
        EXPECT_NEAR(Manager().WoodenChestTimeRemaining().TotalSeconds(), Hours8, 1e-3);
        EarnXP(row.earnedXp);
        EXPECT_EQ(Manager().CanOpenChest(TreasureChestType::Wooden), row.openable);
        if (!row.tutorialDone) {
            Tutorials().TryStartTutorial(TutorialType::BuildCommunity);
            ASSERT_NE(Tutorials().ActiveTutorial(), nullptr);
            Nth(Tutorials(), 0).Finish();
            ASSERT_TRUE(Tutorials().InitialTutorialFinished());
        }
        EXPECT_EQ(Manager().CanOpenChest(TreasureChestType::Wooden), row.openableAfterTutorial);
        EXPECT_EQ(Manager().WoodenChestTimeExpired(), row.openableAfterTutorial);
    }
}

// The free chest is a gift, not a wait: neither a correction of the trusted clock back nor a start
// whose clock stands earlier than the moment it was given (the next run of a play script starts its
// clock over) takes it back.
TEST_F(TreasureChestManagerTest, TheFreeWoodenChestStaysOpenableWhenTheTrustedClockStepsBack) {
    PointGameServerAt(Server().Url());
    Pass(600);
    StartManager();
    EarnXP(100);
    ASSERT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));

    const DateTime given = AntiCheatDateTime::UtcNow();
    Server().SetDate(HttpDate(given.AddSeconds(-30)));
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyFocus(true);
    ASSERT_TRUE(WaitForServerRequestToEnd());
    ASSERT_LT(AntiCheatDateTime::UtcNow(), given);
    EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));
    EXPECT_TRUE(Manager().WoodenChestTimeExpired());
    EXPECT_TRUE(Manager().GetNotifications().empty());

    Manager().Serialize();
    StopGame();
    StartGameAt(HarnessStart());
    StartServices();
    StartManager();
    ASSERT_LT(AntiCheatDateTime::UtcNow(), given);
    EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));

    // Opened, it waits its 8 hours from the opening as every wooden chest does.
    Manager().OpenWoodenChest();
    DrainChestPopups();
    EXPECT_FALSE(Manager().CanOpenChest(TreasureChestType::Wooden));
    EXPECT_NEAR(Manager().WoodenChestTimeRemaining().TotalSeconds(), Hours8, 1e-3);
}

TEST_F(TreasureChestManagerTest, SavesFirstStartedFrom180OpenTheWoodenChestOnlyThroughAVideo) {
    struct Row {
        KorGameVersion version;
        bool needsVideo;
    };
    const std::vector<Row> rows{{{1, 7, 0}, false}, {{1, 7, 9}, false}, {{1, 8, 0}, true}, {{2, 0, 0}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version.ToString());
        NewGame(std::string(FourChests));
        Video().ShowMode = FakeVideoPlacement::Mode::Watched;
        Video().SetReady(false);
        StartManager(row.version, {}, &Video());
        Listen();
        EXPECT_EQ(Manager().ShouldWatchVideoToOpenWoodenChest(), row.needsVideo);
        Pass(Hours8);
        EXPECT_EQ(Manager().CanOpenChest(TreasureChestType::Wooden), !row.needsVideo);
        Video().SetReady(true);
        EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));
        Video().SetReady(false);
        EXPECT_EQ(Manager().CanOpenChest(TreasureChestType::Wooden), !row.needsVideo);
        Video().SetReady(true);
        TakeOpenableChanges();

        // A video that fails leaves the chest closed and openable.
        const int shows = Video().Shows;
        Video().ShowMode = FakeVideoPlacement::Mode::Failed;
        Manager().OpenWoodenChest();
        EXPECT_EQ(Video().Shows - shows, row.needsVideo ? 1 : 0);
        EXPECT_EQ(Manager().UnconsumedRewards().size(), row.needsVideo ? 0u : 1u);
        if (row.needsVideo) {
            EXPECT_EQ(Video().LastSource, VideoSource::OpenWoodenChest);
            EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));
            Video().ShowMode = FakeVideoPlacement::Mode::Watched;
            Manager().OpenWoodenChest();
            EXPECT_EQ(Manager().UnconsumedRewards().size(), 1u);
        }
        EXPECT_EQ(Stats().NumberOfWoodenChestsOpened(), 1);
        EXPECT_FALSE(Manager().CanOpenChest(TreasureChestType::Wooden));
        EXPECT_EQ(TakeOpenableChanges(), 1);
        EXPECT_EQ(TakeIntents(), row.needsVideo ? 2 : 1);  // every tap on the chest
        DrainChestPopups();
    }
}

TEST_F(TreasureChestManagerTest, TheFirstOpenableKindIsWoodenThenThePaidOnesInOrder) {
    struct Row {
        const char* balance;
        bool woodenReady;
        std::optional<TreasureChestType> expected;
    };
    const std::vector<Row> rows{
        {"", false, std::nullopt},
        {"SilverKey,10,GoldKey,20", false, TreasureChestType::Silver},
        {"GoldKey,5", false, TreasureChestType::Gold},
        {"GoldKey,20", false, TreasureChestType::Gold},
        {"SilverKey,10", true, TreasureChestType::Wooden},
        {"", true, TreasureChestType::Wooden},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.balance) + (row.woodenReady ? " wooden ready" : ""));
        NewGame(std::string(FourChests));
        if (*row.balance != '\0') Earn(row.balance);
        StartManager();
        if (row.woodenReady) Pass(Hours8);
        EXPECT_EQ(Manager().GetOpenableChestType(), row.expected);
        EXPECT_EQ(Manager().HasOpenableChest(), row.expected.has_value());
    }
}

TEST_F(TreasureChestManagerTest, KeysAreSpentBeforeTheOpeningIsAnnouncedAndTheContentShown) {
    struct Row {
        TreasureChestType type;
        const char* balance;
        bool bought;
        const char* left;     // the balance afterwards
        const char* content;  // the content's currencies
        std::size_t landmarks;
    };
    const std::vector<Row> rows{
        {TreasureChestType::Silver, "SilverKey,9", false, "SilverKey,9", "", 0},
        {TreasureChestType::Silver, "SilverKey,12", true, "SilverKey,2", "Gold,10", 0},
        {TreasureChestType::Gold, "GoldKey,5", true, "", "Cash,2000", 0},
        {TreasureChestType::Platinum, "GoldKey,19,SilverKey,100", false, "GoldKey,19,SilverKey,100", "", 0},
        {TreasureChestType::Platinum, "GoldKey,20", true, "", "Gold,80", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ToString(row.type) + " with " + row.balance);
        NewGame(std::string(FourChests));
        Earn(row.balance);
        StartManager();
        Listen();
        const Currencies before = State().Balance();
        LogCapture log;
        Manager().BuyChestWithKeys(*Manager().GetChest(row.type));
        EXPECT_EQ(TakeIntents(), row.bought ? 1 : 0);
        EXPECT_EQ(State().Balance() - before + Currencies::Parse(row.balance), Currencies::Parse(row.left));
        const auto shown = DrainChestPopups();
        ASSERT_EQ(shown.size(), row.bought ? 1u : 0u);
        ASSERT_EQ(Manager().UnconsumedRewards().size(), shown.size());
        if (row.bought) {
            EXPECT_EQ(shown[0], Manager().UnconsumedRewards()[0]);
            EXPECT_EQ(shown[0]->ChestType(), row.type);
            EXPECT_EQ(shown[0]->Reward().GetCurrencies(), Currencies::Parse(row.content));
            EXPECT_EQ(shown[0]->Reward().Buildings().size(), row.landmarks);
            EXPECT_TRUE(log.Errors().empty());
        } else {
            // The game state names the keys it lacks; the manager drops the roll.
            EXPECT_EQ(log.Errors().back(), "Trying to open a metallic chest while the player does not have enough keys.");
        }
    }
    EXPECT_EQ(Stats().NumberOfPlatinumChestsOpened(), 1);
    EXPECT_EQ(Stats().NumberOfGoldKeysSpentOnPlatinumChests(), Decimal(20));
}

TEST_F(TreasureChestManagerTest, StoreProductsAreGrantedByTheirChestAndCategory) {
    struct Row {
        const char* category;
        const char* productName;
        bool consumed;
        const char* error;  // the error logged when refused
    };
    const std::vector<Row> rows{
        {"chest", "chest_silver", true, nullptr},
        {"chestOTO", "chest_gold", true, nullptr},
        {"shop", "chest_silver", false, "Missing product consumer for product category 'Shop'"},
        {"chest", "chest_wooden", false,
         "Can't consume product 'Box' because game product name 'chest_wooden' can't be matched to a chest."},
        {"chest", "Chest_Silver", false, "can't be matched to a chest"},
    };
    StartManager();
    int purchases = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.category) + " " + row.productName);
        StorageDictionary metadata;
        metadata.Set("ProductIdentifier", std::string("kor5.pp4.chest.test"));
        metadata.Set("ProductTitle", std::string("Box"));
        metadata.Set("CustomProperties",
                     std::map<std::string, std::string>{{"game_category", row.category},
                                                        {"properties", std::string("game_product_name:") + row.productName}});
        const QuenStoreProduct product(metadata);
        EXPECT_EQ(Manager().CanConsumeProduct(product), row.consumed);
        LogCapture log;
        EXPECT_EQ(Manager().ConsumeProduct(product), row.consumed);
        const auto shown = DrainChestPopups();
        EXPECT_EQ(shown.size(), row.consumed ? 1u : 0u);
        purchases += row.consumed ? 1 : 0;
        EXPECT_EQ(Manager().UnconsumedRewards().size(), static_cast<std::size_t>(purchases));
        if (row.error == nullptr) {
            EXPECT_TRUE(log.Errors().empty());
        } else {
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find(row.error), std::string::npos) << log.Errors()[0];
        }
    }
    // Bought in the store: counted without a key price.
    EXPECT_EQ(Stats().NumberOfSilverChestsOpened(), 1);
    EXPECT_EQ(Stats().NumberOfGoldChestsOpened(), 1);
    EXPECT_EQ(Stats().NumberOfGoldKeysSpentOnGoldChests(), Decimal::Zero);
}

TEST_F(TreasureChestManagerTest, AContentIsGivenOnceAndSurvivesARestartWithItsDoubling) {
    EarnXP(100);  // level 2, before the manager: no free chest
    Earn("SilverKey,10,GoldKey,5");
    StartManager(KorGameVersion(1, 7, 3), {}, &Video());
    Pass(Hours8);
    Manager().OpenWoodenChest();
    Manager().BuyChestWithKeys(*Manager().GetChest(TreasureChestType::Silver));
    Manager().BuyChestWithKeys(*Manager().GetChest(TreasureChestType::Gold));
    const auto shown = DrainChestPopups();
    ASSERT_EQ(shown.size(), 3u);
    // The wooden content doubled by a video: its currencies, in the list and so in the save.
    Video().SetReady(true);
    Video().ShowMode = FakeVideoPlacement::Mode::Watched;
    std::vector<bool> heard;
    shown[0]->VideoWatchedForDoubleRewardEvent += [&heard](bool success) { heard.push_back(success); };
    shown[0]->WatchVideoForDoubleReward(Video());
    EXPECT_EQ(Video().LastSource, VideoSource::DoubleWoodenChestReward);
    shown[0]->WatchVideoForDoubleReward(Video());  // doubled already: nothing more
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(shown[0]->Reward().GetCurrencies(), Currencies::Parse("Cash,600"));

    // The game ends with the popups unclosed; the next start shows them again, in order, also when
    // another popup is open then (it makes way).
    Manager().Serialize();
    const auto other = std::make_shared<DailyRewardPopupRequest>(std::vector<Currency>{}, 0, Currency::Invalid);
    Popups().RequestPopup(other);
    StartManager(KorGameVersion(1, 7, 3), {}, &Video());
    EXPECT_FALSE(Popups().IsPopupRequested(other));
    auto again = DrainChestPopups();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2]->ChestType(), TreasureChestType::Gold);
    EXPECT_EQ(again[0]->ChestType(), TreasureChestType::Wooden);
    EXPECT_TRUE(again[0]->IsDoubled());
    EXPECT_EQ(again[0]->Reward().GetCurrencies(), Currencies::Parse("Cash,600"));
    EXPECT_EQ(again[1]->ChestType(), TreasureChestType::Silver);
    EXPECT_FALSE(again[1]->IsDoubled());
    EXPECT_EQ(again[1]->Reward().GetCurrencies(), Currencies::Parse("Gold,10"));

    const Decimal cash = Balance("Cash");
    EXPECT_TRUE(Manager().ConsumeRewards(again[0]));
    EXPECT_EQ(Balance("Cash"), cash + Decimal(600));
    // A second close, an old copy of the content or one the manager never rolled gives nothing.
    EXPECT_FALSE(Manager().ConsumeRewards(again[0]));
    EXPECT_FALSE(Manager().ConsumeRewards(shown[0]));
    EXPECT_FALSE(Manager().ConsumeRewards(std::make_shared<TreasureChestRewards>(TreasureChestType::Wooden)));
    EXPECT_FALSE(Manager().ConsumeRewards(nullptr));
    EXPECT_EQ(Balance("Cash"), cash + Decimal(600));

    Manager().Serialize();
    StartManager(KorGameVersion(1, 7, 3), {}, &Video());
    again = DrainChestPopups();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->ChestType(), TreasureChestType::Silver);
    EXPECT_EQ(again[1]->ChestType(), TreasureChestType::Gold);
    EXPECT_TRUE(Manager().ConsumeRewards(again[1]));
    const Decimal gold = Balance("Gold");
    EXPECT_TRUE(Manager().ConsumeRewards(again[0]));
    EXPECT_EQ(Balance("Gold"), gold + Decimal(10));
    Manager().Serialize();
    EXPECT_TRUE(ManagerStorage().GetList<StorageDictionary>("UnconsumedRewards").empty());
}

TEST_F(TreasureChestManagerTest, TheReminderComesWhenTheWoodenChestIsReady) {
    struct Row {
        double passed;  // seconds since the wooden chest was opened
        std::optional<std::int64_t> seconds;
    };
    const std::vector<Row> rows{{0.0, 28800}, {25200.1, 3599}, {28799.5, 0}, {Hours8, std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.passed);
        NewGame(std::string(FourChests));
        StartManager();
        Pass(Hours8);
        Manager().OpenWoodenChest();
        DrainChestPopups();
        if (row.passed > 0) Pass(row.passed);
        const std::vector<PlannedNotification> planned = Manager().GetNotifications();
        if (!row.seconds) {
            EXPECT_TRUE(planned.empty());
            continue;
        }
        ASSERT_EQ(planned.size(), 1u);
        EXPECT_EQ(planned[0], (PlannedNotification{*row.seconds, "notification_wooden_chest", false, 4}));
    }
}

TEST_F(TreasureChestManagerTest, TheWoodenChestWaitsForATrustedClockMoment) {
    PointGameServerAt(Server().Url());
    StartManager();
    // On frames: not a moment before the 8 hours are over, at once when they are.
    Pass(Hours8 - 1);
    EXPECT_FALSE(Manager().CanOpenChest(TreasureChestType::Wooden));
    Pass(1);
    EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));

    // Eight hours in the background: openable when the game has the focus again, before any frame.
    Manager().OpenWoodenChest();
    DrainChestPopups();
    engine::Application::NotifyFocus(false);
    Harness().Advance(Hours8);
    Server().SetDate(std::nullopt);
    engine::Application::NotifyFocus(true);
    EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));
    ASSERT_TRUE(WaitForServerRequestToEnd());

    // A correction of the trusted clock back by six hours closes it again until its moment.
    const DateTime opened = AntiCheatDateTime::UtcNow();
    Manager().OpenWoodenChest();
    DrainChestPopups();
    Pass(Hours8);
    ASSERT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));
    Server().SetDate(HttpDate(opened.AddHours(2)));
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyFocus(true);
    ASSERT_TRUE(WaitForServerRequestToEnd());
    ASSERT_EQ(AntiCheatDateTime::UtcNow(), opened.AddHours(2));
    EXPECT_FALSE(Manager().CanOpenChest(TreasureChestType::Wooden));
    Pass(6 * 3600.0 - 1);
    EXPECT_FALSE(Manager().CanOpenChest(TreasureChestType::Wooden));
    Pass(1);
    EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));

    // A return to the game checks again as well, without a frame: early, it stays closed; once the
    // moment has passed (time ran without a frame), it opens.
    Manager().OpenWoodenChest();
    DrainChestPopups();
    Session().ApplicationPause(true);
    Session().ApplicationPause(false);
    EXPECT_FALSE(Manager().CanOpenChest(TreasureChestType::Wooden));
    // Eight hours pass while the game's routines do not run (as in the background).
    Session().ApplicationPause(true);
    Runner().Component()->GetGameObject().SetActive(false);
    Pass(Hours8);
    ASSERT_TRUE(Manager().WoodenChestTimeExpired());
    EXPECT_FALSE(Manager().CanOpenChest(TreasureChestType::Wooden));
    Session().ApplicationPause(false);
    EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));
    Runner().Component()->GetGameObject().SetActive(true);

    // A start after the moment: openable at once.
    Manager().Serialize();
    StopGame();
    StartGameAt(HarnessStart().AddHours(30));
    StartServices();
    StartManager();
    EXPECT_TRUE(Manager().CanOpenChest(TreasureChestType::Wooden));
}

}  // namespace
}  // namespace kor::testing
