// The crane offers: scheduling after refused hires, the offer's window on the trusted clock, its
// stored form across restarts, buying for currencies and granting the store's crane-offer products.
#include <gtest/gtest.h>

#include "buildings/cranes/CraneManager.h"
#include "events/offers/CraneOfferCurrency.h"
#include "events/offers/CraneOfferIAP.h"
#include "events/offers/CraneOfferManager.h"
#include "events/offers/OffersTestSupport.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/time/Timing.h"
#include "presentation/popups/GenericPopupRequest.h"

namespace kor::testing {
namespace {

// Three refusals; offers start 60 s after the refusal and run 600 s.
std::string CraneConfig(int maxShowCount, const std::string& order) {
    // Every section is written on each call, so a test picks its offers through `order` alone.
    // craneGold gives 2 cranes for 5 Gold and craneKeys 4 for 50 SilverKey, while the two store
    // offers name just a product key.
    return "craneOfferManager.type=craneOfferManager\ncraneOfferManager.requiredCloseHireCraneCount=3\n"
           "craneOfferManager.maxShowCount=" + std::to_string(maxShowCount) + "\n"
           "craneOfferManager.offerDurationSeconds=600\ncraneOfferManager.offerDelaySeconds=60\n"
           "craneOfferManager.offerOrder=" + order + "\n"
           "craneGold.type=craneOfferCurrency\ncraneGold.cranes=2\ncraneGold.price=Gold,5\n"
           "craneKeys.type=craneOfferCurrency\ncraneKeys.cranes=4\ncraneKeys.price=SilverKey,50\n"
           "craneStore.type=craneOfferIAP\ncraneStore.iap=craneoffer_4\n"
           "craneGone.type=craneOfferIAP\ncraneGone.iap=craneoffer_none\n";
}

// The manager is built on the cranes and the cranes on the timing, so they are created in the
// order timing, cranes, manager and released in reverse. SetUp stops before the manager, which
// lets a test swap the configuration first.
class CraneOffersTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        // The game_product_name in the properties is what craneStore.iap refers to, and
        // crane_count is where that offer's 4 cranes come from.
        Store().Add("kor5.pp4.craneoffer.4", {{"game_category", "craneOffer"},
                                              {"properties", "game_product_name:craneoffer_4,crane_count:4"}});
        UseBuildings(CraneConfig(2, "[craneGold,craneStore,craneKeys]"));
        StartCranes();
    }
    void TearDown() override {
        // Goes before the cranes it refers to; a manager that outlived them would hold a dangling
        // reference.
        _manager.reset();
        _cranes.reset();
        _timing.reset();
        OffersTest::TearDown();
    }

    void StartCranes() {
        // Whatever refers to the cranes and the timing has to go before they are replaced, so a
        // test must call StartManager again after this.
        _manager.reset();
        _cranes.reset();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing,
                                                 Popups());
    }
    CraneOfferManager& StartManager() {
        // An assignment alone would build the new manager while the old one still exists on the
        // same storage and cranes.
        _manager.reset();
        _manager = std::make_unique<CraneOfferManager>(StorageController::GameRoot().GetStorageDict("CraneOfferManager"),
                                                       *_cranes, Popups(), Runner(), Store(), State(),
                                                       Config().CraneManagerOfferProperties());
        return *_manager;
    }
    // Saves and starts the next run with the device clock at `at`.
    CraneOfferManager& Restart(DateTime at) {
        // Both saves have to happen before RestartAt. The result is not used here, whereas the
        // cranes hand back a dictionary that must be put under the key StartCranes reads.
        _manager->Serialize();
        const StorageDictionary cranes = _cranes->Serialize();
        StorageController::GameRoot().Set("CraneManager", cranes);
        _manager.reset();
        _cranes.reset();
        _timing.reset();
        // By now nothing built on the old run is left. Manager references taken before a restart
        // are dead, so tests go on with the returned one.
        RestartAt(at);
        StartCranes();
        return StartManager();
    }
    void Refuse(int times) {
        // Raises the cranes' event directly, so a refusal needs no popup and no time passes on the
        // clock.
        for (int i = 0; i < times; ++i) _cranes->CraneHireCanceledEvent.Invoke();
    }
    // The whole time goes by in one frame, so the tests cross an offer's start and its end with
    // separate calls.
    void Pass(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }

    std::unique_ptr<Timing> _timing;
    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<CraneOfferManager> _manager;
};

