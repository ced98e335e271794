// The speed-up of a running process for gold: its query's answers (the price of the time left, what
// is missing, an offer taken instead, a process that no longer runs) and that asking changes nothing;
// an executed speed-up finishes the process where its owner keeps it, pays under the process's
// reason, announces once and saves once; a save taken at any moment of it holds the finished process
// with its payment, or neither.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/commands/SpeedUpProcess.h"
#include "city/tiles/TileRecord.h"
#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

Currencies C(const char* text) { return Currencies::Parse(text); }

class SpeedUpProcessTest : public CityTest {
protected:
    // Encodes the whole storage root to bytes, so comparing two results shows a change under any
    // key without naming the keys. State held only in memory does not show here.
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    // A villa upgrading for an hour, its process stored in its record as the building keeps it.
    const TileRecord& Upgrading(GridIndex at) {
        // The fixture holds a single process, so each call destroys the one before it. A record
        // from an earlier call must not be passed to SpeedUp afterwards, as it would be paired
        // with the newer process.
        const TileRecord* record = Add("villa", at);
        EXPECT_NE(record, nullptr);
        _process = std::make_unique<UpspeedableProcess>(*_timing, GameMultipliers(), State(), 3600,
                                                        CurrenciesSpentReason::SpeedupUpgrade);
        record->Storage().Set(TileRecord::UpgradeProcessKey, _process->Serialize());
        return *record;
    }
    // The request borrows the process by raw pointer while the fixture keeps ownership, so the
    // command has to run before the next call of Upgrading. Without a payment the command works
    // out the price from the time left; with one, that payment is the price.
    SpeedUpProcess SpeedUp(const TileRecord& record, std::optional<Currencies> payment = std::nullopt) {
        return SpeedUpProcess(Services(), SpeedUpProcess::Request{.process = _process.get(),
                                                                  .owner = record.Storage(),
                                                                  .key = std::string(TileRecord::UpgradeProcessKey),
                                                                  .payment = std::move(payment)});
    }

    // As a member of the derived fixture it is destroyed before the base fixture's members, which
    // it was built from.
    std::unique_ptr<UpspeedableProcess> _process;
};

TEST_F(SpeedUpProcessTest, QueryTable) {
    // The last three are different ways for a process to stop running, and the query must answer
    // each with NotFound.
    enum class Process { Running, Ended, SpedUp, Cancelled };
    struct Case {
        const char* name;
        Process process;
        const char* money;
        std::optional<Currencies> payment;
        CommandReason reason;
        // When false, the price is compared with the offered payment if there is one; the rows of
        // stopped processes have none, and their price is not checked.
        bool priceIsTheTimeLeft;
        // The word "all" stands for the whole cost, which is known only once the process exists.
        // Other texts are parsed as amounts: an offer of 100 cash against 40 held lacks 60.
        const char* missing;
    };
    const std::vector<Case> cases{
        {"running", Process::Running, "Gold,5000", {}, CommandReason::Allowed, true, ""},
        {"not enough gold", Process::Running, "Gold,0", {}, CommandReason::NotEnoughCurrency, true, "all"},
        {"an offer taken instead", Process::Running, "Cash,100", C("Cash,100"), CommandReason::Allowed, false, ""},
        {"an offer no longer covered", Process::Running, "Cash,40", C("Cash,100"), CommandReason::NotEnoughCurrency,
         false, "Cash,60"},
        {"ended", Process::Ended, "Gold,5000", {}, CommandReason::NotFound, false, ""},
        {"sped up already", Process::SpedUp, "Gold,5000", {}, CommandReason::NotFound, false, ""},
        {"cancelled", Process::Cancelled, "Gold,5000", {}, CommandReason::NotFound, false, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case gets a tile of its own, with the first index running from 1 to 7, because the
        // villas of earlier cases stay on the grid.
        const TileRecord& record = Upgrading({1 + static_cast<std::int32_t>(i), 1});
        if (c.process == Process::Ended) _process->OverrideDuration(0);
        if (c.process == Process::SpedUp) _process->FreeSpeedup();
        if (c.process == Process::Cancelled) _process->Cancel();
        SetMoney(c.money);
        // Taken after the process and the money are set up, as is the snapshot below, so that only
        // the query itself could make the later comparisons differ.
        const Currencies cost{_process->UpspeedCost()};
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = SpeedUp(record, c.payment).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        if (c.priceIsTheTimeLeft) {
            EXPECT_EQ(answer.price, cost);
            EXPECT_GE(cost.GetValue("Gold"), Decimal(1));  // at least 1 gold
        } else if (c.payment) {
            EXPECT_EQ(answer.price, *c.payment);
        }
        EXPECT_EQ(answer.missing, std::string_view(c.missing) == "all" ? cost : C(c.missing));
        EXPECT_EQ(Tree(), before);
    }
    // A request with nothing filled in must be answered like a process that no longer runs.
    EXPECT_EQ(SpeedUpProcess(Services(), {}).Query().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 0);
}

TEST_F(SpeedUpProcessTest, AnExecutedSpeedUpFinishesTheStoredProcessPaysAndSavesOnce) {
    const TileRecord& villa = Upgrading({2, 2});
    SetMoney("Gold,5000");
    // Read before the execution, because a finished process has no time left to price.
    const Currency cost = _process->UpspeedCost();
    std::vector<CurrenciesSpentReason> reasons;
    // Every payment adds an entry, so comparing with a list of one checks both the reason and that
    // payment happened once.
    State().CurrenciesSpentEvent += [&reasons](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    int announced = 0;
    _process->UpspeededEvent += [&announced] { ++announced; };

    ASSERT_TRUE(SpeedUp(villa).Execute().Allowed());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(_saves, 1);
    EXPECT_EQ(reasons, std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::SpeedupUpgrade});
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(5000) - cost.Value());
    EXPECT_TRUE(_process->Speedupped());
    // The timer is read from the record, not from the live process, so this shows that the
    // finished state was written back under the key.
    ASSERT_TRUE(villa.UpgradeTimer());
    EXPECT_TRUE(villa.UpgradeTimer()->speedupped);
    // The end moves from an hour ahead to the present. The comparison allows only rounding error,
    // so the game time must not advance between the execution and this read.
    EXPECT_DOUBLE_EQ(villa.UpgradeTimer()->endTime, _timing->GameTime());
    // Once finished there is nothing left to buy.
    EXPECT_EQ(SpeedUp(villa).Execute().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 1);
    EXPECT_EQ(reasons.size(), 1u);

    // A second grid loaded from the same storage shows what a restart would find, independent of
    // the records already in memory.
    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    ASSERT_EQ(again->Load(Lookup()), 1u);
    ASSERT_TRUE(again->Find(villa.UniqueIdentifier())->UpgradeTimer());
    EXPECT_TRUE(again->Find(villa.UniqueIdentifier())->UpgradeTimer()->speedupped);
    RestartGameState();
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(5000) - cost.Value());
}

