// The flying start deal: off by default; 10 real seconds after the initial tutorial it runs for its
// duration on the trusted clock; bought once; an expiry that passed while the game was closed; the
// product found once the store's catalogue is ready.
#include <gtest/gtest.h>

#include "events/offers/FlyingStartDealManager.h"
#include "events/offers/OffersTestSupport.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "quests/tutorial/TutorialIntermediary.h"
#include "quests/tutorial/TutorialTestSupport.h"

namespace kor::testing {
namespace {

// Switches the deal on and leaves the rest to the defaults, which the tests below rely on: a delay
// of 10 s and a duration of 3600 s.
const std::string Enabled = "flyingStartDeal.type=flyingStartDeal\nflyingStartDeal.enabled=true\n";

// The manager learns about the tutorial through the intermediary, which points at a tutorial
// manager the fixture owns. That pointer has to be cleared before the tutorials are destroyed and
// set again once new ones exist.
class FlyingStartTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        AddProducts();
        UseBuildings(Enabled);
    }
    void TearDown() override {
        // Released while the intermediary, game state and store it was built on are still there.
        _manager.reset();
        _intermediary.SetTutorialManager(nullptr);
        _tutorials.reset();
        OffersTest::TearDown();
    }

    void AddProducts() {
        // A purchase pays out gold_value and cash_value, so these two numbers are the ones the
        // buying test expects on the balance.
        Store().Add("kor5.pp4.flyingstartdeal", {{"game_category", "flyingStartDeal"}, {"gold_value", "50"},
                                                 {"cash_value", "2500000"},
                                                 {"properties", "game_product_name:flying_start_deal"}});
        // The last argument makes this product unavailable in the store, unlike the one above.
        Store().Add("kor5.pp4.flyingstartdealalternative",
                    {{"game_category", "flyingStartDeal"},
                     {"properties", "game_product_name:flying_start_deal_alternative"}},
                    false);
    }
    void StartTutorials(bool done) {
        _intermediary.SetTutorialManager(nullptr);
        _tutorials.reset();
        const StorageDictionary storage = StorageController::GameRoot().GetStorageDict("TutorialManager");
        // Must be written to the storage before the tutorial manager below is built from it.
        if (done) TutorialManager::CompleteAll(storage);
        TutorialManager::Collaborators collaborators{.gameState = &State(), .gameStats = &Stats(),
                                                     .popupManager = &Popups()};
        // BuildCommunity is the one tutorial in the table, so finishing the first entry finishes
        // the initial tutorial.
        _tutorials = std::make_unique<TutorialManager>(storage, collaborators,
                                                       TestTable({{TutorialType::BuildCommunity, true}}));
        _intermediary.SetTutorialManager(_tutorials.get());
    }
    void FinishInitialTutorial() {
        // A tutorial that is already running is left alone and finished as it is.
        if (_tutorials->ActiveTutorial() == nullptr) _tutorials->TryStartTutorial();
        Nth(*_tutorials, 0).Finish();
        // A failed ASSERT leaves just this helper; the test that called it runs on.
        ASSERT_TRUE(_intermediary.InitialTutorialFinished());
    }
    FlyingStartDealManager& StartManager() {
        _manager.reset();
        _manager = std::make_unique<FlyingStartDealManager>(
            StorageController::GameRoot().GetStorageDict("FlyingStartDeal"), _intermediary, State(), Runner(), Store(),
            Config().FlyingStartDealProperties());
        return *_manager;
    }
    // Saves and starts the next run at `at`, the tutorials as saved.
    FlyingStartDealManager& Restart(DateTime at) {
        _manager->Serialize();
        _manager.reset();
        _intermediary.SetTutorialManager(nullptr);
        _tutorials.reset();
        RestartAt(at);
        // Passing false marks nothing as completed, so the tutorials start from what the save
        // holds. They come before the manager, which is built on the intermediary.
        StartTutorials(false);
        return StartManager();
    }
    // One single frame of that length.
    void Pass(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }

    TutorialIntermediary _intermediary;
    std::unique_ptr<TutorialManager> _tutorials;
    std::unique_ptr<FlyingStartDealManager> _manager;
};

TEST_F(FlyingStartTest, WithTheDefaultsNothingEverStarts) {
    // Replaces the text from SetUp, so no setting of the deal is given.
    UseBuildings("");
    StartTutorials(false);
    FlyingStartDealManager& manager = StartManager();
    FinishInitialTutorial();
    Pass(11);
    // Both ways to a start are tried, the finished tutorial and a direct call, and each gets 11 s,
    // more than the 10 s delay.
    manager.TryStart();
    Pass(11);
    EXPECT_FALSE(manager.IsActive());
    EXPECT_FALSE(manager.HasActivated());
}

