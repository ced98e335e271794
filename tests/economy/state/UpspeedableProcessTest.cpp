// The speed-up process on the game clock: its life cycle (start, progress, paid and free speed-up,
// cancel, duration override) as a table, the gold prices of the time left, the storage form, and a
// process read back mid-way, in the same run and after the application was closed for a while.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "economy/state/UpspeedableProcess.h"
#include "engine/core/Routine.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor::testing {
namespace {

// One tick is 100 nanoseconds, so 1000 s make 10,000,000,000 ticks, more than 32 bits can hold.
constexpr double TicksPerSecond = 1e7;

// A game whose game clock reads 1000 s at the start of the test; the game state's speed-up
// announcements (which the speed-up sound follows) are counted.
class UpspeedableProcessTest : public GameStateTest {
protected:
    // The game state must be running before its events can be subscribed to. The clock is made
    // over the "Timing" storage first and set afterwards, so it has to pick up the group written
    // there by SetGameTime.
    void SetUp() override {
        GameStateTest::SetUp();
        StartGameState();  // 10 gold to pay with
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        SetGameTime(1000.0);
        State().ProcessSpedUpEvent += [this] { ++_spedUpAnnouncements; };
        // The reason is kept with the amount, so gold spent to empty the purse can be told apart
        // from gold spent on a speed-up.
        State().CurrenciesSpentEvent += [this](const Currencies& spent, CurrenciesSpentReason reason) {
            _spends.emplace_back(spent.GetValue("Gold").ToInt32(), reason);
        };
    }
    // The clock was made from the game storage, so it is released before the base fixture tears
    // its side down. As a plain member it would otherwise live until after TearDown.
    void TearDown() override {
        _timing.reset();
        GameStateTest::TearDown();
    }

    // The game clock continues from `seconds` now.
    void SetGameTime(double seconds) {
        Timing::TimeGroup group;
        group.BaseTime = static_cast<std::int64_t>(seconds * TicksPerSecond);
        // The group starts at the present trusted time, so no time has passed since then and the
        // clock reads exactly the base. At scale 1 it then advances second for second.
        group.StartTicks = AntiCheatDateTime::UtcNow().Ticks();
        group.Scale = 1.0;
        StorageController::GameRoot().GetStorageDict("Timing").Set(Timing::GameGroupKey, group);
    }

    // Runs one frame that lasts until the game clock reads `seconds`.
    void FrameUntil(double seconds) {
        // The step is worked out from the current reading, so calls name moments and not lengths:
        // from 1000, FrameUntil(1040) runs one frame of 40 s. A moment already reached runs no
        // frame.
        const double dt = seconds - GameClock().GameTime();
        if (dt > 0) Harness().Step(1, static_cast<float>(dt));
        // A moment in the past fails here, since the clock cannot be moved back. The assertion
        // leaves this helper but not the calling test. The tolerance covers the rounding of the
        // step to float.
        ASSERT_NEAR(GameClock().GameTime(), seconds, 1e-3);
    }

    // The process starts at the current game time and lasts `duration` seconds. The default reason
    // is the one the life cycle test filters its spends by.
    std::unique_ptr<UpspeedableProcess> NewProcess(double duration,
                                                   CurrenciesSpentReason reason = CurrenciesSpentReason::SpeedupBuild) {
        return std::make_unique<UpspeedableProcess>(*_timing, GameMultipliers(), State(), duration, reason);
    }

    // How often the game state announced a process as sped up (one speed-up sound each).
    int SpedUpAnnouncements() const { return _spedUpAnnouncements; }