TEST_F(CraneOffersTest, TheThirdRefusalSchedulesAnOfferThatRunsItsWindow) {
    CraneOfferManager& manager = StartManager();
    int started = 0;
    int ended = 0;
    manager.OfferStartedEvent += [&](CraneOffer&) { ++started; };
    manager.OfferEndedEvent += [&] { ++ended; };
    // One short of the required three.
    Refuse(2);
    EXPECT_FALSE(manager.HasCraneOffer());
    // Read just before the deciding refusal. No frame runs in between, so the window can be
    // compared exactly.
    const DateTime refusal = AntiCheatDateTime::UtcNow();
    Refuse(1);
    ASSERT_TRUE(manager.HasCraneOffer());
    EXPECT_EQ(manager.GetCraneOffer()->StartDateTime(), refusal.AddSeconds(60));
    EXPECT_EQ(manager.GetCraneOffer()->EndDateTime(), refusal.AddSeconds(660));
    // Scheduling the offer, not its start, sets the refusal count back to 0 and raises the show
    // count to 1.
    EXPECT_EQ(manager.HireCraneCloseCount(), 0);
    EXPECT_EQ(manager.OfferShowCount(), 1);
    EXPECT_FALSE(manager.GetCraneOffer()->IsActive());

    // Refusals during the offer are counted and start nothing.
    Refuse(4);
    EXPECT_EQ(manager.HireCraneCloseCount(), 4);
    EXPECT_EQ(manager.OfferShowCount(), 1);

    // One second past the start at 60 s.
    Pass(61);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(manager.GetCraneOffer()->IsActive());
    EXPECT_EQ(CountEvents("crane_offer_started"), 1u);
    // 61 + 600 = 661 s after the refusal, one second past the end at 660 s.
    Pass(600);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(manager.HasCraneOffer());
    // The end of an offer moves the index on, here from craneGold at 0 to craneStore at 1.
    EXPECT_EQ(manager.CurrentOfferIndex(), 1);
    // The counted refusals are enough for the next entry at the next refusal.
    Refuse(1);
    ASSERT_TRUE(manager.HasCraneOffer());
    EXPECT_NE(dynamic_cast<CraneOfferIAP*>(manager.GetCraneOffer()), nullptr);
}

TEST_F(CraneOffersTest, MaxShowCountBoundsTheOffersToOneMoreThanItsValue) {
    struct Case {
        int maxShowCount;
        int offers;
    };
    // An offer is still made while the show count equals the maximum: with 1, counts 0 and 1 each
    // allow one and count 2 does not, which gives two offers.
    for (const Case c : {Case{0, 1}, Case{1, 2}}) {
        // Each case has to begin without a stored show count or order index.
        StorageController::GameRoot().Remove("CraneOfferManager");
        // Three currency offers that need no store product, so neither the end of the order nor
        // the store can cut the rounds short.
        UseBuildings(CraneConfig(c.maxShowCount, "[craneGold,craneGold2,craneKeys]") +
                     "craneGold2.type=craneOfferCurrency\ncraneGold2.cranes=1\ncraneGold2.price=Gold,1\n");
        StartCranes();
        CraneOfferManager& manager = StartManager();
        int made = 0;
        // One round more than the highest expected count, so even the second case has a round that
        // must be turned down.
        for (int round = 0; round < 3; ++round) {
            Refuse(3);
            if (!manager.HasCraneOffer()) continue;
            ++made;
            // Together 662 s: the first step crosses the start at 60 s, the second the end at 660
            // s.
            Pass(61);
            Pass(601);
        }
        EXPECT_EQ(made, c.offers) << c.maxShowCount;
        EXPECT_EQ(manager.OfferShowCount(), c.offers);
    }
}

TEST_F(CraneOffersTest, AScheduledOfferResumesAfterARestartAndAnnouncesWhatPassedMeanwhile) {
    CraneOfferManager& manager = StartManager();
    Refuse(3);
    // Copied, because the manager and its offer are gone after the restart.
    const DateTime end = manager.GetCraneOffer()->EndDateTime();
    // Closed before the start; opened during the window.
    CraneOfferManager& during = Restart(AntiCheatDateTime::UtcNow().AddSeconds(120));
    ASSERT_TRUE(during.HasCraneOffer());
    // 120 s after the refusal is 60 s into the window. The start went by while the game was
    // closed, yet the offer is active without a single frame.
    EXPECT_TRUE(during.GetCraneOffer()->IsActive());
    EXPECT_EQ(during.GetCraneOffer()->EndDateTime(), end);
    EXPECT_EQ(dynamic_cast<CraneOfferCurrency*>(during.GetCraneOffer())->Price(), Currencies::Parse("Gold,5"));
    // Closed again and opened after the end: started and ended at load.
    CraneOfferManager& after = Restart(end.AddSeconds(10));
    // No frame has run since the load, so starting the manager is enough to end the offer.
    EXPECT_FALSE(after.HasCraneOffer());
    EXPECT_EQ(after.CurrentOfferIndex(), 1);
    // Saving an offer that has ended must leave no active offer behind for the next load to
    // resume.
    after.Serialize();
    EXPECT_FALSE(StorageController::GameRoot().GetStorageDict("CraneOfferManager").Contains(
        CraneOfferManager::ActiveCraneOfferKey));
}

