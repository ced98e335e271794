// The one-time offers after a level-up: the level gate, the cooldowns, the chest kinds in turn and
// the store purchase pause of the chest offer; the building offer's choice, discounts and price; the
// level-up popup asking for an offer as it closes, and the offer's popup (prices, badge, buying and
// refusing through its confirmation) on the frame clock.
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "events/chests/TreasureChestTestSupport.h"
#include "events/offers/OffersTestSupport.h"
#include "events/LevelUpPopup.h"
#include "events/LevelUpPopupRequest.h"
#include "events/offers/OneTimeOfferManager.h"
#include "events/offers/OneTimeOfferPopup.h"
#include "events/offers/OneTimeOfferPopupRequest.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManagerView.h"
#include "purchases/QuenStoreProduct.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor::testing {
namespace {

// Levels 6 to 11 (the table is in the order of the base keys: "levelA10" sorts after "level9").
const std::string HigherLevels =
    "level6.type=level\nlevel6.xpNeeded=2000\nlevel7.type=level\nlevel7.xpNeeded=3000\n"
    "level8.type=level\nlevel8.xpNeeded=4000\nlevel9.type=level\nlevel9.xpNeeded=5000\n"
    "levelA10.type=level\nlevelA10.xpNeeded=6000\nlevelB11.type=level\nlevelB11.xpNeeded=7000\n";
// Gold buildings beyond the base configuration's villa and landmarks: one unlocked, one for later.
const std::string GoldBuildings =
    "tower.type=residential\ntower.constructionCost=Gold,101\n"
    "palace.type=residential\npalace.constructionCost=Gold,300\npalace.unlocks=[11]\n";

// Fixture for the offers on top of the treasure chest fixture: configuration text, a fake store
// and a manager that each test starts itself. The manager is built on the game state, statistics,
// warehouse, chest manager and configuration, so it has to be dropped before any of them is
// replaced or torn down. SetUp, TearDown and UseOffers keep that order.
class OneTimeOffersTest : public TreasureChestTest {
protected:
    // Each chest kind gets two products with the same game product name: category "chest" at 60
    // and "chestOTO" at 30. The shared name is what ties the discounted product to its kind, and
    // the two prices give the discount the tests expect, 1 - 30 / 60 = 0.5.
    void SetUp() override {
        TreasureChestTest::SetUp();
        // A fixed seed makes the engine's random draws repeat from run to run. Tests still accept
        // more than one building where several qualify.
        engine::Random::InitState(3);
        for (const char* kind : {"silver", "gold", "platinum"}) {
            const std::string name = std::string("game_product_name:chest_") + kind;
            _store.Add(std::string("kor5.pp4.chest.") + kind, {{"game_category", "chest"}, {"properties", name}}, true,
                       Decimal(60));
            _store.Add(std::string("kor5.pp4.chest.") + kind + ".oto", {{"game_category", "chestOTO"}, {"properties", name}},
                       true, Decimal(30));
        }
        UseOffers("");
    }
    void TearDown() override {
        // The manager goes first, while the objects it was constructed with still exist.
        _offers.reset();
        TreasureChestTest::TearDown();
    }
    // Rebuilds the configuration and what stands on it, but leaves no offer manager running: the
    // test has to call StartOffers afterwards. `extra` comes last in the text, after the palace's
    // own unlocks=[11], so a test can give that key another value.
    void UseOffers(const std::string& extra) {
        _offers.reset();
        UseChests(std::string(FourChests) + HigherLevels + GoldBuildings + extra);
        StartManager();
    }
    // Starts a manager from the stored dictionary, so a call after Serialize acts as a restart of
    // the game. References taken from the previous manager or its offers dangle afterwards, which
    // is why tests then go through _offers.
    OneTimeOfferManager& StartOffers() {
        // make_unique would otherwise build the new manager before the assignment destroys the old
        // one, and both would exist at once on the same storage and store.
        _offers.reset();
        _offers = std::make_unique<OneTimeOfferManager>(
            StorageController::GameRoot().GetStorageDict("OneTimeOfferManager"), State(), Stats(), Warehouse(),
            Manager(), _store, Config().OneTimeOfferProperties(), Config().AllBuildingProperties());
        return *_offers;
    }
    // Earns exactly the experience missing for the next level, one level per turn. NextXP() of 0
    // ends the loop when there is no further level, and the assertion then reports a level the
    // table can't reach. A level below the current one fails too, as levels don't go down.
    void ReachLevel(int level) {
        while (State().Level() < level && State().NextXP() > 0) EarnXP(State().NextXP());
        ASSERT_EQ(State().Level(), level);
    }
    // Sets the gold balance to exactly `gold`.
    void SetGold(int gold) {
        // Only the difference is booked: from 10 gold, SetGold(200) earns 190 and SetGold(0)
        // spends 10. An equal balance books nothing.
        const Decimal has = State().Balance().GetValue("Gold");
        if (has > Decimal(gold))
            State().SpendCurrencies(Currency::GoldCurrency(has - Decimal(gold)), CurrenciesSpentReason::CheatMenu);
        else if (has < Decimal(gold))
            Earn(("Gold," + (Decimal(gold) - has).ToString()).c_str());
        ASSERT_EQ(State().Balance().GetValue("Gold"), Decimal(gold));
    }