    const Timing& GameClock() const { return *_timing; }
    // Gold of every spend, with its reason.
    const std::vector<std::pair<int, CurrenciesSpentReason>>& Spends() const { return _spends; }

private:
    // Processes from NewProcess read this clock. Tests hold them in local variables, which are
    // gone before TearDown releases it.
    std::unique_ptr<Timing> _timing;
    std::vector<std::pair<int, CurrenciesSpentReason>> _spends;
    int _spedUpAnnouncements = 0;
};

// ---- The life cycle

enum class Act { At, Paid, Free, Cancel, Override, DropGold };

// `value` is the game time to reach for At and the new duration in seconds for Override. The other
// acts ignore it, so a row can leave it out.
struct Action {
    Act act;
    double value = 0;
};

// The script of one case and the state expected after its last action. Rows are filled by
// position, so a field added or moved here shifts the meaning of every row. `start` and `end` are
// game times; `completion` runs from 0 to 1.
struct LifecycleCase {
    const char* name;
    std::vector<Action> actions;
    double start, end, timeLeft;
    float completion;
    bool canSpeedup, speedupped, cancelled;
    int paidTrue, paidFalse;  // results of the PaidSpeedup calls
    int goldSpentOnSpeedups;
    int upspeededEvents;
    int spedUpAnnouncements;  // of the game state, paid and free
};

// Joins the game clock fixture with the parameter, so each row gets a fresh game with 10 gold and
// a clock at 1000 s.
class ProcessLifecycleTest : public UpspeedableProcessTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(ProcessLifecycleTest, FromCreationAt1000For100Seconds) {
    const LifecycleCase& c = GetParam();
    auto process = NewProcess(100);
    int events = 0;
    // Counts the event of the process itself. It is kept apart from the announcement of the game
    // state because a free speed-up raises the latter without the former.
    process->UpspeededEvent += [&] { ++events; };
    int paidTrue = 0;
    int paidFalse = 0;
    for (const Action& action : c.actions) {
        switch (action.act) {
            case Act::At:
                FrameUntil(action.value);
                break;
            // The result selects the counter to raise, so a row can expect a payment and a refusal
            // in one script.
            case Act::Paid:
                (process->PaidSpeedup() ? paidTrue : paidFalse)++;
                break;
            case Act::Free:
                process->FreeSpeedup();
                break;
            // Cancelling also takes back an earlier free speed-up: the flag reads false
            // afterwards, although its announcement has already been made and stays counted.
            case Act::Cancel:
                process->Cancel();
                break;
            // Restarts the process from the present moment: at 1050, a duration of 30 gives 1050
            // to 1080 and a completion of 0. The speed-up flag survives, so a process already sped
            // up still has nothing to speed up.
            case Act::Override:
                process->OverrideDuration(action.value);
                break;
            case Act::DropGold:
                // Spends all 10 gold under another reason, so the sum of speed-up spends below
                // stays unaffected. A failed spend would make the case meaningless and ends it.
                ASSERT_TRUE(State().SpendCurrencies(Currency::GoldCurrency(10), CurrenciesSpentReason::CheatMenu));
                break;
        }
    }
    EXPECT_NEAR(process->StartTime(), c.start, 1e-3);
    EXPECT_NEAR(process->EndTime(), c.end, 1e-3);
    // The duration follows the current start and end. After a payment at 1040 it is 40 and no
    // longer 100.
    EXPECT_NEAR(process->Duration(), c.end - c.start, 1e-3);
    // Not cut off at zero: 30 s past the end reads -30.
    EXPECT_NEAR(process->TimeLeft(), c.timeLeft, 1e-3);
    // Cut off at 1, unlike the time left: at 1130 the quotient would be 1.3.
    EXPECT_NEAR(process->CompletionPercentage(), c.completion, 1e-5);
    EXPECT_EQ(process->CanSpeedup(), c.canSpeedup);
    // The same expectation as for CanSpeedup: a routine waits exactly as long as there is
    // something left to speed up.
    EXPECT_EQ(process->KeepWaiting(), c.canSpeedup);
    EXPECT_EQ(process->Speedupped(), c.speedupped);
    EXPECT_EQ(process->Cancelled(), c.cancelled);
    EXPECT_EQ(paidTrue, c.paidTrue);
    EXPECT_EQ(paidFalse, c.paidFalse);
    int gold = 0;
    // Adds up the spends made for building speed-ups and skips the purse emptied by DropGold.
    for (const auto& [spent, reason] : Spends())
        if (reason == CurrenciesSpentReason::SpeedupBuild) gold += spent;
    EXPECT_EQ(gold, c.goldSpentOnSpeedups);
    EXPECT_EQ(events, c.upspeededEvents);
    EXPECT_EQ(SpedUpAnnouncements(), c.spedUpAnnouncements);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessLifecycleTest,
    ::testing::Values(
        LifecycleCase{"Created", {}, 1000, 1100, 100, 0.0f, true, false, false, 0, 0, 0, 0, 0},
        LifecycleCase{"Running", {{Act::At, 1040}}, 1000, 1100, 60, 0.4f, true, false, false, 0, 0, 0, 0, 0},
        LifecycleCase{"Ended", {{Act::At, 1100}}, 1000, 1100, 0, 1.0f, false, false, false, 0, 0, 0, 0, 0},
        LifecycleCase{"PastTheEnd", {{Act::At, 1130}}, 1000, 1100, -30, 1.0f, false, false, false, 0, 0, 0, 0, 0},
        // The end moves to the moment of payment.
        LifecycleCase{
            "PaidSpeedup", {{Act::At, 1040}, {Act::Paid}}, 1000, 1040, 0, 1.0f, false, true, false, 1, 0, 1, 1, 1},
        LifecycleCase{"PaidSpeedupWithoutGold",
                      {{Act::At, 1040}, {Act::DropGold}, {Act::Paid}},
                      1000,
                      1100,
                      60,
                      0.4f,
                      true,
                      false,
                      false,
                      0,
                      1,
                      0,
                      0,
                      0},
        // The end stays: the progress keeps showing the real time, the routine resumes all the same.
        LifecycleCase{
            "FreeSpeedup", {{Act::At, 1040}, {Act::Free}}, 1000, 1100, 60, 0.4f, false, true, false, 0, 0, 0, 0, 1},
        LifecycleCase{"CancelAfterFreeSpeedup",
                      {{Act::At, 1040}, {Act::Free}, {Act::Cancel}},
                      1000,
                      1100,
                      60,
                      0.4f,
                      false,
                      false,
                      true,
                      0,
                      0,
                      0,
                      0,
                      1},
        // Cancelling is final: neither speed-up revives the process, and nothing is charged.
        LifecycleCase{"FreeSpeedupAfterCancel",
                      {{Act::At, 1040}, {Act::Cancel}, {Act::Free}},
                      1000,
                      1100,
                      60,
                      0.4f,
                      false,
                      false,
                      true,
                      0,
                      0,
                      0,
                      0,
                      0},
        LifecycleCase{"PaidSpeedupAfterCancel",
                      {{Act::At, 1040}, {Act::Cancel}, {Act::Paid}},
                      1000,
                      1100,
                      60,
                      0.4f,
                      false,
                      false,
                      true,
                      0,
                      1,
                      0,
                      0,
                      0},
        // Nothing left to buy once the time is up or after a speed-up.
        LifecycleCase{"PaidSpeedupAfterTheEnd",
                      {{Act::At, 1100}, {Act::Paid}},
                      1000,
                      1100,
                      0,
                      1.0f,
                      false,
                      false,
                      false,
                      0,
                      1,
                      0,
                      0,
                      0},
        LifecycleCase{"PaidSpeedupTwice",
                      {{Act::At, 1040}, {Act::Paid}, {Act::At, 1050}, {Act::Paid}},
                      1000,
                      1040,
                      -10,
                      1.0f,
                      false,
                      true,
                      false,
                      1,
                      1,
                      1,
                      1,
                      1},
        LifecycleCase{"PaidAfterFreeSpeedup",
                      {{Act::At, 1040}, {Act::Free}, {Act::Paid}},
                      1000,
                      1100,
                      60,
                      0.4f,
                      false,
                      true,
                      false,
                      0,
                      1,
                      0,
                      0,
                      1},
        LifecycleCase{"Override",
                      {{Act::At, 1050}, {Act::Override, 30}},
                      1050,
                      1080,
                      30,
                      0.0f,
                      true,
                      false,
                      false,
                      0,
                      0,
                      0,
                      0,
                      0},
        LifecycleCase{"OverrideAnEndedProcess",
                      {{Act::At, 1120}, {Act::Override, 30}},
                      1120,
                      1150,
                      30,
                      0.0f,
                      true,
                      false,
                      false,
                      0,
                      0,
                      0,
                      0,
                      0},
        LifecycleCase{"OverrideKeepsTheFlags",
                      {{Act::At, 1040}, {Act::Free}, {Act::Override, 30}},
                      1040,
                      1070,
                      30,
                      0.0f,
                      false,
                      true,
                      false,
                      0,
                      0,
                      0,
                      0,
                      1},
        LifecycleCase{"OverrideToNothing",
                      {{Act::At, 1040}, {Act::Override, 0}},
                      1040,
                      1040,
                      0,
                      1.0f,
                      false,
                      false,
                      false,
                      0,
                      0,
                      0,
                      0,
                      0}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.name); });