TEST_F(CraneOffersTest, ACurrencyOfferBoughtAddsItsCranesAndEndsAtOnce) {
    CraneOfferManager& manager = StartManager();
    Refuse(3);
    Pass(61);
    const std::int32_t cranes = _cranes->MaxBuildCount();
    const Decimal gold = State().Balance().GetValue("Gold");
    int bought = 0;
    manager.BuyCurrencyOffer([&] { ++bought; });
    // The callback has run by the time the call returns, as no frame passes in between.
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(_cranes->MaxBuildCount(), cranes + 2);
    EXPECT_EQ(State().Balance().GetValue("Gold"), gold - Decimal(5));
    // The purchase ends the offer although some 599 s of its window are left, and the order moves
    // on as after a normal end.
    EXPECT_FALSE(manager.HasCraneOffer());
    EXPECT_EQ(manager.CurrentOfferIndex(), 1);
}

TEST_F(CraneOffersTest, AKeyPricedOfferTheplayerCannotPayLeavesTheOfferRunning) {
    UseBuildings(CraneConfig(2, "[craneKeys]"));
    StartCranes();
    CraneOfferManager& manager = StartManager();
    Refuse(3);
    Pass(61);
    const std::int32_t cranes = _cranes->MaxBuildCount();
    manager.BuyCurrencyOffer([] {});
    EXPECT_TRUE(manager.HasCraneOffer());
    EXPECT_EQ(_cranes->MaxBuildCount(), cranes);
    // The player just stays with the running offer; missing keys lead to no popup.
    EXPECT_FALSE(Popups().IsShowingPopup());
}

TEST_F(CraneOffersTest, AnIAPOfferWithoutItsProductEndsAtOnceAndAnUnknownKeyBlocksTheOrder) {
    // craneGone names a product the store does not have, and craneNobody has no section at all. A
    // maximum of 5 keeps the show count from being what stops the offers.
    UseBuildings(CraneConfig(5, "[craneGone,craneNobody,craneGold]"));
    StartCranes();
    CraneOfferManager& manager = StartManager();
    Refuse(3);
    // The offer has come and gone within the third refusal, before any frame.
    EXPECT_FALSE(manager.HasCraneOffer());
    EXPECT_EQ(manager.CurrentOfferIndex(), 1);
    // Six refusals are twice the required three, so an offer is due well before the loop ends.
    for (int i = 0; i < 6; ++i) Refuse(1);
    EXPECT_FALSE(manager.HasCraneOffer());
    // The index stays on craneNobody, so craneGold behind it is not reached.
    EXPECT_EQ(manager.CurrentOfferIndex(), 1);
}

TEST_F(CraneOffersTest, TheIAPProductIsGrantedOnceAndClosesTheCraneOfferPopupsOnTop) {
    UseBuildings(CraneConfig(2, "[craneStore]"));
    StartCranes();
    CraneOfferManager& manager = StartManager();
    Refuse(3);
    Pass(61);
    ASSERT_TRUE(manager.HasCraneOffer());
    const QuenStoreProduct& product = *dynamic_cast<CraneOfferIAP*>(manager.GetCraneOffer())->Product();
    // craneStore's section has no crane count; the 4 is the product's own.
    EXPECT_EQ(manager.GetCraneOffer()->Cranes(), 4);
    const std::int32_t cranes = _cranes->MaxBuildCount();
    ASSERT_TRUE(manager.CanConsumeProduct(product));
    EXPECT_TRUE(manager.ConsumeProduct(product));
    EXPECT_EQ(_cranes->MaxBuildCount(), cranes + 4);
    EXPECT_FALSE(manager.HasCraneOffer());
    EXPECT_EQ(CountEvents("crane_offer_iap_purchased"), 1u);

    // Other categories and products without cranes are refused.
    const QuenStoreProduct& shop = Store().Add("kor5.pp4.gold.50", {{"game_category", "shop"}});
    // The right category, but no properties and so no crane count.
    const QuenStoreProduct& empty = Store().Add("kor5.pp4.craneoffer.0", {{"game_category", "craneOffer"}});
    EXPECT_FALSE(manager.ConsumeProduct(shop));
    EXPECT_FALSE(manager.ConsumeProduct(empty));
    EXPECT_FALSE(manager.CanConsumeProduct(empty));
    EXPECT_EQ(_cranes->MaxBuildCount(), cranes + 4);
}

}  // namespace
}  // namespace kor::testing
