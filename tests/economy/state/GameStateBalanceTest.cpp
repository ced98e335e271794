// The game state's balances: the split into an earned and a gifted part, earning, giving, spending
// with the more-cash-or-gold popup, the order of the events of an earn that levels up, level-up
// rewards left pending over a restart, new games and shop products.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "store/MoreCashGoldPopupRequest.h"
#include "purchases/QuenStoreProduct.h"

namespace kor::testing {
namespace {

// Shorthand for balances written as alternating names and amounts, such as "Cash,50,Gold,5". The
// expected values below go through the same parser as the inputs, so the tests compare currencies
// and not their spelling.
Currencies C(const char* text) { return Currencies::Parse(text); }

// The earned part without its experience entry, which every earned balance holds after its first change.
Currencies EarnedWithoutXP(const GameState& state) { return state.EarnedBalance().Filter({"XP"}); }

// Builds a config with two levels and one start balance group. Level 2 needs 100 experience, and
// the split cases give at most 10, so no level-up reward can disturb the expected parts. The text
// must keep one property per line, and the start balance is closed with its own line break.
std::string LevelsWithStartBalance(const char* startBalance) {
    return std::string(
               "level1.type=level\nlevel1.xpNeeded=0\nlevel2.type=level\nlevel2.xpNeeded=100\n"
               "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=") +
           startBalance + "\n";
}

// ---- The split of the balance

enum class Op { Earn, Give, Spend };

// One change to the balance. The steps of a case run in order on the same game state, so a later
// step sees the result of the earlier ones.
struct Step {
    Op op;
    const char* currencies;
    // Read for Op::Spend alone, since earning and giving report no result here. The default lets a
    // case leave it out unless the price is too high.
    bool expectedResult = true;  // of a spend
};

// Holds a start, a list of changes and the three balances they must lead to. The balance is
// written out rather than added up from the two parts, so a mistake in the sum shows up as well.
struct SplitCase {
    const char* name;
    const char* startBalance;  // the earned part of a new game
    // Spends depend on order: giving 5 gold, earning 5 and spending 7 empties the earned part
    // before 2 gifted gold are touched.
    std::vector<Step> steps;
    const char* earned;  // without experience
    const char* gifted;
    const char* balance;  // without experience
};

class BalanceSplitTest : public GameStateTest, public ::testing::WithParamInterface<SplitCase> {};

// Runs the steps of one case against a fresh game, then compares both parts and their sum. The
// checks after the table values hold for any case, so a new row needs no extra code for them.
TEST_P(BalanceSplitTest, EarnedAndGiftedParts) {
    const SplitCase& c = GetParam();
    // The config has to be in place before the game starts, because the start balance becomes the
    // earned part at that moment.
    UseConfig(LevelsWithStartBalance(c.startBalance));
    GameState& state = StartGameState();
    for (const Step& step : c.steps) {
        switch (step.op) {
            case Op::Earn:
                // The reason and the flying data do not matter for the split. No source and one
                // icon are the neutral choice.
                state.EarnCurrencies(C(step.currencies), CurrenciesEarnedReason::BuildingCollect,
                                     FlyingCurrenciesData(nullptr, 1));
                break;
            case Op::Give:
                state.GiveCurrencies(C(step.currencies), CurrenciesEarnedReason::FriendGift);
                break;
            case Op::Spend:
                // EXPECT is used rather than ASSERT, so a wrong result still lets the remaining
                // steps run and the balances be reported. The price is printed to tell which spend
                // of the case failed.
                EXPECT_EQ(state.SpendCurrencies(C(step.currencies), CurrenciesSpentReason::CashBuilding),
                          step.expectedResult)
                    << step.currencies;
                break;
        }
    }
    // Experience is filtered out here because the table leaves it out. The actual balance is
    // printed on a mismatch, as the expected one can be read from the case.
    EXPECT_EQ(EarnedWithoutXP(state), C(c.earned)) << EarnedWithoutXP(state).ToString();
    EXPECT_EQ(state.GiftedBalance(), C(c.gifted)) << state.GiftedBalance().ToString();
    EXPECT_EQ(state.Balance().Filter({"XP"}), C(c.balance)) << state.Balance().ToString();
    // Invariants: the balance is the sum of both parts, nothing gifted is experience or negative.
    EXPECT_EQ(state.Balance(), state.EarnedBalance() + state.GiftedBalance());
    // Experience has no place in the gifted part even when it arrives through GiveCurrencies, as
    // in the GiveExperience case with its 10 XP.
    EXPECT_FALSE(state.GiftedBalance().Contains("XP"));
    EXPECT_FALSE(state.GiftedBalance().ContainsNegative());
    EXPECT_FALSE(state.EarnedBalance().ContainsNegative());
}

// Two traces of the split: in SpendBeyondEarned the price of 120 takes all 100 earned cash and 20
// of the 50 gifted, which leaves 30. In SeveralCurrencies the 50 cash come from the 100 earned,
// while 5 gold take the 2 earned and 3 of the 10 gifted, which leaves 50 cash earned and 7 gold
// gifted. The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceSplitTest,
    ::testing::Values(
        // A spend takes from the earned part first, the rest from the gifted part.
        SplitCase{"SpendBeyondEarned",
                  "Cash,100",
                  {{Op::Give, "Cash,50"}, {Op::Spend, "Cash,120"}},
                  "",
                  "Cash,30",
                  "Cash,30"},
        // An earn goes to the earned part only.
        SplitCase{"EarnWithGifts",
                  "Cash,100",
                  {{Op::Give, "Cash,50"}, {Op::Earn, "Cash,10"}},
                  "Cash,110",
                  "Cash,50",
                  "Cash,160"},
        // Only gifted gold: the spend is taken from the gifted part.
        SplitCase{"SpendOnlyGifted", "", {{Op::Give, "Gold,100"}, {Op::Spend, "Gold,30"}}, "", "Gold,70", "Gold,70"},
        SplitCase{"GiveEarnSpend",
                  "",
                  {{Op::Give, "Gold,5"}, {Op::Earn, "Gold,5"}, {Op::Spend, "Gold,7"}},
                  "",
                  "Gold,3",
                  "Gold,3"},
        SplitCase{"EarnGiveSpend",
                  "",
                  {{Op::Earn, "Gold,5"}, {Op::Give, "Gold,5"}, {Op::Spend, "Gold,3"}},
                  "Gold,2",
                  "Gold,5",
                  "Gold,7"},
        SplitCase{"SpendGiveEarn",
                  "Cash,100",
                  {{Op::Spend, "Cash,40"}, {Op::Give, "Cash,50"}, {Op::Earn, "Cash,10"}},
                  "Cash,70",
                  "Cash,50",
                  "Cash,120"},
        SplitCase{"SpendEarnGive",
                  "Cash,100",
                  {{Op::Spend, "Cash,100"}, {Op::Earn, "Cash,10"}, {Op::Give, "Cash,5"}},
                  "Cash,10",
                  "Cash,5",
                  "Cash,15"},
        SplitCase{"GiveSpendEarn",
                  "",
                  {{Op::Give, "Cash,50"}, {Op::Spend, "Cash,20"}, {Op::Earn, "Cash,10"}},
                  "Cash,10",
                  "Cash,30",
                  "Cash,40"},
        // Spending exactly everything leaves both parts without the currency.
        SplitCase{"SpendAll", "Cash,100", {{Op::Give, "Cash,50"}, {Op::Spend, "Cash,150"}}, "", "", ""},
        // A price the balance cannot pay changes nothing.
        SplitCase{"SpendTooMuch",
                  "Cash,100",
                  {{Op::Give, "Cash,50"}, {Op::Spend, "Cash,151", false}},
                  "Cash,100",
                  "Cash,50",
                  "Cash,150"},
        // Several currencies at once: each splits on its own.
        SplitCase{"SeveralCurrencies",
                  "Cash,100,Gold,2",
                  {{Op::Give, "Gold,10"}, {Op::Spend, "Cash,50,Gold,5"}},
                  "Cash,50",
                  "Gold,7",
                  "Cash,50,Gold,7"},
        // Given experience is earned; the gifted part never holds it.
        SplitCase{"GiveExperience", "Cash,1", {{Op::Give, "XP,10,Gold,1"}}, "Cash,1", "Gold,1", "Cash,1,Gold,1"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Giving experience differs from earning it: it lands in the earned balance and can raise the
// level, but the lifetime total stays empty. An earn with experience does add to that total, as
// LifetimeTotalsAndFlyingCurrencyData shows.
TEST_F(GameStateTest, GivenExperienceIsEarnedButNotCountedAsEarned) {
    GameState& state = StartGameState();
    std::vector<std::pair<std::string, CurrenciesEarnedReason>> earned;
    // The currencies are kept as text, so the list does not depend on the event's argument living
    // on after the call.
    state.CurrenciesEarnedEvent +=
        [&](const Currencies& c, CurrenciesEarnedReason reason) { earned.emplace_back(c.ToString(), reason); };
    state.GiveCurrencies(C("XP,120"), CurrenciesEarnedReason::Reward);
    EXPECT_EQ(state.EarnedBalance().GetValue("XP"), Decimal(120));
    EXPECT_EQ(state.Level(), 2);  // the threshold of level 2 is 100
    EXPECT_TRUE(state.GiftedBalance().IsEmpty());
    EXPECT_TRUE(state.CurrenciesEarned().IsEmpty());
    // The size is asserted first, since the next lines index into the list. The event is raised
    // although the lifetime total did not move.
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].first, C("XP,120").ToString());
    EXPECT_EQ(earned[0].second, CurrenciesEarnedReason::Reward);
}

// Covers two kinds of earn that must not book what they are given: zero or empty amounts, which
// pass silently, and the invalid currency, which is logged as an error.
TEST_F(GameStateTest, EarningNothingOrInvalidCurrencies) {
    GameState& state = StartGameState();
    // One counter serves both events, so zero means that neither the balance nor a stored value
    // was reported as changed.
    int events = 0;
    state.BalanceChangedEvent += [&](const Currencies&, const Currencies&, const FlyingCurrenciesData&) { ++events; };
    state.ValueChangedEvent += [&](std::string_view, const StateValue&, const StateValue&) { ++events; };

    state.EarnCurrencies(C("Cash,0"), CurrenciesEarnedReason::Quest, FlyingCurrenciesData(nullptr, 1));
    state.EarnCurrencies(Currencies(), CurrenciesEarnedReason::Quest, FlyingCurrenciesData(nullptr, 1));
    state.GiveCurrencies(C("Gold,0"), CurrenciesEarnedReason::Quest);
    EXPECT_EQ(events, 0);
    // An earn of nothing is allowed input and no error, unlike the invalid currency below.
    EXPECT_EQ(Harness().Log().Count(engine::LogType::Error), 0u);

    // A mixed earn is not rejected as a whole. The invalid entry is dropped and the 1 cash is
    // booked, so 1000 becomes 1001. The message shows the currencies as they were before the
    // removal.
    state.EarnCurrencies(C("Invalid,5,Cash,1"), CurrenciesEarnedReason::Quest, FlyingCurrenciesData(nullptr, 1));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error,
                                         "Earned an invalid currency ({[Invalid, 5],[Cash, 1]}) from Quest. "
                                         "'Invalid' will be removed."));
    EXPECT_EQ(state.Balance().GetValue("Cash"), Decimal(1001));
    EXPECT_FALSE(state.CurrenciesEarned().Contains("Invalid"));
    EXPECT_FALSE(state.EarnedBalance().Contains("Invalid"));

