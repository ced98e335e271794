// The airship: its state machine as a table of the player's actions (travels paid or refused,
// landing by opening the island, instant travel, speed-up, duration override, a restart mid-travel),
// payments answered late by the more-cash-or-gold popup, and what is stored.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "currency/GoldCostUtility.h"
#include "islands/worldmap/AirshipState.h"
#include "islands/worldmap/WorldMapTestSupport.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor::testing {
namespace {

using Ship = AirshipState::State;

// Turns a state into the word used in the transition log, so the expected strings in the tables
// depend on this exact spelling.
const char* Name(Ship state) {
    switch (state) {
        case Ship::Travelling: return "Travelling";
        case Ship::Hovering: return "Hovering";
        case Ship::Landed: return "Landed";
    }
    // Reached only by a value outside the three enumerators. Without a default label, compilers
    // that check switches can still point out a state added later.
    return "?";
}

// Owns at most one airship at a time and keeps the records beside it rather than in it. Neither
// the transition log nor the answers are cleared on a restart, so expectations cover every airship
// a test has built.
class AirshipStateTest : public WorldMapFixture {
protected:
    // The airship was built on the base fixture's clock, runner, state and islands, so it has to
    // go before the base takes those down.
    void TearDown() override {
        _airship.reset();
        WorldMapFixture::TearDown();
    }

    // Builds the airship on the stored "Airship" dictionary, as every start of the game does. (The
    // change a stored state makes in the constructor comes before any handler can be attached.)
    AirshipState& StartAirship() {
        // Released before the new one is built: assigning make_unique directly would construct the
        // second airship while the first was still alive on the same storage.
        _airship.reset();
        _airship = std::make_unique<AirshipState>(AirshipStorage(), GameClock(), Runner(), GameMultipliers(), State(),
                                                  Islands());
        // Handlers belong to one airship and are lost with it, so each start attaches them again.
        // Each transition is written with a trailing space, which is why the expected strings end
        // in one.
        _airship->StateChangedEvent += [this](AirshipState::State from, AirshipState::State to) {
            _changes += std::string(Name(from)) + ">" + Name(to) + " ";
        };
        _airship->UpspeededEvent += [this] { ++_upspeeded; };
        return *_airship;
    }
    // Saves nothing. A caller that wants the current state to survive calls Serialize first, and
    // Airship() must not be used until the next StartAirship.
    void DropAirship() { _airship.reset(); }
    // Saves, drops the airship and builds it again from what was saved.
    AirshipState& RestartAirship() {
        // The returned dictionary is ignored here: the restart works because Serialize also
        // updates the stored dictionary that StartAirship reads again.
        _airship->Serialize();
        _airship.reset();
        return StartAirship();
    }