    // Declared before _offers, so that it is destroyed after the manager that refers to it.
    FakeOfferStore _store;
    std::unique_ptr<OneTimeOfferManager> _offers;
};

TEST_F(OneTimeOffersTest, FromLevelTenTheChestOfferComesFirstThenTheBuildingOffer) {
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(9);
    // Level 9 is one below the gate. Nothing has been answered yet, so no cooldown can be the
    // cause of the null.
    EXPECT_EQ(offers.GetAvailableOffer(9), nullptr);
    ReachLevel(10);
    EXPECT_EQ(offers.GetAvailableOffer(10), &offers.TreasureChestOffer());
    // Without the chest's discounted product the building offer is asked.
    _store.Clear();
    // The same manager has to notice the emptied store without a restart or a catalogue event, so
    // the product must be looked up at the time of the call.
    EXPECT_EQ(offers.GetAvailableOffer(10), &offers.BuildingOffer());
}

TEST_F(OneTimeOffersTest, EachAnswerMovesTheChestKindOnAndStartsTheCooldown) {
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    OneTimeOfferTreasureChest& chest = offers.TreasureChestOffer();
    struct Step {
        bool buy;
        TreasureChestType next;
    };
    // Buying and refusing both move the kind on by one. From Silver the four answers lead to Gold,
    // Platinum, round to Silver and on to Gold, so both answers and the wrap-around are covered.
    const Step steps[] = {{false, TreasureChestType::Gold}, {true, TreasureChestType::Platinum},
                          {false, TreasureChestType::Silver}, {true, TreasureChestType::Gold}};
    EXPECT_EQ(chest.OfferedChestType(), TreasureChestType::Silver);
    for (const Step& step : steps) {
        ASSERT_EQ(offers.GetAvailableOffer(10), &chest);
        // The discounted product must belong to the kind now on offer, so it is compared by game
        // product name, which the full-price and the discounted product share.
        EXPECT_EQ(chest.DiscountedChestIAP()->GameProductName(),
                  Manager().GetIAPGameProductNameFromChestType(chest.OfferedChestType()));
        if (step.buy)
            chest.Purchase();
        else
            chest.IgnoreOffer();
        EXPECT_EQ(chest.OfferedChestType(), step.next);
        // 0.5 has an exact float value, so plain equality holds here; the building tests with 0.35
        // or 0.40 need EXPECT_FLOAT_EQ.
        EXPECT_EQ(chest.CurrentDiscountPercentage(), 0.5f);
        // 28800 s of cooldown: the building offer stands in meanwhile.
        EXPECT_NE(offers.GetAvailableOffer(10), &chest);
        // 28799 s is one second short of the cooldown, and the 2 s that follow take it to 28801,
        // one second past. The next round then starts with the chest offer available again.
        Pass(28799);
        EXPECT_NE(offers.GetAvailableOffer(10), &chest);
        Pass(2);
    }
    EXPECT_EQ(CountEvents("one_time_offer_treasure_chest_purchased"), 2u);
    // The kind and the last answer survive a restart.
    offers.Serialize();
    // This destroys the manager behind `offers` and `chest`, so the checks below read through
    // _offers.
    StartOffers();
    EXPECT_EQ(_offers->TreasureChestOffer().OfferedChestType(), TreasureChestType::Gold);
    EXPECT_GT(_offers->TreasureChestOffer().OfferLastShown(), 0.0);
}

TEST_F(OneTimeOffersTest, AnyStorePurchaseWithholdsTheChestOfferForThreeDays) {
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    // The event carries no product, so the pause can't depend on what was bought.
    _store.RaisePurchase();
    EXPECT_NE(offers.GetAvailableOffer(10), &offers.TreasureChestOffer());
    // The restart comes straight after the purchase, so the pause that follows can only come from
    // the saved data.
    offers.Serialize();
    StartOffers();
    // Three days are 259200 s. The check runs at 259199 s and again at 259201 s.
    Pass(259199);
    EXPECT_NE(_offers->GetAvailableOffer(10), &_offers->TreasureChestOffer());
    Pass(2);
    EXPECT_EQ(_offers->GetAvailableOffer(10), &_offers->TreasureChestOffer());
}

TEST_F(OneTimeOffersTest, TheBuildingDiscountMovesWithTheAnswersWithinItsBounds) {
    _store.Clear();
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    OneTimeOfferBuilding& building = offers.BuildingOffer();
    struct Case {
        float before;
        bool buy;
        float after;
    };
    // A refusal adds 0.05 and a purchase takes 0.05 off, within 0.25 to 0.75. 0.30 bought gives
    // 0.25, 0.25 bought stays there, and 0.72 refused would be 0.77 but is cut to 0.75.
    const Case cases[] = {{0.35f, false, 0.40f}, {0.25f, true, 0.25f}, {0.30f, true, 0.25f},
                          {0.75f, false, 0.75f}, {0.72f, false, 0.75f}};
    for (const Case& c : cases) {
        building.SetCurrentDiscountPercentage(c.before);
        // Gets past the 28800 s cooldown of the previous answer. An answered building stays out
        // for 259200 s, longer than all five rounds together (5 x 28801 = 144005 s), so each round
        // needs another building and the configuration must hold enough of them.
        Pass(28801);
        ASSERT_EQ(offers.GetAvailableOffer(10), &building) << c.before;
        if (c.buy) {
            // The gold arrives only after the offer has been made: with 1000 gold beforehand every
            // discounted building would be affordable and none would be offered.
            SetGold(1000);
            bool bought = false;
            building.Purchase([&] { bought = true; }, [] {});
            EXPECT_TRUE(bought);
        } else {
            building.IgnoreOffer();
        }
        EXPECT_FLOAT_EQ(building.CurrentDiscountPercentage(), c.after) << c.before << (c.buy ? " bought" : " refused");
        // With no gold even the villa is out of reach, so the next round has the widest choice of
        // buildings.
        SetGold(0);
    }
}

TEST_F(OneTimeOffersTest, TheDiscountedPriceIsTheCeilingAndABoughtBuildingGoesToTheWarehouse) {
    _store.Clear();
    // The tower or a landmark (100 gold) is chosen: the villa's 5 gold are within the player's 10.
    UseOffers("palace.unlocks=[50]\n");
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    OneTimeOfferBuilding& building = offers.BuildingOffer();
    ASSERT_EQ(offers.GetAvailableOffer(10), &building);
    const BuildingProperties* chosen = building.GetBuildingProperties();
    ASSERT_NE(chosen, nullptr);
    // 0.65 is 1 minus the starting discount of 0.35. The tower costs 66 instead of 101, a landmark
    // 65 instead of 100.
    EXPECT_EQ(building.DiscountedPrice(), Decimal::Ceiling(building.NormalPrice() * D("0.65")));
    EXPECT_NE(chosen->BaseKey(), "villa");
    EXPECT_NE(chosen->BaseKey(), "palace");
    // Read before the purchase, which clears the chosen building that the price is worked out
    // from.
    const Decimal price = building.DiscountedPrice();
    // 200 gold covers either possible price, so the purchase completes at once without the
    // more-gold popup.
    SetGold(200);
    bool bought = false;
    building.Purchase([&] { bought = true; }, [] {});
    ASSERT_TRUE(bought);
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(200) - price);
    ASSERT_EQ(Warehouse().NewBuildings().size(), 1u);
    EXPECT_EQ(Warehouse().NewBuildings()[0].Name(), chosen->BaseKey());
    // The purchase ends the offer, while `chosen` stays usable because it points into the
    // configuration and not into the offer.
    EXPECT_EQ(building.GetBuildingProperties(), nullptr);
    EXPECT_EQ(building.ShownOffers().count(chosen->BaseKey()), 1u);
}