    // Cleared so that the next check can only match a message from the following earn.
    Harness().Log().Clear();
    // The form with a single currency has nothing left once the invalid one is refused, so its
    // message mentions no removal and the cash stays at 1001.
    state.EarnCurrencies(Currency::Invalid, CurrenciesEarnedReason::Fishing, FlyingCurrenciesData(nullptr, 1));
    EXPECT_TRUE(
        Harness().Log().Contains(engine::LogType::Error, "Earned an invalid currency (Invalid:0) from Fishing."));
    EXPECT_EQ(state.Balance().GetValue("Cash"), Decimal(1001));
}

// Runs one earn, one gift and one spend in a row and checks what each adds to the lifetime totals
// and what it hands to the balance listeners.
TEST_F(GameStateTest, LifetimeTotalsAndFlyingCurrencyData) {
    GameState& state = StartGameState();
    // Only the address of this variable is used, as a recognisable source for the flying
    // currencies. Its value plays no part.
    int source = 0;
    std::vector<std::pair<const void*, int>> flights;
    std::vector<std::pair<std::string, std::string>> balances;
    state.BalanceChangedEvent +=
        [&](const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data) {
            flights.emplace_back(data.EarnSource(), data.AmountOfFlyingCurrencies());
            balances.emplace_back(oldBalance.Filter({"XP"}).ToString(), newBalance.Filter({"XP"}).ToString());
        };
    state.EarnCurrencies(C("Cash,10,XP,5"), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(&source, 50));
    state.GiveCurrencies(C("Gold,2"), CurrenciesEarnedReason::FriendGift);
    // Asserted, because the third recorded event and the spent total below depend on this spend
    // going through.
    ASSERT_TRUE(state.SpendCurrencies(Currency::CashCurrency(4), CurrenciesSpentReason::Expansion));

    // The 2 gifted gold are missing from the total, while the 5 experience count because they came
    // through an earn.
    EXPECT_EQ(state.CurrenciesEarned(), C("Cash,10,XP,5"));
    EXPECT_EQ(state.CurrenciesSpent(), C("Cash,4"));
    ASSERT_EQ(flights.size(), 3u);
    // An earn passes the caller's data through (clamped to 30 icons); gifts and spends fly one icon
    // from no source.
    EXPECT_EQ(flights[0], (std::pair<const void*, int>(&source, 30)));
    EXPECT_EQ(flights[1], (std::pair<const void*, int>(nullptr, 1)));
    EXPECT_EQ(flights[2], (std::pair<const void*, int>(nullptr, 1)));
    // Starting from 1000 cash and 10 gold, the earn gives 1010 cash, the gift 12 gold and the
    // spend 1006 cash. Entry 0 is the earn and entry 2 the spend, whose old balance must already
    // contain the gift.
    EXPECT_EQ(balances[0].second, C("Cash,1010,Gold,10").ToString());
    EXPECT_EQ(balances[2].first, C("Cash,1010,Gold,12").ToString());
    EXPECT_EQ(balances[2].second, C("Cash,1006,Gold,12").ToString());
}