// A save can only happen where outside code runs: in a listener of the payment, of the announcement,
// or in the save the command asks for. Each must hold the finished process with its payment.
TEST_F(SpeedUpProcessTest, ASaveAtAnyMomentHoldsTheFinishedProcessAndItsPaymentOrNeither) {
    const TileRecord& villa = Upgrading({2, 2});
    SetMoney("Gold,5000");
    const Decimal cost = _process->UpspeedCost().Value();
    std::vector<std::string> saves;
    // The state is serialized first so that the text holds the balance of this very moment, not
    // the one last written to the tree.
    auto save = [&saves, this] {
        State().Serialize();
        saves.push_back(StorageController::StorageToString(StorageController::GameRoot()));
    };
    State().CurrenciesSpentEvent += [&save](const Currencies&, CurrenciesSpentReason) { save(); };
    State().BalanceChangedEvent += [&save](const Currencies&, const Currencies&, const FlyingCurrenciesData&) { save(); };
    _process->UpspeededEvent += save;
    CommandServices services = Services();
    // Only this local copy of the services is redirected, which is why the command below is built
    // by hand: the SpeedUp helper would use the fixture's own services.
    services.requestSave = save;
    ASSERT_TRUE(SpeedUpProcess(services, SpeedUpProcess::Request{.process = _process.get(),
                                                                 .owner = villa.Storage(),
                                                                 .key = std::string(TileRecord::UpgradeProcessKey),
                                                                 .payment = std::nullopt})
                    .Execute()
                    .Allowed());
    // Without a lower bound the loop below would pass with no saves at all.
    ASSERT_GE(saves.size(), 3u);
    for (std::size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE("save " + std::to_string(i));
        const StorageDictionary root = StorageController::StringToStorage(saves[i]);
        // The saved balance is kept in two parts, and a payment may draw on either, so only their
        // sum can be compared.
        const Currencies balance =
            Currencies(root.GetStorageDict("GameState").GetStorageDict(GameState::EarnedBalanceKey)) +
            Currencies(root.GetStorageDict("GameState").GetStorageDict(GameState::GiftedBalanceKey));
        std::unique_ptr<CityGrid> read = MakeGrid(root.GetStorageDict("Island01").GetStorageDict("IsometricGrid"), true);
        ASSERT_EQ(read->Load(Lookup()), 1u);
        const std::optional<TileRecord::Timer> timer = read->Find(villa.UniqueIdentifier())->UpgradeTimer();
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->speedupped) << "the command saves only once the process is finished in the record";
        // Pairs the two halves: a finished process goes with the reduced balance, an unfinished
        // one with the full 5000. The check before it is stricter and rejects an unfinished
        // process even when nothing was paid.
        EXPECT_EQ(balance.GetValue("Gold"), timer->speedupped ? Decimal(5000) - cost : Decimal(5000));
    }
}

}  // namespace
}  // namespace kor::testing