TEST_F(OneTimeOffersTest, DiscountedPricesGoUpToTheNextWholeGold) {
    _store.Clear();
    OneTimeOfferManager& offers = StartOffers();
    // 101 x 0.65 = 65.65 goes up; 100 x 0.65 is whole.
    EXPECT_EQ(offers.BuildingOffer().GetDiscountedPrice(Decimal(101)), Decimal(66));
    // The factor has to be exact: a rounding error that put the product slightly above 65 would be
    // lifted to 66 by the ceiling.
    EXPECT_EQ(offers.BuildingOffer().GetDiscountedPrice(Decimal(100)), Decimal(65));
}

TEST_F(OneTimeOffersTest, APlayerWhoCanAffordEveryDiscountedBuildingGetsNoBuildingOffer) {
    _store.Clear();
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    // The dearest building is the palace, at 300 x 0.65 = 195 gold, so 1000 covers them all. The
    // emptied store keeps the chest offer from answering instead.
    SetGold(1000);
    EXPECT_EQ(offers.GetAvailableOffer(10), nullptr);
}

TEST_F(OneTimeOffersTest, ALockedBuildingIsOfferedWhenNoUnlockedOneQualifiesAndARefusedOneWaitsForItsExpiry) {
    _store.Clear();
    // The villa (5), the tower (101) and the landmarks (100) are within the player's gold.
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    SetGold(101);
    OneTimeOfferBuilding& building = offers.BuildingOffer();
    ASSERT_EQ(offers.GetAvailableOffer(10), &building);
    // The palace unlocks at level 11 and the player is at 10, so it is still locked. At 195 gold
    // after the discount it is also the one building that 101 gold can't pay for.
    EXPECT_EQ(building.GetBuildingProperties()->BaseKey(), "palace");
    building.IgnoreOffer();
    // The palace is not offered again until its entry expires (259200 s), and nothing else qualifies.
    Pass(28801);
    // The cooldown ended a second ago, so the null comes from the palace's entry alone. The
    // refusal raised the discount to 0.40, but 180 gold is still beyond the player's 101.
    EXPECT_EQ(offers.GetAvailableOffer(10), nullptr);
    // Together with the 28801 s already passed this makes 259201 s since the refusal, one second
    // past the expiry.
    Pass(259200 - 28801 + 1);
    ASSERT_EQ(offers.GetAvailableOffer(10), &building);
    EXPECT_EQ(building.GetBuildingProperties()->BaseKey(), "palace");
}