// ---- Spending and the more-cash-or-gold popup

struct SpendFailureCase {
    const char* name;
    const char* cost;
    // Handed on to the popup as it is. It has no say in whether the popup opens.
    std::int32_t maxGoldPrice;
    // Whether the popup is expected. If not, an error in the log is expected instead.
    bool popup;
};

class SpendFailureTest : public GameStateTest, public ::testing::WithParamInterface<SpendFailureCase> {};

// A spend that fails must leave the balance, the totals and the listeners alone in either case.
// What differs is the follow-up: a popup request when cash and gold are all that is missing,
// otherwise a logged error.
TEST_P(SpendFailureTest, PopupOnlyForMissingCashOrGold) {
    const SpendFailureCase& c = GetParam();
    UseConfig(LevelsWithStartBalance("Cash,100"));
    GameState& state = StartGameState();
    // Counts both the spent and the balance event, so a failed spend that raised either one would
    // be noticed.
    int events = 0;
    int callbacks = 0;
    state.BalanceChangedEvent += [&](const Currencies&, const Currencies&, const FlyingCurrenciesData&) { ++events; };
    state.CurrenciesSpentEvent += [&](const Currencies&, CurrenciesSpentReason) { ++events; };
    const GameState::PurchaseCallback callback = [&](bool, const Currencies&) { ++callbacks; };

    // The third argument turns the shop button off, which the request must report further down
    // through ShowBankButton.
    EXPECT_FALSE(state.SpendCurrencies(C(c.cost), c.maxGoldPrice, false, CurrenciesSpentReason::KeyDeals, callback));

    EXPECT_EQ(events, 0);
    EXPECT_EQ(callbacks, 0);  // only the popup reports, when the player finishes there
    EXPECT_EQ(state.Balance().Filter({"XP"}), C("Cash,100"));
    EXPECT_TRUE(state.CurrenciesSpent().IsEmpty());
    if (c.popup) {
        // Asserted so that the top popup is not looked up when none was opened.
        ASSERT_EQ(Popups().OpenedPopupRequests().size(), 1u);
        // The cast checks the kind of request. It yields null for any other popup, which is why
        // the next line has to stop the test before the pointer is used.
        const auto* request = dynamic_cast<const MoreCashGoldPopupRequest*>(Popups().TopPopup().get());
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->PurchasePrice(), C(c.cost));  // the full price, not only what is missing
        EXPECT_EQ(request->MaxGoldPrice(), c.maxGoldPrice);
        EXPECT_FALSE(request->ShowBankButton());
        EXPECT_FALSE(request->Enqueue());
        EXPECT_TRUE(request->Dismissable());
        EXPECT_TRUE(request->ShowModalBackground());
        EXPECT_EQ(request->HiddenHudRegion(), static_cast<HUDRegionType>(98296));
        EXPECT_EQ(request->PopupType(), PopupType::Of<MoreCashGoldPopup>());
        // Plays the part of the popup when the player gives up. The counter going from 0 to 1
        // proves that the request holds the callback passed to the spend.
        request->PurchaseCallback()(false, Currencies());
        EXPECT_EQ(callbacks, 1);  // the caller's callback travels with the request
        EXPECT_EQ(Harness().Log().Count(engine::LogType::Error), 0u);
    } else {
        EXPECT_FALSE(Popups().IsShowingPopup());
        // Compares the common start of the message, since the missing currencies differ from case
        // to case. MissingKeysNameTheMissingAmount checks a full text.
        EXPECT_TRUE(
            Harness().Log().Contains(engine::LogType::Error, "Missing currencies is not supported for currency"));
    }
}