    // Valid only while an airship exists. A reference taken before RestartAirship dangles
    // afterwards, so the tests call this anew each time.
    AirshipState& Airship() { return *_airship; }
    // "Hovering>Landed Landed>Travelling " and so on.
    const std::string& Changes() const { return _changes; }
    int Upspeeded() const { return _upspeeded; }
    std::vector<bool>& Answers() { return _answers; }
    // The callback writes to the fixture, not to the airship, so it can still record after the
    // airship is gone. An empty list means no answer yet, which differs from a recorded false.
    AirshipState::PaymentCallback Record() {
        return [this](bool success) { _answers.push_back(success); };
    }

private:
    std::unique_ptr<AirshipState> _airship;
    std::string _changes;
    int _upspeeded = 0;
    std::vector<bool> _answers;
};

// ---- The state machine

enum class Act { Open, Visit, Travel, Instant, At, Speedup, Override, Restart, AdvanceWhileClosed };

// One row entry of a case. The scoped enum IslandId does not convert to a number, so {Act::At,
// 2800} picks the value constructor and {Act::Open, I1} the island one without ambiguity.
struct Step {
    Step(Act a) : act(a) {}  // NOLINT: table rows
    Step(Act a, double v) : act(a), value(v) {}
    Step(Act a, IslandId i, double v = 0) : act(a), island(i), value(v) {}
    Act act;
    IslandId island = IslandId::None;
    double value = 0;  // seconds: travel duration, game clock, override, time while closed
};

// Rows fill these members by position, so a new member belongs at the end or every row must
// change. The island ids come in the order current, from, to.
struct MachineCase {
    const char* name;
    std::vector<Step> steps;
    Ship state;
    IslandId current, from, to;
    std::vector<bool> answers;
    const char* changes;
    std::vector<IslandId> unlocked;  // UnlockIsland calls
    int cashSpent;
    double timeLeft;
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second Test base next to
// the one the fixture already has.
class AirshipMachineTest : public AirshipStateTest, public ::testing::WithParamInterface<MachineCase> {};

// Plays the steps of a case on a new airship, then compares the whole visible state. Two relations
// hold for every case: the airship can travel exactly when it is landed, and it has a speed-up
// process exactly when it is travelling.
TEST_P(AirshipMachineTest, FromANewGame) {
    const MachineCase& c = GetParam();
    StartAirship();
    // Cash is compared as a difference, so the cases do not depend on the opening balance.
    const Decimal cashBefore = State().Balance().GetValue("Cash");
    for (const Step& step : c.steps) {
        switch (step.act) {
            case Act::Open: Islands().OpenIsland(step.island); break;
            case Act::Visit: Islands().Visit(step.island); break;
            case Act::Travel:
                // Each paid travel costs 100 cash, so a case with two successful ones expects 200
                // spent, and a refused one adds nothing.
                Airship().StartTravelling(step.island, static_cast<std::int32_t>(step.value),
                                          Currency::CashCurrency(Decimal(100)), CurrenciesSpentReason::IslandUnlock,
                                          Record());
                break;
            case Act::Instant:
                // Paid in gold, so the instant travel cases expect no cash to be spent.
                Airship().InstantTravel(step.island, Currency::GoldCurrency(Decimal(2)),
                                        CurrenciesSpentReason::AirshipSend, Record());
                break;
            // The value is an absolute time on the game clock, which starts at 1000. A travel of
            // 3600 seconds therefore ends at 4600, and {At, 2800} leaves 1800. SpedUp asks for
            // 1010 twice because the second call gives the airship the frame in which it arrives.
            case Act::At: FrameUntil(step.value); break;
            case Act::Speedup:
                // The gold comes first because the speed-up is paid from the balance. This step is
                // valid only during a travel, as the process pointer is null otherwise.
                State().GiveCurrencies(Currencies::Parse("Gold,1000"), CurrenciesEarnedReason::CheatMenu);
                ASSERT_TRUE(Airship().TravelUpspeedableProcess()->PaidSpeedup()); break;
            // The new duration counts from the present moment: 5 seconds set at 1100 leave 1
            // second at 1104 and bring the arrival at 1105.
            case Act::Override: Airship().OverrideTravelDuration(step.value); break;
            case Act::Restart: RestartAirship(); break;
            case Act::AdvanceWhileClosed: {
                // Here the value is relative to the current time, unlike in At. The airship is
                // saved and dropped before the clock moves, so no living airship sees the jump.
                const double now = GameClock().GameTime();
                Airship().Serialize();
                DropAirship();
                SetGameTime(now + step.value);
                // With 5000 seconds added at 2000 the clock stands at 7000, past the end at 4600.
                // The arrival then happens during construction, which is why that case expects
                // Hovering but no "Travelling>Hovering" in the log.
                StartAirship();
                break;
            }
        }
    }
    EXPECT_EQ(Airship().CurrentState(), c.state);
    EXPECT_EQ(Airship().CurrentIslandId(), c.current);
    EXPECT_EQ(Airship().FromIslandId(), c.from);
    EXPECT_EQ(Airship().ToIslandId(), c.to);
    EXPECT_EQ(Airship().CanTravel(), c.state == Ship::Landed);
    EXPECT_EQ(Answers(), c.answers);
    // Compares order as well as content, so an extra, missing or repeated transition fails the
    // case.
    EXPECT_EQ(Changes(), c.changes);
    // Lists the calls, not the unlocked islands: arriving at an island that is already unlocked
    // must add no entry.
    EXPECT_EQ(Islands().UnlockCalls, c.unlocked);
    EXPECT_EQ((cashBefore - State().Balance().GetValue("Cash")).ToInt32(), c.cashSpent);
    // Must be zero whenever the airship is not travelling, as the cases that end hovering or
    // landed expect.
    EXPECT_NEAR(Airship().TravelTimeLeft(), c.timeLeft, 1e-3);
    EXPECT_EQ(Airship().TravelUpspeedableProcess() != nullptr, c.state == Ship::Travelling);
}

// In a save these ids are the numbers -1, 0, 1 and 2, which the tests on stored data further down
// write directly.
constexpr IslandId None = IslandId::None;
constexpr IslandId I1 = IslandId::Island01;
constexpr IslandId I2 = IslandId::Island02;
constexpr IslandId I3 = IslandId::Island03;

// Every case starts at clock 1000 hovering over I1, which is unlocked, while I2 is locked.
// BackToAnUnlockedIsland shows both kinds of arrival: I2 is reached at 4600, unlocked and hovered
// over, then opened; the 10 second return ends at 4610 and lands at once, because I1 needs no
// unlocking.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirshipMachineTest,
    ::testing::Values(
        MachineCase{"NewGame", {}, Ship::Hovering, I1, None, None, {}, "", {}, 0, 0},
        MachineCase{"OpeningTheIslandLands", {{Act::Open, I1}}, Ship::Landed, I1, None, None, {},
                    "Hovering>Landed ", {}, 0, 0},
        // Another player's island of the same id, or another island, does not land the airship.
        MachineCase{"VisitingDoesNotLand", {{Act::Visit, I1}, {Act::Open, I2}}, Ship::Hovering, I1, None, None, {},
                    "", {}, 0, 0},
        // Refused before landing: nothing spent, and the caller hears false.
        MachineCase{"TravelWhileHovering", {{Act::Travel, I2, 3600}, {Act::Instant, I2}}, Ship::Hovering, I1, None,
                    None, {false, false}, "", {}, 0, 0},
        MachineCase{"TravelStarted", {{Act::Open, I1}, {Act::Travel, I2, 3600}}, Ship::Travelling, None, I1, I2,
                    {true}, "Hovering>Landed Landed>Travelling ", {}, 100, 3600},
        MachineCase{"HalfWay", {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 2800}}, Ship::Travelling, None,
                    I1, I2, {true}, "Hovering>Landed Landed>Travelling ", {}, 100, 1800},
        MachineCase{"TravelWhileTravelling", {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::Travel, I3, 60}},
                    Ship::Travelling, None, I1, I2, {true, false}, "Hovering>Landed Landed>Travelling ", {}, 100,
                    3600},
        // Arrival at a locked island unlocks it and hovers until the player opens it.
        MachineCase{"ArrivalAtALockedIsland", {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 4600}},
                    Ship::Hovering, I2, None, None, {true},
                    "Hovering>Landed Landed>Travelling Travelling>Hovering ", {I2}, 100, 0},
        MachineCase{"OpeningTheNewIsland",
                    {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 4600}, {Act::Open, I1}, {Act::Open, I2}},
                    Ship::Landed, I2, None, None, {true},
                    "Hovering>Landed Landed>Travelling Travelling>Hovering Hovering>Landed ", {I2}, 100, 0},
        MachineCase{"BackToAnUnlockedIsland",
                    {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 4600}, {Act::Open, I2},
                     {Act::Travel, I1, 10}, {Act::At, 4610}},
                    Ship::Landed, I1, None, None, {true, true},
                    "Hovering>Landed Landed>Travelling Travelling>Hovering Hovering>Landed Landed>Travelling "
                    "Travelling>Landed ",
                    {I2}, 200, 0},
        // Gold finishes the process; the arrival follows on the next frame.
        MachineCase{"SpedUp", {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 1010}, {Act::Speedup},
                               {Act::At, 1010}},
                    Ship::Hovering, I2, None, None, {true},
                    "Hovering>Landed Landed>Travelling Travelling>Hovering ", {I2}, 100, 0},
        MachineCase{"Overridden", {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 1100}, {Act::Override, 5},
                                   {Act::At, 1104}},
                    Ship::Travelling, None, I1, I2, {true}, "Hovering>Landed Landed>Travelling ", {}, 100, 1},
        MachineCase{"OverriddenArrives", {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 1100},
                                          {Act::Override, 5}, {Act::At, 1105}},
                    Ship::Hovering, I2, None, None, {true},
                    "Hovering>Landed Landed>Travelling Travelling>Hovering ", {I2}, 100, 0},
        // The stored travel continues after a restart, with the time already flown.
        MachineCase{"RestartMidTravel", {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 2000}, {Act::Restart}},
                    Ship::Travelling, None, I1, I2, {true}, "Hovering>Landed Landed>Travelling ", {}, 100, 2600},
        MachineCase{"RestartMidTravelThenArrival",
                    {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 2000}, {Act::Restart}, {Act::At, 4600}},
                    Ship::Hovering, I2, None, None, {true},
                    "Hovering>Landed Landed>Travelling Travelling>Hovering ", {I2}, 100, 0},
        // Loaded after the end time: the airship arrives in the routine's first step.
        MachineCase{"RestartAfterTheEnd",
                    {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::At, 2000}, {Act::AdvanceWhileClosed, 5000}},
                    Ship::Hovering, I2, None, None, {true},
                    "Hovering>Landed Landed>Travelling ", {I2}, 100, 0},
        MachineCase{"InstantTravel", {{Act::Open, I1}, {Act::Instant, I2}}, Ship::Hovering, I2, None, None, {true},
                    "Hovering>Landed Landed>Travelling Travelling>Hovering ", {I2}, 0, 0},
        MachineCase{"InstantTravelToAnUnlockedIsland", {{Act::Open, I1}, {Act::Instant, I1}}, Ship::Landed, I1,
                    None, None, {true}, "Hovering>Landed Landed>Travelling Travelling>Landed ", {}, 0, 0},
        // Instant travel is refused while a normal travel is under way (it would strand that travel).
        MachineCase{"InstantTravelWhileTravelling", {{Act::Open, I1}, {Act::Travel, I2, 3600}, {Act::Instant, I3}},
                    Ship::Travelling, None, I1, I2, {true, false}, "Hovering>Landed Landed>Travelling ", {}, 100,
                    3600}),
    [](const ::testing::TestParamInfo<MachineCase>& info) { return std::string(info.param.name); });