TEST_F(FlyingStartTest, StartsTenRealSecondsAfterTheInitialTutorialAndRunsAnHour) {
    StartTutorials(false);
    FlyingStartDealManager& manager = StartManager();
    std::vector<bool> changes;
    // Subscribed before the deal can start, so the list holds every change of this run.
    manager.ActiveChangedEvent += [&](bool active) { changes.push_back(active); };
    manager.TryStart();  // the tutorial is not finished
    EXPECT_FALSE(manager.IsStartPending());
    FinishInitialTutorial();
    // Finishing the tutorial is enough to begin the delay; TryStart is not called again.
    EXPECT_TRUE(manager.IsStartPending());
    Pass(9.5);
    EXPECT_FALSE(manager.IsActive());
    // Brings the total to 10.5 s, past the delay of 10 s.
    Pass(1);
    ASSERT_TRUE(manager.IsActive());
    EXPECT_TRUE(manager.CanBeShown());
    // The hour counts from the frame in which the deal started, not from the end of the tutorial.
    EXPECT_EQ(manager.ExpireTime(), AntiCheatDateTime::UtcNow().AddSeconds(3600));
    // Leaves one second of the 3600; the next step reaches 3601.
    Pass(3599);
    EXPECT_TRUE(manager.IsActive());
    Pass(2);
    EXPECT_FALSE(manager.IsActive());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Once per game.
    manager.TryStart();
    // Longer than the delay, so a second start would show here.
    Pass(11);
    EXPECT_FALSE(manager.IsActive());
}

TEST_F(FlyingStartTest, BuyingThePackageEarnsItsCurrenciesAndEndsTheDealForGood) {
    StartTutorials(false);
    FlyingStartDealManager& manager = StartManager();
    FinishInitialTutorial();
    Pass(11);
    ASSERT_TRUE(manager.IsActive());
    // Kept from before the purchase, as the expected amounts are worked out from it.
    const Currencies before = State().Balance();
    const QuenStoreProduct& product = *manager.StoreProduct();
    ASSERT_TRUE(manager.CanConsumeProduct(product));
    EXPECT_TRUE(manager.ConsumeProduct(product));
    EXPECT_EQ(State().Balance().GetValue("Gold"), before.GetValue("Gold") + Decimal(50));
    EXPECT_EQ(State().Balance().GetValue("Cash"), before.GetValue("Cash") + Decimal(2500000));
    // The purchase ends the deal at once, with almost the whole hour left.
    EXPECT_FALSE(manager.IsActive());
    // A product of another category is refused.
    const QuenStoreProduct& crane = Store().Add("kor5.pp4.craneoffer.2", {{"game_category", "craneOffer"}});
    EXPECT_FALSE(manager.ConsumeProduct(crane));
    FlyingStartDealManager& next = Restart(AntiCheatDateTime::UtcNow().AddSeconds(5));
    EXPECT_FALSE(next.IsActive());
    // The mark that the deal has run once is stored, so a restart does not bring it back.
    EXPECT_TRUE(next.HasActivated());
}

TEST_F(FlyingStartTest, AnActiveDealContinuesAfterARestartAndOneExpiredMeanwhileIsHidden) {
    StartTutorials(false);
    StartManager();
    FinishInitialTutorial();
    Pass(11);
    const DateTime expiry = _manager->ExpireTime();
    FlyingStartDealManager& resumed = Restart(AntiCheatDateTime::UtcNow().AddSeconds(600));
    EXPECT_TRUE(resumed.IsActive());
    // The save keeps the moment of expiry rather than a remaining time, so the 600 s with the game
    // closed count against the hour.
    EXPECT_EQ(resumed.ExpireTime(), expiry);
    FlyingStartDealManager& expired = Restart(expiry.AddSeconds(1));
    EXPECT_FALSE(expired.IsActive());
    EXPECT_FALSE(expired.CanBeShown());
    // Twice the start delay, to show that loading an expired deal does not set off a new one.
    Pass(20);
    EXPECT_FALSE(expired.IsActive());
}

TEST_F(FlyingStartTest, AStartSavedDuringItsDelayResumesAtTheNextLoad) {
    StartTutorials(false);
    StartManager();
    FinishInitialTutorial();
    // 3 s into the delay of 10 s.
    Pass(3);
    FlyingStartDealManager& next = Restart(AntiCheatDateTime::UtcNow().AddSeconds(60));
    // The 60 s with the game closed do not count towards the delay; otherwise the deal would be
    // running at load.
    EXPECT_FALSE(next.IsActive());
    EXPECT_TRUE(next.IsStartPending());
    // Covers a full delay, so the check holds whether the 3 s already waited are counted or not.
    Pass(11);
    EXPECT_TRUE(next.IsActive());
}

TEST_F(FlyingStartTest, TheProductIsLookedUpWhenNeededSoALateCatalogueStillShowsTheDeal) {
    // Takes out the products SetUp added, as if the catalogue had not arrived yet.
    Store().Clear();
    StartTutorials(false);
    FlyingStartDealManager& manager = StartManager();
    FinishInitialTutorial();
    Pass(11);
    // The deal starts and uses up its time without a product; just showing it depends on one.
    ASSERT_TRUE(manager.IsActive());
    EXPECT_FALSE(manager.CanBeShown());
    std::vector<bool> changes;
    // Added after the start, so the list does not contain the change to active that came with it.
    manager.ActiveChangedEvent += [&](bool active) { changes.push_back(active); };
    AddProducts();
    Store().RaiseCatalogueReady();
    EXPECT_TRUE(manager.CanBeShown());
    // The deal was active all along; the event is raised again with true so that listeners learn
    // it can now be shown.
    EXPECT_EQ(changes, std::vector<bool>{true});
    ASSERT_NE(manager.AlternativeStoreProduct(), nullptr);  // unavailable, but its price is shown
}

}  // namespace
}  // namespace kor::testing