// The game of these cases starts with 100 cash and nothing else. A cost of 150 cash therefore
// lacks 50 and opens the popup, but adding 1 token suppresses it, because a single missing
// currency other than cash or gold is enough.
INSTANTIATE_TEST_SUITE_P(Cases, SpendFailureTest,
                         ::testing::Values(SpendFailureCase{"MissingGold", "Gold,10", 0, true},
                                           SpendFailureCase{"MissingCash", "Cash,150", 0, true},
                                           SpendFailureCase{"MissingCashWithGoldPrice", "Cash,150", 5, true},
                                           SpendFailureCase{"MissingCashAndGold", "Cash,150,Gold,1", 0, true},
                                           SpendFailureCase{"MissingSilverKey", "SilverKey,1", 0, false},
                                           // A gold price does not make the popup sell keys.
                                           SpendFailureCase{"MissingSilverKeyWithGoldPrice", "SilverKey,1", 5, false},
                                           SpendFailureCase{"MissingCashAndToken", "Cash,150,Token,1", 5, false},
                                           // Affordable cash with missing tokens: only the token is missing.
                                           SpendFailureCase{"MissingTokenOnly", "Cash,50,Token,1", 5, false}),
                         [](const ::testing::TestParamInfo<SpendFailureCase>& info) {
                             return std::string(info.param.name);
                         });