TEST_F(OneTimeOffersTest, ARefusalOrCancelledPaymentKeepsTheOfferAndTheDiscountSurvivesARestart) {
    _store.Clear();
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    SetGold(0);
    OneTimeOfferBuilding& building = offers.BuildingOffer();
    ASSERT_EQ(offers.GetAvailableOffer(10), &building);
    const BuildingProperties* chosen = building.GetBuildingProperties();
    // With no gold the purchase can't finish here; it waits on the popup, and neither callback is
    // checked.
    building.Purchase([] {}, [] {});
    // The more-gold popup asks; closing it cancels the purchase.
    ASSERT_NE(Popups().TopPopup(), nullptr);
    Popups().ClearAllPopups();
    EXPECT_EQ(building.GetBuildingProperties(), chosen);
    // No time has passed since the cancelled purchase, so the offer is available only because
    // cancelling starts no cooldown.
    EXPECT_EQ(offers.GetAvailableOffer(10), &building);
    building.IgnoreOffer();
    offers.Serialize();
    StartOffers();
    // One refusal from the starting 0.35. The cancelled purchase before it must not have moved the
    // discount.
    EXPECT_FLOAT_EQ(_offers->BuildingOffer().CurrentDiscountPercentage(), 0.40f);
    EXPECT_EQ(_offers->BuildingOffer().ShownOffers().count(chosen->BaseKey()), 1u);
}