TEST_F(UpspeedableProcessTest, PaidSpeedupBooksOneGoldWithTheProcessReason) {
    auto process = NewProcess(100, CurrenciesSpentReason::SpeedupAirship);
    FrameUntil(1040);
    // With 60 s left the price is 1 gold; the expected spend and the balance below follow from it.
    EXPECT_EQ(process->UpspeedCost(), Currency::GoldCurrency(1));
    ASSERT_TRUE(process->PaidSpeedup());
    // Checked with an assertion because the next lines index the list. It also shows that one
    // payment is booked as one spend.
    ASSERT_EQ(Spends().size(), 1u);
    EXPECT_EQ(Spends()[0].first, 1);
    EXPECT_EQ(Spends()[0].second, CurrenciesSpentReason::SpeedupAirship);
    // The 10 gold from the start less the price of 1.
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(9));
}

TEST_F(UpspeedableProcessTest, PaidSpeedupWithoutGoldAsksForGold) {
    auto process = NewProcess(100);
    // Empties the purse, so even the lowest price of 1 gold cannot be paid.
    ASSERT_TRUE(State().SpendCurrencies(Currency::GoldCurrency(10), CurrenciesSpentReason::CheatMenu));
    EXPECT_FALSE(process->PaidSpeedup());
    // The cast gives null both when no popup is open and when the top one is of another kind, so
    // the check below covers both.
    const auto* request = dynamic_cast<const MoreCashGoldPopupRequest*>(Popups().TopPopup().get());
    ASSERT_NE(request, nullptr);
    // With nothing in the purse, the whole price of 1 gold is asked for.
    EXPECT_EQ(request->PurchasePrice(), Currencies::Parse("Gold,1"));
}