// ---- Instant travel, as its handlers see it

TEST_F(AirshipStateTest, InstantTravelShowsItsEightSecondsToTheHandlersAndArrivesAtOnce) {
    StartAirship();
    Islands().OpenIsland(IslandId::Island01);
    std::vector<double> seen;
    // Only the departure is recorded. The arrival raises the same event, and its entry would
    // disturb the expected pair of values.
    Airship().StateChangedEvent += [&](Ship, Ship to) {
        if (to == Ship::Travelling) seen.push_back(Airship().TravelDuration());
    };
    Airship().UpspeededEvent += [&] { seen.push_back(Airship().TravelDuration()); };
    Airship().InstantTravel(IslandId::Island02, Currency::GoldCurrency(Decimal(3)), CurrenciesSpentReason::AirshipSend,
                            Record());
    // The first 8 comes from the departure and the second from the speed-up event, so the duration
    // must still be set when the speed-up handlers run.
    EXPECT_EQ(seen, (std::vector<double>{8.0, 8.0}));
    // The lowest double is the resting value of the duration, meaning no travel. Code that shows a
    // remaining time has to use TravelTimeLeft, which gives 0 instead.
    EXPECT_EQ(Airship().TravelDuration(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(Airship().TravelTimeLeft(), 0.0);  // never the lowest double
    // The price of 3 is taken exactly once from an opening balance of 10.
    EXPECT_EQ(State().Balance().GetValue("Gold").ToInt32(), 7);
    const auto sent = AnalyticsEvents("airship_sent");
    // Stops the test here if the count is wrong, since the next lines index the first event. Its
    // parameters are the island left and then the destination.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Parameters[0].Value, "Island01");
    EXPECT_EQ(sent[0].Parameters[1].Value, "Island02");
}

// ---- Payments answered late

// The balance is short: the popup is asked for an offer only (it pays nothing) and answers through
// the callback once the player has bought what was missing; the travel then pays the offer itself.
TEST_F(AirshipStateTest, APaymentAnsweredLaterStartsTheTravelWhenTheAirshipCanStillSetOff) {
    StartAirship();
    Islands().OpenIsland(IslandId::Island01);
    Airship().StartTravelling(IslandId::Island02, 60, Currency::CashCurrency(Decimal(5000)),
                              CurrenciesSpentReason::IslandUnlock, Record());
    // Neither true nor false yet: the caller is kept waiting while the popup is open, and the
    // airship stays landed and free to take another order.
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(Airship().CurrentState(), Ship::Landed);
    ASSERT_EQ(Popups().OpenedPopupRequests().size(), 1u);
    // The cast gives null for any other kind of popup. The shared pointer also keeps the request
    // usable for the rest of the test.
    const auto request = std::dynamic_pointer_cast<const MoreCashGoldPopupRequest>(Popups().TopPopup());
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->CallerPays());

    // The opening 1000 plus 4000 makes exactly the price of 5000, so a balance of 0 at the end
    // shows a single full payment.
    State().GiveCurrencies(Currencies::Parse("Cash,4000"), CurrenciesEarnedReason::IAP);
    std::vector<CurrenciesSpentReason> reasons;
    // Attached after the gift and before the answer, so it sees only what the answer itself
    // spends.
    State().CurrenciesSpentEvent += [&reasons](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    // Stands in for the popup reporting success. The airship must now check again that it can set
    // off, then pay and depart, all within this call.
    request->PurchaseCallback()(true, request->PurchasePrice());
    EXPECT_EQ(Answers(), std::vector<bool>{true});
    EXPECT_EQ(Airship().CurrentState(), Ship::Travelling);
    EXPECT_EQ(Airship().ToIslandId(), IslandId::Island02);
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(0));
    // One spending, under the reason the caller gave to StartTravelling: the way through the popup
    // must not replace it.
    EXPECT_EQ(reasons, std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::IslandUnlock});
}