// The level-up popup and the offer's popup on a popup canvas, with a purchase flow the test answers.
class OneTimeOfferPopupTest : public OneTimeOffersTest {
protected:
    void SetUp() override {
        // The base SetUp calls its own UseOffers, which is not virtual, and not the one below.
        // InitializePopup is therefore not reached while _popup is still null.
        OneTimeOffersTest::SetUp();
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        _levelUp = &LevelUpPopup::Create(canvas);
        _popup = &OneTimeOfferPopup::Create(canvas);
        _view->AddPopup(*_levelUp);
        _view->AddPopup(*_popup);
        _view->Initialize(Popups(), nullptr);
        InitializePopup();
        // Keeps the latest generic request. The cast gives null for other kinds of request, such
        // as the offer's own, and these leave _confirmation as it was.
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) {
            if (auto confirm = std::dynamic_pointer_cast<GenericPopupRequest>(request)) _confirmation = confirm;
        };
        Harness().Step();
    }
    // A new game state for the offers: the popup is given it, as the game scene gives a new game's.
    void UseOffers(const std::string& extra) {
        // Hides the base function of the same name and has to run it first, so that State() below
        // is already the new game state.
        OneTimeOffersTest::UseOffers(extra);
        InitializePopup();
    }
    // The purchase function only records the product and its two callbacks, so a payment stays
    // open until the test calls _collected or _failed. The language is read through a function, so
    // a change of _language counts without initializing again.
    void InitializePopup() {
        _popup->Initialize(
            State(),
            [this](const QuenStoreProduct& product, std::function<void()> collected, std::function<void()> failed) {
                _bought = &product;
                _collected = std::move(collected);
                _failed = std::move(failed);
            },
            [this] { return _language; });
    }
    void TearDown() override {
        // An open request points to an offer owned by the manager, so the popups are closed and
        // given a frame before the base TearDown destroys it.
        Popups().ClearAllPopups();
        Harness().Step();
        OneTimeOffersTest::TearDown();
    }
    // Opens the offer's popup for the offer and lets its entrance play out.
    void Show(OneTimeOfferBase& offer) {
        Popups().RequestPopup(std::make_shared<OneTimeOfferPopupRequest>(offer, false));
        // 120 frames of 1/60 s are two seconds.
        Harness().Step(120, 1.0f / 60);
        ASSERT_TRUE(_popup->IsOpen());
    }
    // The last confirmation requested (the canvas has no generic popup to show it).
    std::shared_ptr<GenericPopupRequest> Confirmation() {
        std::shared_ptr<GenericPopupRequest> last = _confirmation;
        _confirmation.reset();
        return last;
    }

    PopupManagerView* _view = nullptr;
    LevelUpPopup* _levelUp = nullptr;
    OneTimeOfferPopup* _popup = nullptr;
    std::string _language = "en";
    // Points to a product owned by _store, so it is not valid after Clear().
    const QuenStoreProduct* _bought = nullptr;
    std::function<void()> _collected, _failed;
    std::shared_ptr<GenericPopupRequest> _confirmation;
};