// Records what the game state asks of the top-up (the store's popup in the game).
class RecordingRequester final : public IMoreCashGoldRequester {
public:
    // Keeps its own copies of the price and the callback, so a test can inspect the request and
    // answer it after the spend has returned.
    struct Request {
        Currencies price;
        std::int32_t maxGoldPrice;
        bool showShopButton;
        PurchaseCallback callback;
    };
    // Records the request and does not call back. This leaves the test to decide when the top-up
    // answers, and with what.
    void RequestMoreCashGold(const Currencies& price, std::int32_t maxGoldPrice, bool showShopButton,
                             const PurchaseCallback& purchaseCallback) override {
        requests.push_back({price, maxGoldPrice, showShopButton, purchaseCallback});
    }
    // The game state never asks for an offer only (its own spends pay through the popup).
    void RequestMoreCashGoldOffer(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {
        ++offersAsked;
    }
    std::vector<Request> requests;
    int offersAsked = 0;
};

// Goes through the four forms of SpendCurrencies, with one or several currencies and with or
// without the popup arguments. All must end in one request that carries the full price and the
// caller's callback.
TEST_F(GameStateTest, EveryFormOfSpendAsksTheRequesterForWhatTheBalanceDoesNotCover) {
    RecordingRequester requester;
    // Installed before the game starts, so that failed spends reach this recorder and not the
    // popup.
    UseRequester(requester);
    GameState& state = StartGameState();  // 1000 cash and 10 gold
    std::vector<std::pair<bool, Currencies>> answers;
    const GameState::PurchaseCallback callback = [&](bool success, const Currencies& spent) {
        answers.emplace_back(success, spent);
    };
    struct Case {
        const char* name;
        // The spend is wrapped in a function so that it runs inside the loop, after the recorder
        // has been cleared, and not while the list of cases is being built.
        std::function<bool()> spend;
        Currencies price;
        std::int32_t maxGoldPrice;
        bool showShopButton;
    };
    // Each price goes beyond the 1000 cash and 10 gold of the game in at least one currency. In
    // the third case the 500 cash are covered and only the 20 gold are not, yet the request must
    // still name both.
    const std::vector<Case> cases{
        {"currencies with a gold price, no shop",
         [&] { return state.SpendCurrencies(C("Cash,1500"), 7, false, CurrenciesSpentReason::KeyDeals, callback); },
         C("Cash,1500"), 7, false},
        {"one currency with the shop",
         [&] {
             return state.SpendCurrencies(Currency::GoldCurrency(11), 0, true, CurrenciesSpentReason::SpeedupBuild,
                                          callback);
         },
         C("Gold,11"), 0, true},
        // The short forms offer the shop and no gold price.
        {"currencies, short form",
         [&] { return state.SpendCurrencies(C("Cash,500,Gold,20"), CurrenciesSpentReason::CashBuilding, callback); },
         C("Cash,500,Gold,20"), 0, true},
        {"one currency, short form",
         [&] { return state.SpendCurrencies(Currency::CashCurrency(Decimal(1001)), CurrenciesSpentReason::IslandUnlock,
                                            callback); },
         C("Cash,1001"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and answers are cleared for each case, so the counts below belong to this spend
        // alone.
        requester.requests.clear();
        answers.clear();
        EXPECT_FALSE(c.spend());
        ASSERT_EQ(requester.requests.size(), 1u);
        const RecordingRequester::Request& request = requester.requests[0];
        EXPECT_EQ(request.price, c.price);  // the whole price, not only what is missing
        EXPECT_EQ(request.maxGoldPrice, c.maxGoldPrice);
        EXPECT_EQ(request.showShopButton, c.showShopButton);
        EXPECT_TRUE(answers.empty());  // the answer is the top-up's to give
        ASSERT_TRUE(request.callback);
        // Answers in place of the top-up. The callback must arrive with the success flag and the
        // currencies given here.
        request.callback(true, c.price);
        EXPECT_EQ(answers, (std::vector<std::pair<bool, Currencies>>{{true, c.price}}));
        // The answer itself takes nothing from the balance. This also means the next case starts
        // again from 1000 cash and 10 gold.
        EXPECT_EQ(state.Balance().Filter({"XP"}), C("Cash,1000,Gold,10"));
    }
    // Nothing to top up: a covered price, and a shortfall the top-up cannot make up.
    requester.requests.clear();
    // The balance covers this price, so it is paid at once and the allowed gold price of 5 has no
    // effect.
    EXPECT_TRUE(state.SpendCurrencies(C("Cash,10"), 5, true, CurrenciesSpentReason::KeyDeals));
    // The cash is covered but the token is not, and the top-up deals in cash and gold only. The
    // spend fails without a request.
    EXPECT_FALSE(state.SpendCurrencies(C("Cash,10,Token,1"), 5, true, CurrenciesSpentReason::KeyDeals));
    EXPECT_TRUE(requester.requests.empty());
    // Its spends pay through the top-up: it never asks for an offer only.
    EXPECT_EQ(requester.offersAsked, 0);
}

// The default game owns no silver keys, so the whole price of 1 is missing and appears in the
// message.
TEST_F(GameStateTest, MissingKeysNameTheMissingAmount) {
    GameState& state = StartGameState();
    EXPECT_FALSE(state.SpendCurrencies(Currency::SilverKeyCurrency(1), CurrenciesSpentReason::TreasureChest));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error,
                                         "Missing currencies is not supported for currency '{[SilverKey, 1]}'."));
}

// Fixes the order in which a paid spend reports: the spent event, then the balance event, then the
// caller's callback. Code in a callback may rely on the listeners having run.
TEST_F(GameStateTest, SuccessfulSpendRaisesItsEventsThenCallsBackOnce) {
    GameState& state = StartGameState();
    // Shared by both listeners and the callback, so their relative order can be compared in a
    // single check.
    std::vector<std::string> order;
    state.CurrenciesSpentEvent += [&](const Currencies& spent, CurrenciesSpentReason reason) {
        EXPECT_EQ(spent, C("Cash,30,Gold,2"));
        EXPECT_EQ(reason, CurrenciesSpentReason::BuildingUpgrade);
        order.push_back("spent");
    };
    state.BalanceChangedEvent +=
        [&](const Currencies&, const Currencies&, const FlyingCurrenciesData&) { order.push_back("balance"); };
    const GameState::PurchaseCallback callback = [&](bool success, const Currencies& spent) {
        EXPECT_TRUE(success);
        EXPECT_EQ(spent, C("Cash,30,Gold,2"));
        order.push_back("callback");
    };

    EXPECT_TRUE(state.SpendCurrencies(C("Cash,30,Gold,2"), CurrenciesSpentReason::BuildingUpgrade, callback));
    EXPECT_EQ(order, (std::vector<std::string>{"spent", "balance", "callback"}));
    // The spend leaves 970 cash and 8 gold. Each amount is tested at the exact limit and one above
    // it, where being able to afford it must turn false.
    EXPECT_TRUE(state.CanAfford(C("Cash,970,Gold,8")));
    EXPECT_FALSE(state.CanAfford(C("Cash,971")));
    EXPECT_TRUE(state.CanAfford(Currency::GoldCurrency(8)));
    EXPECT_FALSE(state.CanAfford(Currency::GoldCurrency(9)));
}

// A refund undoes a payment in two places: it returns the amount to the balance and takes it out
// of the lifetime spendings, which end up empty here.
TEST_F(GameStateTest, ARefundReturnsThePaymentAndLeavesTheSpendings) {
    GameState& state = StartGameState();
    ASSERT_TRUE(state.SpendCurrencies(C("Cash,300,Gold,4"), CurrenciesSpentReason::IslandUnlock));
    // Counting starts after the spend, so the spend's own balance event is not included.
    int balanceEvents = 0;
    state.BalanceChangedEvent += [&](const Currencies&, const Currencies&, const FlyingCurrenciesData&) {
        ++balanceEvents;
    };
    // Experience, negative and zero amounts are no payment to give back.
    state.RefundCurrencies(C("Cash,300,Gold,4,XP,50,Fish,-3,Token,0"));
    EXPECT_EQ(state.Balance().GetValue("Cash"), D("1000"));
    EXPECT_EQ(state.Balance().GetValue("Gold"), D("10"));
    EXPECT_EQ(state.Balance().GetValue("XP"), D("0"));
    EXPECT_EQ(state.Balance().GetValue("Fish"), D("0"));
    EXPECT_TRUE(state.CurrenciesSpent().IsEmpty());
    EXPECT_EQ(balanceEvents, 1);
    // A refund with nothing to return raises no event, so the counter stays at 1.
    state.RefundCurrencies(C("Cash,0"));
    EXPECT_EQ(balanceEvents, 1);
}

// Asks the rule behind the popup directly, without a game state. Every entry must be cash or gold:
// an empty set passes, and the 2 gold keys spoil a set that also holds gold.
TEST_F(GameStateTest, CanShowMoreCashGold) {
    EXPECT_TRUE(GameState::CanShowMoreCashGold(Currencies()));
    EXPECT_TRUE(GameState::CanShowMoreCashGold(C("Gold,1,Cash,2")));
    EXPECT_FALSE(GameState::CanShowMoreCashGold(C("Gold,1,GoldKey,2")));
    EXPECT_TRUE(GameState::CanShowMoreCashGold(Currency::CashCurrency(1)));
    EXPECT_FALSE(GameState::CanShowMoreCashGold(Currency::TokenCurrency(1)));
}

// ---- The order of events

TEST_F(GameStateTest, EarnThatLevelsUpTwiceRaisesItsEventsInOrder) {
    GameState& state = StartGameState();
    std::vector<std::string> events;
    // Writes each change as text into one list. The old and new values are added for the level and
    // the reward, the two keys whose steps matter here.
    state.ValueChangedEvent += [&](std::string_view key, const StateValue& oldValue, const StateValue& newValue) {
        std::string text = "value " + std::string(key);
        // The key is tested before std::get is called, because asking a variant for a type it does
        // not hold throws.
        if (key == GameState::LevelKey)
            text += " " + std::to_string(std::get<std::int32_t>(oldValue)) + "->" +
                    std::to_string(std::get<std::int32_t>(newValue));
        if (key == GameState::LevelUpRewardKey)
            text += " " + std::get<Currencies>(oldValue).ToString() + "->" + std::get<Currencies>(newValue).ToString();
        events.push_back(text);
    };
    // Logged as a separate entry, to show that it follows each single value change and is not
    // gathered up at the end of the earn.
    state.AnyValueChangedEvent += [&] { events.push_back("any"); };
    state.LevelUpEvent += [&](std::int32_t oldLevel, std::int32_t newLevel) {
        events.push_back("LevelUp " + std::to_string(oldLevel) + "->" + std::to_string(newLevel));
        // Listeners see the new level already stored.
        EXPECT_EQ(state.Level(), newLevel);
    };
    state.CurrenciesEarnedEvent +=
        [&](const Currencies&, CurrenciesEarnedReason) { events.push_back("CurrenciesEarned"); };
    state.BalanceChangedEvent +=
        [&](const Currencies&, const Currencies&, const FlyingCurrenciesData&) { events.push_back("BalanceChanged"); };

    // 300 XP crosses the thresholds of level 2 (100) and level 3 (250).
    state.EarnCurrencies(C("XP,300,Cash,5"), CurrenciesEarnedReason::Quest, FlyingCurrenciesData(nullptr, 1));

    // The levels are worked through one at a time, before the balances are stored. The reward adds
    // up: 20 cash for level 2, then 30 cash and 1 gold more for level 3, which makes 50 cash and 1
    // gold. The gifted balance is written although an earn does not change it, so its event
    // belongs in the list. The two currency events come last.
    const std::vector<std::string> expected{
        "value Level 1->2",
        "any",
        "LevelUp 1->2",
        "value LevelUpReward {}->{[Cash, 20]}",
        "any",
        "value Level 2->3",
        "any",
        "LevelUp 2->3",
        "value LevelUpReward {[Cash, 20]}->{[Cash, 50],[Gold, 1]}",
        "any",
        "value EarnedBalance",
        "any",
        "value GiftedBalance",
        "any",
        "value CurrenciesEarned",
        "any",
        "CurrenciesEarned",
        "BalanceChanged",
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(state.Level(), 3);
    // The reward is still pending and not part of the balance.
    // PendingLevelUpRewardIsPaidAtTheNextStart shows what happens if it stays so.
    EXPECT_EQ(state.LevelUpReward(), C("Cash,50,Gold,1"));
}

// Setters do not compare the new value with the old one. Listeners must therefore cope with an
// event in which both are equal, as in the second call here.
TEST_F(GameStateTest, EverySetterCallRaisesItsEventEvenWithoutChange) {
    GameState& state = StartGameState();
    std::vector<std::pair<std::string, std::string>> changes;
    state.ValueChangedEvent += [&](std::string_view key, const StateValue& oldValue, const StateValue& newValue) {
        // Filtering by key also protects the std::get calls, which would throw for values that are
        // not strings.
        if (key == GameState::ShownUpdatePopupVersionKey)
            changes.emplace_back(std::get<std::string>(oldValue), std::get<std::string>(newValue));
    };
    state.SetShownUpdatePopupVersion("1.2.3");
    state.SetShownUpdatePopupVersion("1.2.3");
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"", "1.2.3"}, {"1.2.3", "1.2.3"}}));
    state.SetShownUpdatePopupTimestamp(12.5);
    // Both values are read back from the storage without a call to Serialize, so these setters
    // write through at once.
    EXPECT_EQ(GameStateStorage().Get<double>("shownUpdatePopupTimestamp", 0.0), 12.5);
    EXPECT_EQ(GameStateStorage().Get<std::string>("shownUpdatePopupVersion", std::string()), "1.2.3");
}