TEST_F(AirshipStateTest, APaymentAnsweredAfterAnotherTravelStartedIsRefusedAndPaysNothing) {
    StartAirship();
    Islands().OpenIsland(IslandId::Island01);
    // This order stays pending because 5000 is more than the balance. Its recorder is the one that
    // answers last.
    Airship().StartTravelling(IslandId::Island03, 600, Currency::CashCurrency(Decimal(5000)),
                              CurrenciesSpentReason::IslandUnlock, Record());
    const auto request = std::dynamic_pointer_cast<const MoreCashGoldPopupRequest>(Popups().TopPopup());
    ASSERT_NE(request, nullptr);
    // Meanwhile the player sends the airship elsewhere for free.
    Airship().StartTravelling(IslandId::Island02, 3600, Currency::CashCurrency(Decimal(0)),
                              CurrenciesSpentReason::AirshipSend, Record());
    ASSERT_EQ(Airship().CurrentState(), Ship::Travelling);

    // Brings the balance up to the price, so the refusal below can only come from the airship
    // being away and not from missing cash.
    State().GiveCurrencies(Currencies::Parse("Cash,4000"), CurrenciesEarnedReason::IAP);
    // Both snapshots are taken after the gift, so any difference later is due to the answered
    // payment alone.
    const Currencies balanceBefore = State().Balance();
    const Currencies spentBefore = State().CurrenciesSpent();
    std::vector<std::pair<int, int>> balanceChanges;
    // Records each change, because a payment followed by a refund would leave the final balance
    // equal and pass the comparison of balances.
    State().BalanceChangedEvent += [&](const Currencies& oldBalance, const Currencies& newBalance,
                                       const FlyingCurrenciesData&) {
        balanceChanges.emplace_back(oldBalance.GetValue("Cash").ToInt32(), newBalance.GetValue("Cash").ToInt32());
    };
    request->PurchaseCallback()(true, request->PurchasePrice());

    // The answers stand in the order given: true for the free travel, which was answered at once,
    // then false for the older order.
    EXPECT_EQ(Answers(), (std::vector<bool>{true, false}));
    // The first travel goes on untouched.
    EXPECT_EQ(Airship().ToIslandId(), IslandId::Island02);
    EXPECT_EQ(Airship().FromIslandId(), IslandId::Island01);
    // No frame has run since the departure, so the whole 3600 seconds remain.
    EXPECT_NEAR(Airship().TravelTimeLeft(), 3600, 1e-3);
    // Nothing was paid (and so nothing given back): balance and lifetime spendings as before.
    EXPECT_EQ(State().Balance().GetValue("Cash"), balanceBefore.GetValue("Cash"));
    EXPECT_EQ(State().CurrenciesSpent().GetValue("Cash"), spentBefore.GetValue("Cash"));
    EXPECT_TRUE(balanceChanges.empty());
    // Only the free travel set off, so the refused one must not be reported as sent.
    EXPECT_EQ(AnalyticsEvents("airship_sent").size(), 1u);
}