TEST_F(OneTimeOfferPopupTest, ClosingTheLevelUpPopupAsksForAnOfferOnceQueuedUnlessContinueWasTapped) {
    // The popup keeps working with this manager through the whole test, so StartOffers must not be
    // called again before the last case.
    _levelUp->Initialize(State(), Config().AllBuildingProperties(), nullptr, &StartOffers());
    struct Case {
        int level;
        bool byContinue;
        bool offered;
    };
    // Nobody answers the offer between the cases, so no cooldown starts and the last case, again
    // at level 10, still finds the chest offer.
    for (const Case c : {Case{9, false, false}, Case{10, false, true}, Case{10, true, true}}) {
        ReachLevel(c.level);
        Popups().RequestPopup(std::make_shared<LevelUpPopupRequest>(c.level, Currencies()));
        Harness().Step(2, 0.1f);
        ASSERT_TRUE(_levelUp->IsOpen());
        // Taken while the level-up popup is on top, since ClosePopup needs this very request.
        const PopupRequestPtr levelUp = Popups().TopPopup();
        if (c.byContinue) {
            _levelUp->OnContinueClicked();
        } else {
            Popups().ClosePopup(levelUp, false);
        }
        _levelUp->Close(true);  // a second close asks nothing more
        Harness().Step(30, 1.0f / 60);
        std::vector<std::shared_ptr<OneTimeOfferPopupRequest>> offers;
        for (const PopupRequestPtr& request : Popups().OpenedPopupRequests())
            if (auto offer = std::dynamic_pointer_cast<OneTimeOfferPopupRequest>(request)) offers.push_back(offer);
        ASSERT_EQ(offers.size(), c.offered ? 1u : 0u) << c.level;
        if (c.offered) {
            EXPECT_EQ(offers[0]->OneTimeOffer(), &_offers->TreasureChestOffer());
            // Closed without the button, the offer is enqueued; after a tap on continue it is
            // requested without queueing. Both level 10 cases get the same offer, so this flag is
            // all that differs.
            EXPECT_EQ(offers[0]->Enqueue(), !c.byContinue);
        }
        Popups().ClearAllPopups();
        Harness().Step(2, 0.1f);
    }
}

TEST_F(OneTimeOfferPopupTest, TheChestOfferShowsItsStorePricesAndIsBoughtThroughTheStore) {
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    OneTimeOfferTreasureChest& chest = offers.TreasureChestOffer();
    ASSERT_EQ(offers.GetAvailableOffer(10), &chest);
    const std::string word = Localization::Key("huobi")->Translate();
    struct Case {
        const char* language;
        std::string price;
    };
    // The order depends on the language: "en" puts the number first and a space before the word,
    // "bs" puts the word first with no space. The popup is shown anew for each language, and the
    // offer stays the same because closing the popup is no answer.
    for (const Case& c : {Case{"en", "30 " + word}, Case{"bs", word + "30"}}) {
        _language = c.language;
        Show(chest);
        OneTimeOfferTreasureChestPopupContent* content = _popup->ChestContent();
        ASSERT_EQ(_popup->ActiveContent(), content);
        EXPECT_EQ(_popup->AnalyticsScreenName(), "one_time_offer_treasure_chest");
        EXPECT_EQ(content->ShownPrice(), c.price);
        // The usual price is the bare number, without the currency word, in both languages.
        EXPECT_EQ(content->NormalPriceText(), "60");
        EXPECT_TRUE(content->BadgeShown());
        EXPECT_EQ(content->BadgeText(), "-50%");
        Popups().ClearAllPopups();
        Harness().Step(30, 1.0f / 60);
    }
    Show(chest);
    // A cancelled payment gives the buttons back and leaves the offer as it was.
    _popup->OnBuyClicked();
    ASSERT_NE(_bought, nullptr);
    EXPECT_EQ(_bought, chest.DiscountedChestIAP());
    // The buttons stay locked while the payment is open, so no second purchase or refusal can
    // begin from them.
    EXPECT_FALSE(_popup->ButtonsInteractable());
    _failed();
    EXPECT_TRUE(_popup->ButtonsInteractable());
    EXPECT_EQ(chest.OfferedChestType(), TreasureChestType::Silver);
    // A granted one ends the offer (the next kind comes next time) and closes the popup.
    _popup->OnBuyClicked();
    // The second tap has replaced both recorded callbacks, so this answers the new payment and not
    // the cancelled one.
    _collected();
    Harness().Step(30, 1.0f / 60);
    EXPECT_FALSE(_popup->IsOpen());
    EXPECT_EQ(chest.OfferedChestType(), TreasureChestType::Gold);
    // Two taps but one event: the cancelled payment is not counted.
    EXPECT_EQ(CountEvents("one_time_offer_treasure_chest_purchased"), 1u);
}