TEST_F(UpspeedableProcessTest, ARoutineWaitingOnTheProcessResumesWhenItNoLongerKeepsItWaiting) {
    auto ended = NewProcess(100);
    auto freed = NewProcess(100);
    auto cancelled = NewProcess(100);
    std::vector<std::string> resumed;
    // The captures live in the lambda object and not in the routine, so `wait` must outlive the
    // routines started from it. The name is taken by value, which puts a copy in the routine's own
    // frame; a reference to the temporary argument would dangle after the first suspension.
    auto wait = [&](UpspeedableProcess& process, std::string name) -> engine::Routine {
        // Suspends until the process stops asking to be kept waiting. The routine is not told why,
        // so the code after it has to ask Cancelled itself.
        co_yield engine::WaitUntil(process);
        // The half second rounds to the nearest whole number. Without it a clock at 1040.9999
        // would be written as 1040.
        resumed.push_back(name + (process.Cancelled() ? " cancelled" : " granted") + " at " +
                          std::to_string(static_cast<int>(GameClock().GameTime() + 0.5)));
    };
    Runner().StartCoroutine(wait(*ended, "ended"));
    Runner().StartCoroutine(wait(*freed, "freed"));
    Runner().StartCoroutine(wait(*cancelled, "cancelled"));
    FrameUntil(1040);
    // Both calls are made between two frames. The routines notice on the next frame, which is why
    // they report 1041 and not 1040.
    freed->FreeSpeedup();
    cancelled->Cancel();
    FrameUntil(1041);
    // Resumed in the order they were started. The process that is merely running is not among
    // them.
    EXPECT_EQ(resumed, (std::vector<std::string>{"freed granted at 1041", "cancelled cancelled at 1041"}));
    // One second before the end the first routine must still be waiting.
    FrameUntil(1099);
    EXPECT_EQ(resumed.size(), 2u);
    FrameUntil(1100);
    // The end itself no longer counts as waiting: at 1100 the time left is 0 and the routine
    // resumes in that very frame.
    EXPECT_EQ(resumed.back(), "ended granted at 1100");
}