// The request held here outlives the airship that made it, so its callback has to cope with an
// airship that no longer exists.
TEST_F(AirshipStateTest, APaymentAnsweredAfterTheAirshipIsGoneChangesNothing) {
    StartAirship();
    Islands().OpenIsland(IslandId::Island01);
    Airship().StartTravelling(IslandId::Island02, 60, Currency::CashCurrency(Decimal(5000)),
                              CurrenciesSpentReason::IslandUnlock, Record());
    const auto request = std::dynamic_pointer_cast<const MoreCashGoldPopupRequest>(Popups().TopPopup());
    ASSERT_NE(request, nullptr);
    RestartAirship();
    request->PurchaseCallback()(true, request->PurchasePrice());
    // The recorder is still alive and would note any answer, so an empty list shows that the
    // caller is not even told false.
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(Airship().CurrentState(), Ship::Landed);
}

// ---- The routine and the stored form

TEST_F(AirshipStateTest, TheTravelRoutineEndsWhenItsAirshipIsGone) {
    StartAirship();
    Islands().OpenIsland(IslandId::Island01);
    // Lets the routines begun at the start settle, so that the count taken next is a stable
    // baseline.
    FrameUntil(1000.5);
    const std::size_t others = Runner().RunningRoutineCount();  // the game state's own routines
    Airship().StartTravelling(IslandId::Island02, 60, Currency::CashCurrency(Decimal(0)),
                              CurrenciesSpentReason::AirshipSend, Record());
    ASSERT_EQ(Runner().RunningRoutineCount(), others + 1);
    // The process goes with the airship; the routine finds it gone and ends without arriving.
    DropAirship();
    // The travel began at 1000.5 and would end at 1060.5. At 1001 the routine can only have ended
    // because its airship is gone.
    FrameUntil(1001);
    EXPECT_EQ(Runner().RunningRoutineCount(), others);
    // Runs past the time the travel would have ended, to show that no late arrival unlocks the
    // island.
    FrameUntil(1100);
    EXPECT_TRUE(Islands().UnlockCalls.empty());
}