TEST_F(OneTimeOfferPopupTest, RefusingAsksFirstAndNoLeavesTheOfferUntouched) {
    _store.Clear();
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    SetGold(0);
    OneTimeOfferBuilding& building = offers.BuildingOffer();
    ASSERT_EQ(offers.GetAvailableOffer(10), &building);
    const BuildingProperties* chosen = building.GetBuildingProperties();
    Show(building);
    _popup->OnIgnoreClicked();
    std::shared_ptr<GenericPopupRequest> confirm = Confirmation();
    ASSERT_NE(confirm, nullptr);
    // The question can't be dismissed, so one of its two buttons has to answer it.
    EXPECT_FALSE(confirm->Dismissable());
    EXPECT_FALSE(_popup->ButtonsInteractable());
    // No view shows the generic request on this canvas, so the test calls the button's handler
    // itself and then closes the request as a view would.
    confirm->RedButton()->OnClick()();
    Popups().ClosePopup(confirm, true);
    Harness().Step(2, 1.0f / 60);
    EXPECT_TRUE(_popup->ButtonsInteractable());
    EXPECT_TRUE(_popup->IsOpen());
    EXPECT_EQ(building.GetBuildingProperties(), chosen);
    // Still the starting discount, so "no" was not counted as a refusal.
    EXPECT_FLOAT_EQ(building.CurrentDiscountPercentage(), 0.35f);
    // Yes refuses it: the discount goes up, the building waits for its expiry, the popup closes.
    _popup->OnIgnoreClicked();
    confirm = Confirmation();
    ASSERT_NE(confirm, nullptr);
    confirm->GreenButton()->OnClick()();
    Popups().ClosePopup(confirm, true);
    Harness().Step(30, 1.0f / 60);
    EXPECT_FALSE(_popup->IsOpen());
    EXPECT_EQ(building.GetBuildingProperties(), nullptr);
    EXPECT_FLOAT_EQ(building.CurrentDiscountPercentage(), 0.40f);
    EXPECT_EQ(building.ShownOffers().count(chosen->BaseKey()), 1u);
}

TEST_F(OneTimeOfferPopupTest, TheBuildingPriceCountsDownToTheOfferAndBuyingPutsItInTheWarehouse) {
    _store.Clear();
    // Runs the popup fixture's version, which also gives the popup the new game state; it would
    // otherwise go on with the state from SetUp.
    UseOffers("palace.unlocks=[50]\n");
    OneTimeOfferManager& offers = StartOffers();
    ReachLevel(10);
    OneTimeOfferBuilding& building = offers.BuildingOffer();
    ASSERT_EQ(offers.GetAvailableOffer(10), &building);
    const std::string normal = Localization::Integer(building.NormalPrice())->Translate();
    const std::string discounted = Localization::Integer(building.DiscountedPrice())->Translate();
    // Show() is not used here because its two seconds would run past the countdown, and the usual
    // price could no longer be seen.
    Popups().RequestPopup(std::make_shared<OneTimeOfferPopupRequest>(building, false));
    Harness().Step(1, 1.0f / 60);
    OneTimeOfferBuildingPopupContent* content = _popup->BuildingContent();
    ASSERT_EQ(_popup->ActiveContent(), content);
    EXPECT_EQ(_popup->AnalyticsScreenName(), "one_time_offer_building");
    // The usual price first, no badge yet; then the offer's price and the badge.
    EXPECT_EQ(content->PriceText(), normal);
    EXPECT_FALSE(content->BadgeShown());
    Harness().Step(120, 1.0f / 60);
    EXPECT_EQ(content->NormalPriceText(), normal);
    EXPECT_EQ(content->PriceText(), discounted);
    EXPECT_TRUE(content->BadgeShown());
    EXPECT_EQ(content->BadgeText(), "-35%");
    // The name and the price are copied now because buying clears the chosen building.
    const std::string chosen = building.GetBuildingProperties()->BaseKey();
    const Decimal price = building.DiscountedPrice();
    // Added only after the offer was made, since 200 gold would have kept the tower and the
    // landmarks from being offered.
    SetGold(200);
    _popup->OnBuyClicked();
    Harness().Step(30, 1.0f / 60);
    EXPECT_FALSE(_popup->IsOpen());
    ASSERT_EQ(Warehouse().NewBuildings().size(), 1u);
    EXPECT_EQ(Warehouse().NewBuildings()[0].Name(), chosen);
    // The building is paid for in gold from the game state, so no answer from the recorded store
    // purchase is needed.
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(200) - price);
}

}  // namespace
}  // namespace kor::testing