// A time left in seconds and the price expected for it.
struct CostCase {
    double secondsLeft;
    int gold;
};

TEST_F(UpspeedableProcessTest, GoldPriceOfTheTimeLeft) {
    // The price rises to 2 between 3600.9 and 3601.2 s, so a fraction of a second beyond the hour
    // is not charged. Two days cost 12 gold and not 48, so the price does not grow by 1 for every
    // hour.
    const std::vector<CostCase> cases{{0.5, 1}, {59.9, 1}, {3600.9, 1}, {3601.2, 2}, {48 * 3600.0, 12}};
    for (const CostCase& c : cases) {
        // No frame runs inside the loop, so the time left equals the full duration of the new
        // process.
        auto process = NewProcess(c.secondsLeft);
        EXPECT_EQ(process->UpspeedCost(), Currency::GoldCurrency(c.gold)) << c.secondsLeft;
    }
    // A process whose time is up still prices at least 1 gold.
    auto process = NewProcess(10);
    // The process ended at 1010, so the time left is -10.5 s. The price must neither drop to zero
    // nor turn negative.
    FrameUntil(1020.5);
    EXPECT_EQ(process->UpspeedCost(), Currency::GoldCurrency(1));
}

// ---- Storage

TEST_F(UpspeedableProcessTest, StorageFormKeepsAllFiveValuesInOrder) {
    auto process = NewProcess(100, CurrenciesSpentReason::SpeedupDemolish);
    FrameUntil(1040);
    // Turns the flag to true, a value that differs from its default, so losing it in storage would
    // show.
    process->FreeSpeedup();
    const StorageDictionary stored = process->Serialize();
    std::vector<std::string> keys;
    for (const auto& entry : *stored.InternalDictionary()) keys.emplace_back(entry.Key());
    // The order of the keys is part of the check, not just their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"StartTime", "EndTime", "Speedupped", "Cancelled",
                                              "SpeedupCurrenciesSpentReason"}));
    // The start and the end are stored as moments of the game clock. No time left is stored, so
    // nothing needs correcting when the process is read back later.
    EXPECT_NEAR(stored.Get<double>("StartTime", 0.0), 1000.0, 1e-3);
    EXPECT_NEAR(stored.Get<double>("EndTime", 0.0), 1100.0, 1e-3);
    EXPECT_TRUE(stored.Get<bool>("Speedupped", false));
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing unseen.
    EXPECT_FALSE(stored.Get<bool>("Cancelled", true));
    // The reason is stored as its number. Renumbering the enum would give processes already in
    // storage another reason.
    EXPECT_EQ(stored.Get<std::int32_t>("SpeedupCurrenciesSpentReason", -1), 4);

    const UpspeedableProcess restored(stored, GameClock(), GameMultipliers(), State());
    // Compared exactly, unlike the stored values above: writing and reading back must not change a
    // single bit of either time.
    EXPECT_EQ(restored.StartTime(), process->StartTime());
    EXPECT_EQ(restored.EndTime(), process->EndTime());
    EXPECT_TRUE(restored.Speedupped());
    EXPECT_FALSE(restored.Cancelled());
    EXPECT_EQ(restored.SpeedupCurrenciesSpentReason(), CurrenciesSpentReason::SpeedupDemolish);
}