// Events are delivered directly and not queued. A listener that changes another value causes a
// nested event, which is finished before the outer setter returns.
TEST_F(GameStateTest, NestedChangeFromAListenerRunsBeforeTheOuterSetterReturns) {
    GameState& state = StartGameState();
    std::vector<std::string> keys;
    state.ValueChangedEvent += [&](std::string_view key, const StateValue&, const StateValue&) {
        keys.emplace_back(key);
        // The test on the key ends the recursion. The nested housing event calls this same
        // listener again, and without the test it would add housing forever.
        if (key == GameState::GlobalJobsKey) state.AddGlobalHousing(1);
    };
    state.AddGlobalJobs(3);
    keys.emplace_back("returned");
    // With a queue, "returned" would stand before "GlobalHousing".
    EXPECT_EQ(keys, (std::vector<std::string>{"GlobalJobs", "GlobalHousing", "returned"}));
}

// ---- Over restarts

TEST_F(GameStateTest, PendingLevelUpRewardIsPaidAtTheNextStart) {
    GameState& first = StartGameState();
    // 260 experience lies above the level 3 threshold of 250, so the rewards of both levels are
    // pending at once.
    first.EarnCurrencies(C("XP,260"), CurrenciesEarnedReason::Quest, FlyingCurrenciesData(nullptr, 1));
    ASSERT_EQ(first.Level(), 3);
    ASSERT_EQ(first.LevelUpReward(), C("Cash,50,Gold,1"));
    // The game ends before the level-up popup has paid the reward.

    GameState& second = RestartGameState();
    EXPECT_TRUE(second.LevelUpReward().IsEmpty());
    // The stored reward must be cleared along with the one in memory, or the next start would pay
    // it again.
    EXPECT_TRUE(Currencies(GameStateStorage().GetStorageDict("LevelUpReward")).IsEmpty());
    EXPECT_EQ(second.Level(), 3);
    // The start pays 50 cash and 1 gold on top of 1000 and 10.
    EXPECT_EQ(second.Balance().Filter({"XP"}), C("Cash,1050,Gold,11"));
    EXPECT_EQ(second.EarnedBalance().GetValue("XP"), Decimal(260));
    // Paid as an earn with the level-up reason.
    EXPECT_EQ(second.CurrenciesEarned(), C("XP,260,Cash,50,Gold,1"));

    // A third start has nothing left to pay.
    GameState& third = RestartGameState();
    // A second payment would show here as 1100 cash and 12 gold.
    EXPECT_EQ(third.Balance().Filter({"XP"}), C("Cash,1050,Gold,11"));
}