TEST_F(AirshipStateTest, StoresItsKeysAndRemovesTheProcessAfterArrival) {
    StartAirship();
    Islands().OpenIsland(IslandId::Island01);
    Airship().StartTravelling(IslandId::Island02, 60, Currency::CashCurrency(Decimal(0)),
                              CurrenciesSpentReason::AirshipSend, Record());
    StorageDictionary stored = Airship().Serialize();
    // The fallback -5 is no valid state, island or duration, so a missing key fails instead of
    // looking like a stored value. State 0 is Travelling.
    EXPECT_EQ(stored.Get<std::int32_t>("State", -5), 0);
    EXPECT_EQ(stored.Get<double>("TravelDuration", -5), 60.0);
    EXPECT_EQ(stored.Get<std::int32_t>("FromIsland", -5), 0);
    EXPECT_EQ(stored.Get<std::int32_t>("ToIsland", -5), 1);
    EXPECT_EQ(stored.Get<std::int32_t>("CurrentIsland", -5), -1);
    ASSERT_TRUE(stored.Contains("TravelUpspeedableProcess"));
    // The end is stored as a point on the game clock, 1000 + 60, so time spent with the game
    // closed counts towards the travel.
    EXPECT_EQ(stored.GetStorageDict("TravelUpspeedableProcess").Get<double>("EndTime", 0), 1060.0);
    EXPECT_EQ(stored.GetStorageDict("TravelUpspeedableProcess").Get<std::int32_t>("SpeedupCurrenciesSpentReason", 0),
              static_cast<std::int32_t>(CurrenciesSpentReason::SpeedupAirship));

    // Stops exactly on the end time: reaching it is enough for the arrival.
    FrameUntil(1060);
    stored = Airship().Serialize();
    // State 1 is Hovering, because Island02 was locked until this arrival.
    EXPECT_EQ(stored.Get<std::int32_t>("State", -5), 1);
    EXPECT_EQ(stored.Get<double>("TravelDuration", 0), std::numeric_limits<double>::lowest());
    EXPECT_FALSE(stored.Contains("TravelUpspeedableProcess"));
}

// ---- Damaged saves and overridden durations

struct DamagedSaveCase {
    const char* name;
    // Plain numbers as they stand in a save, not IslandId, so that a row can hold a value such as
    // 42 that names no island.
    int from, to;
    bool withProcess;  // an ended travel process is stored
    Ship state;
    IslandId current;
    std::vector<IslandId> unlocked;
};

class AirshipDamagedSaveTest : public AirshipStateTest, public ::testing::WithParamInterface<DamagedSaveCase> {};