TEST_F(UpspeedableProcessTest, MissingKeysRestoreTheirDefaults) {
    // Start and end both fall back to 0 while the clock reads 1000, so the process counts as long
    // over.
    const UpspeedableProcess empty(StorageDictionary(), GameClock(), GameMultipliers(), State());
    EXPECT_EQ(empty.StartTime(), 0.0);
    EXPECT_EQ(empty.EndTime(), 0.0);
    EXPECT_FALSE(empty.CanSpeedup());  // an ended process
    // A length of zero counts as complete; dividing by it would give no usable number.
    EXPECT_EQ(empty.CompletionPercentage(), 1.0f);
    EXPECT_EQ(empty.SpeedupCurrenciesSpentReason(), CurrenciesSpentReason::Unknown);

    // Keys fall back one by one: the two present here are used, and the others still take their
    // defaults.
    StorageDictionary partial;
    partial.Set("EndTime", 1500.0);
    partial.Set("Cancelled", true);
    const UpspeedableProcess restored(partial, GameClock(), GameMultipliers(), State());
    EXPECT_EQ(restored.StartTime(), 0.0);
    EXPECT_EQ(restored.EndTime(), 1500.0);
    EXPECT_TRUE(restored.Cancelled());
    EXPECT_FALSE(restored.Speedupped());

    StorageDictionary wrongType;
    // A key that is present with the wrong type is an error and does not fall back to the default,
    // nor is the integer converted to a double.
    wrongType.Set("EndTime", std::int32_t{5});
    EXPECT_ANY_THROW(UpspeedableProcess(wrongType, GameClock(), GameMultipliers(), State()));
}

TEST_F(UpspeedableProcessTest, ReadBackMidProcessReadsTheGameClockOfThatMoment) {
    auto process = NewProcess(100);
    FrameUntil(1030);
    const StorageDictionary stored = process->Serialize();
    // The stored form is now 40 s old. The expected values below belong to this moment, not to the
    // moment of storing.
    FrameUntil(1070);
    const UpspeedableProcess restored(stored, GameClock(), GameMultipliers(), State());
    // 1100 less 1070 leaves 30 s, with 70 of 100 s done. Had the remaining time been stored
    // instead, 70 s would still be left here.
    EXPECT_NEAR(restored.TimeLeft(), 30.0, 1e-3);
    EXPECT_NEAR(restored.CompletionPercentage(), 0.7f, 1e-5);
    EXPECT_TRUE(restored.CanSpeedup());
}

TEST_F(UpspeedableProcessTest, GameClockKeepsRunningWhileTheApplicationIsClosed) {
    auto process = NewProcess(100);
    FrameUntil(1030);
    // The process is handed over as it is and is read back below as a nested dictionary in its
    // storage form.
    StorageController::GameRoot().GetStorageDict("Building").Set("ConstructionUpspeedableProcess", *process);
    // The process works on the clock and game state of this run, so it is dropped before the
    // restart.
    process.reset();

    // The application is closed and started again when the device clock reads 50 s after the first
    // start: the trusted clock, and with it the game clock, has moved on by those 50 s.
    RestartApplication(HarnessStart().AddSeconds(50));
    // A new clock over the storage as it is after the restart. The one in the fixture belongs to
    // the previous run and is not used again here.
    const Timing timing(StorageController::GameRoot().GetStorageDict("Timing"));
    const UpspeedableProcess restored(
        StorageController::GameRoot().GetStorageDict("Building").GetStorageDict("ConstructionUpspeedableProcess"),
        timing, GameMultipliers(), State());
    // The clock was set to 1000 at the first start, so 50 s later it reads 1050: 30 s were played,
    // and the other 20 s passed while the application was closed.
    EXPECT_NEAR(timing.GameTime(), 1050.0, 1e-3);
    EXPECT_NEAR(restored.TimeLeft(), 50.0, 1e-3);
    // Covers the remaining 50 s and brings the clock to 1100, the end of the process.
    Harness().Step(1, 50.0f);
    EXPECT_FALSE(restored.CanSpeedup());
}

TEST_F(UpspeedableProcessTest, ProcessWithoutDuration) {
    auto process = NewProcess(0);
    EXPECT_FALSE(process->CanSpeedup());
    EXPECT_EQ(process->CompletionPercentage(), 1.0f);
    // The end would lie before the start, at 995. Like the zero length above, this counts as
    // finished at once, with a completion of 1 and not a negative one.
    auto negative = NewProcess(-5);
    EXPECT_FALSE(negative->CanSpeedup());
    EXPECT_EQ(negative->CompletionPercentage(), 1.0f);
}

}  // namespace
}  // namespace kor::testing