// The two parts are saved differently. The gifted part is written with each gift, while the earned
// part stays in memory until the game state is serialized.
TEST_F(GameStateTest, EarnedBalanceIsStoredOnlyBySerialize) {
    GameState& state = StartGameState();
    // Even the start balance of a new game is not written on its own.
    EXPECT_FALSE(GameStateStorage().Contains("EarnedBalance"));
    state.EarnCurrencies(C("Cash,5"), CurrenciesEarnedReason::Quest, FlyingCurrenciesData(nullptr, 1));
    EXPECT_FALSE(GameStateStorage().Contains("EarnedBalance"));
    state.GiveCurrencies(C("Gold,3"), CurrenciesEarnedReason::Quest);
    EXPECT_EQ(Currencies(GameStateStorage().GetStorageDict("GiftedBalance")), C("Gold,3"));  // written at once

    GameState& restarted = RestartGameState();
    // The 5 earned cash are back although the storage held no earned balance before, so the
    // restart includes a save. Together with the start values this gives 1005 cash and 13 gold.
    EXPECT_EQ(restarted.Balance().Filter({"XP"}), C("Cash,1005,Gold,13"));
    EXPECT_EQ(restarted.GiftedBalance(), C("Gold,3"));
}

// The group is drawn, so the test accepts either one and derives the expected balance from it.
// What it fixes is that the draw is reported once and survives a restart.
TEST_F(GameStateTest, NewGameDrawsItsStartBalanceGroupOnce) {
    // The groups are added to the default config, so its levels and other entries stay available.
    UseConfig(std::string(DefaultGameConfig) +
              "groupA.type=startBalance\ngroupA.identifier=A\ngroupA.startBalance=Cash,7\n"
              "groupB.type=startBalance\ngroupB.identifier=B\ngroupB.startBalance=Cash,9\n");
    GameState& state = StartGameState();
    const std::string group = state.StartBalanceABGroup();
    ASSERT_TRUE(group == "A" || group == "B") << group;
    // Compared without filtering out experience, as the balance of a new game has not changed yet
    // and has no such entry.
    EXPECT_EQ(state.Balance(), C(group == "A" ? "Cash,7" : "Cash,9"));
    ASSERT_EQ(AnalyticsEvents("start_balance_group").size(), 1u);
    EXPECT_EQ(AnalyticsEvents("start_balance_group")[0].Parameters[0].Value, group);
    // Like the earned balance, the group reaches the storage only through Serialize.
    EXPECT_FALSE(GameStateStorage().Contains("StartBalanceABGroup"));

    state.Serialize();
    EXPECT_EQ(GameStateStorage().Get<std::string>("StartBalanceABGroup", std::string()), group);
    GameState& restarted = RestartGameState();
    EXPECT_EQ(restarted.StartBalanceABGroup(), group);
    // The count is still 1 after the restart: the stored group was read back, and no second draw
    // was reported.
    EXPECT_EQ(AnalyticsEvents("start_balance_group").size(), 1u);  // drawn once per game
}