// A stored travel never leaves the airship in the air for good, and a travel to no island never
// unlocks one.
TEST_P(AirshipDamagedSaveTest, ArrivesOrLands) {
    const DamagedSaveCase& c = GetParam();
    // The values set on this local object must be visible through AirshipStorage() when
    // StartAirship reads it, so everything is written before the airship is built.
    StorageDictionary stored = AirshipStorage();
    stored.Set("State", 0);
    stored.Set("FromIsland", c.from);
    stored.Set("ToIsland", c.to);
    stored.Set("CurrentIsland", -1);
    stored.Set("TravelDuration", 60.0);
    if (c.withProcess) {
        // Only its serialized form is kept; the object itself ends with this block. The run to
        // 1010 below goes past its end.
        UpspeedableProcess ended(GameClock(), GameMultipliers(), State(), 1.0, CurrenciesSpentReason::SpeedupAirship);
        stored.Set("TravelUpspeedableProcess", ended.Serialize());
    }
    StartAirship();
    // Just 10 seconds pass although the stored duration is 60, so a travel without a process must
    // not wait for that duration.
    FrameUntil(1010);
    EXPECT_EQ(Airship().CurrentState(), c.state);
    EXPECT_EQ(Airship().CurrentIslandId(), c.current);
    EXPECT_EQ(Airship().ToIslandId(), IslandId::None);
    EXPECT_EQ(Airship().TravelUpspeedableProcess(), nullptr);
    // An unlock is expected only where the stored destination is a real island that is still
    // locked.
    EXPECT_EQ(Islands().UnlockCalls, c.unlocked);
}

// A usable destination wins: from 0 to 1 ends hovering over Island02, which gets unlocked. With -1
// or 42 as destination the airship goes back to where it came from if that island is unlocked, and
// otherwise to Island01, as for the row from 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirshipDamagedSaveTest,
    ::testing::Values(DamagedSaveCase{"NoProcessToALockedIsland", 0, 1, false, Ship::Hovering, IslandId::Island02,
                                      {IslandId::Island02}},
                      DamagedSaveCase{"NoProcessToAnUnlockedIsland", 1, 0, false, Ship::Landed, IslandId::Island01, {}},
                      DamagedSaveCase{"NoProcessNoDestination", 0, -1, false, Ship::Landed, IslandId::Island01, {}},
                      DamagedSaveCase{"NoProcessNothingAtAll", -1, -1, false, Ship::Landed, IslandId::Island01, {}},
                      // From an island that is not unlocked: the first island takes the airship.
                      DamagedSaveCase{"NoDestinationFromALockedIsland", 4, -1, false, Ship::Landed,
                                      IslandId::Island01, {}},
                      DamagedSaveCase{"EndedProcessNoDestination", 0, -1, true, Ship::Landed, IslandId::Island01, {}},
                      DamagedSaveCase{"EndedProcessOutOfRange", 0, 42, true, Ship::Landed, IslandId::Island01, {}}),
    [](const ::testing::TestParamInfo<DamagedSaveCase>& info) { return std::string(info.param.name); });

// A save that has the airship resting where it could never leave: it loads landed and can set off
// again; a sound save is left as it is.
struct StuckSaveCase {
    const char* name;
    // Raw stored numbers again, in the order state, current island, island of origin. States 7 and
    // -4 match no enumerator.
    int state, current, from;
    Ship loaded;
    IslandId island;
    // Empty in every row: putting a save right is not an arrival and must unlock nothing.
    std::vector<IslandId> unlocked;
};

class AirshipStuckSaveTest : public AirshipStateTest, public ::testing::WithParamInterface<StuckSaveCase> {};

TEST_P(AirshipStuckSaveTest, LoadsInAStateItCanLeave) {
    const StuckSaveCase& c = GetParam();
    // Put straight into the set, so it leaves no entry in UnlockCalls. It must happen before
    // StartAirship, since the rows that end at Island03 need that island to be unlocked while
    // loading.
    Islands().Unlocked.insert(IslandId::Island03);
    StorageDictionary stored = AirshipStorage();
    stored.Set("State", c.state);
    stored.Set("CurrentIsland", c.current);
    stored.Set("FromIsland", c.from);
    stored.Set("ToIsland", -1);
    StartAirship();
    // Checked without running a frame, so the state has to be right as soon as the airship is
    // constructed.
    EXPECT_EQ(Airship().CurrentState(), c.loaded);
    EXPECT_EQ(Airship().CurrentIslandId(), c.island);
    // The origin may serve to find an island, as in the row with current 42 and from 2, which
    // lands at Island03, but it is cleared afterwards.
    EXPECT_EQ(Airship().FromIslandId(), IslandId::None);
    EXPECT_EQ(Islands().UnlockCalls, c.unlocked);
    if (c.loaded == Ship::Hovering) {
        // Hovering over an island the player can open, which lands it.
        EXPECT_TRUE(Islands().IsUnlocked(c.island));
        Islands().OpenIsland(c.island);
    }
    // Without this the departure below would be refused and the later checks would say nothing
    // about the loaded state.
    ASSERT_TRUE(Airship().CanTravel());
    // A price of zero needs no popup, so the answer comes within the call.
    Airship().StartTravelling(IslandId::Island02, 60, Currency::CashCurrency(Decimal(0)),
                              CurrenciesSpentReason::AirshipSend, Record());
    EXPECT_EQ(Answers(), std::vector<bool>{true});
    EXPECT_EQ(Airship().CurrentState(), Ship::Travelling);
    // What is saved now loads the same way.
    RestartAirship();
    EXPECT_EQ(Airship().CurrentState(), Ship::Travelling);
    EXPECT_EQ(Airship().ToIslandId(), IslandId::Island02);
}

// The current island is kept when it is usable, even if the state is not: state 7 at island 2
// loads landed at Island03. Otherwise an unlocked origin is taken, and failing that Island01.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirshipStuckSaveTest,
    ::testing::Values(
        StuckSaveCase{"HoveringAtNoIsland", 1, -1, -1, Ship::Landed, IslandId::Island01, {}},
        StuckSaveCase{"LandedAtNoIsland", 2, -1, -1, Ship::Landed, IslandId::Island01, {}},
        StuckSaveCase{"LandedOutOfRangeComesBackToWhereItCameFrom", 2, 42, 2, Ship::Landed, IslandId::Island03, {}},
        // Where it came from is locked: the first island takes it.
        StuckSaveCase{"HoveringAtNoIslandFromALockedOne", 1, -1, 5, Ship::Landed, IslandId::Island01, {}},
        StuckSaveCase{"UnknownState", 7, 2, -1, Ship::Landed, IslandId::Island03, {}},
        StuckSaveCase{"UnknownStateAtNoIsland", -4, -1, -1, Ship::Landed, IslandId::Island01, {}},
        // A sound save is left as it is.
        StuckSaveCase{"HoveringOverAnUnlockedIsland", 1, 2, -1, Ship::Hovering, IslandId::Island03, {}}),
    [](const ::testing::TestParamInfo<StuckSaveCase>& info) { return std::string(info.param.name); });

TEST_F(AirshipStateTest, OverridingTheDurationAlsoSetsTravelDuration) {
    StartAirship();
    Islands().OpenIsland(IslandId::Island01);
    Airship().StartTravelling(IslandId::Island02, 3600, Currency::CashCurrency(Decimal(0)),
                              CurrenciesSpentReason::AirshipSend, Record());
    FrameUntil(1100);
    Airship().OverrideTravelDuration(5);
    EXPECT_EQ(Airship().TravelDuration(), 5.0);
    // Counted from the override at 1100, so 5 seconds remain whatever part of the original 3600
    // has passed.
    EXPECT_NEAR(Airship().TravelTimeLeft(), 5.0, 1e-3);
    EXPECT_EQ(Airship().Serialize().Get<double>("TravelDuration", 0), 5.0);
    // Not a length of time: the travel ends at once, never with a negative or endless duration.
    for (const double bad : {-3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // No frame runs inside the loop, but an override that ends the travel may already have
        // removed its process, and then there is nothing left to override.
        if (Airship().TravelUpspeedableProcess() == nullptr) break;
        Airship().OverrideTravelDuration(bad);
        // A negative number, NaN and infinity are all treated as zero, so neither the duration nor
        // the remaining time takes over such a value.
        EXPECT_EQ(Airship().TravelDuration(), 0.0);
        EXPECT_EQ(Airship().TravelTimeLeft(), 0.0);
    }
    // At 1101 neither the original end at 4600 nor the 5 second override ending at 1105 has been
    // reached, so the arrival comes from the bad value ending the travel.
    FrameUntil(1101);
    EXPECT_EQ(Airship().CurrentState(), Ship::Hovering);
    EXPECT_EQ(Airship().CurrentIslandId(), IslandId::Island02);
}

TEST_F(AirshipStateTest, GoldCostOfATravelIsTheSpeedupPrice) {
    StartAirship();
    // Uses the same multipliers as the airship, so the price follows the general speed-up formula
    // and not fixed numbers.
    EXPECT_EQ(Airship().GetGoldCostForTravelDuration(3600),
              Currency::GoldCurrency(GoldCostUtility::GetSpeedupCostGoldForSeconds(GameMultipliers(), 3600)));
    // Even a travel of no length costs at least 1 gold.
    EXPECT_GE(Airship().GetGoldCostForTravelDuration(0).Value(), Decimal(1));
}

}  // namespace
}  // namespace kor::testing