// A save that holds a balance but no group must not enter the draw. It keeps its 12 cash, is
// marked as unknown and sends no analytics event.
TEST_F(GameStateTest, OldSaveWithoutGroupKeepsUnknown) {
    // Written before the start, since this entry is what makes the game count as an existing one.
    GameStateStorage().Set("EarnedBalance", C("Cash,12"));
    GameState& state = StartGameState();
    EXPECT_EQ(state.StartBalanceABGroup(), "unknown");
    EXPECT_EQ(state.Balance(), C("Cash,12"));
    EXPECT_TRUE(AnalyticsEvents("start_balance_group").empty());
    state.Serialize();
    // The marker is saved too, so the save no longer lacks a group.
    EXPECT_EQ(GameStateStorage().Get<std::string>("StartBalanceABGroup", std::string()), "unknown");
}

// ---- Shop products

QuenStoreProduct Product(const char* category, const char* gold, const char* cash) {
    StorageDictionary metadata;
    std::map<std::string, std::string> custom{{"game_category", category}};
    if (gold) custom["gold_value"] = gold;
    if (cash) custom["cash_value"] = cash;
    // All products share this identifier. The amounts come from the custom properties: the sale
    // product below is worth 5 gold in spite of the same identifier.
    metadata.Set("ProductIdentifier", std::string("kor5.pp4.gold.50"));
    metadata.Set("CustomProperties", custom);
    return QuenStoreProduct(metadata);
}

// Purchased currencies go to the gifted part with the IAP reason. The product's category decides
// whether the game state handles it at all.
TEST_F(GameStateTest, ShopProductsArriveAsGifts) {
    GameState& state = StartGameState();
    std::vector<CurrenciesEarnedReason> reasons;
    state.CurrenciesEarnedEvent += [&](const Currencies&, CurrenciesEarnedReason reason) { reasons.push_back(reason); };

    EXPECT_TRUE(state.ConsumeProduct(Product("shop", "50", "2500000")));
    EXPECT_TRUE(state.ConsumeProduct(Product("shopSale", "5", nullptr)));
    // Both purchases add up: 50 and 5 gold make 55, and the cash comes from the first product
    // alone.
    EXPECT_EQ(state.GiftedBalance(), C("Gold,55,Cash,2500000"));
    EXPECT_EQ(reasons, (std::vector<CurrenciesEarnedReason>{CurrenciesEarnedReason::IAP, CurrenciesEarnedReason::IAP}));

    // The category has no consumer, so the call returns false and the 50 gold in the product are
    // not paid out. The message uses the name of the category, not the text from the metadata.
    EXPECT_FALSE(state.ConsumeProduct(Product("crane", "50", nullptr)));
    EXPECT_TRUE(
        Harness().Log().Contains(engine::LogType::Error, "Missing product consumer for product category 'Cranes'"));
    EXPECT_EQ(state.GiftedBalance(), C("Gold,55,Cash,2500000"));
}

}  // namespace
}  // namespace kor::testing
