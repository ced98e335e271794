// The demolition of a building and its cancellation: their queries' answers (indestructible, busy,
// nothing to stop) and that asking changes nothing; an executed demolition is free, writes the state
// and the timer into the record (a running upgrade cancelled), announces once and saves once, and a
// cancelled one leaves its timer cancelled; both read back from the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/commands/CancelDemolition.h"
#include "city/commands/ConvertCurrency.h"
#include "city/commands/DemolishBuilding.h"
#include "city/tiles/TileRecord.h"
#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

// Tests the two commands together because one undoes the other: the timer written by the
// demolition is what the cancellation looks for.
class DemolishBuildingTest : public CityTest {
protected:
    // Encodes everything below the game root, so a query that touched money, statistics or a
    // record would show up alike.
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    // The state is set directly in the record, which lets a case start in the middle of a
    // construction or a demolition without running the commands that lead there.
    const TileRecord& Building(std::string_view name, GridIndex at, BuildingState state = BuildingState::Normal) {
        const TileRecord* record = Add(name, at);
        EXPECT_NE(record, nullptr);
        record->Storage().Set(TileRecord::StateKey, static_cast<std::int32_t>(state));
        return *record;
    }
    // The same kind of process serves for every key, conversions included, since the queries
    // tested here need only its presence and whether it is cancelled. It is cancelled before it is
    // serialized, or the stored copy would still count as running.
    void StoreProcess(const TileRecord& record, std::string_view key, bool cancelled = false) {
        UpspeedableProcess process(*_timing, GameMultipliers(), State(), 100, CurrenciesSpentReason::SpeedupUpgrade);
        if (cancelled) process.Cancel();
        record.Storage().Set(key, process.Serialize());
    }
    // Keeps only the kind of each change, which is enough to check what was announced and how
    // often.
    BuildingTarget Target(const TileRecord& record) {
        return BuildingTarget::Of(record, [this](const TileChange& change) { _changes.push_back(change.kind); });
    }

    std::vector<TileChange::Kind> _changes;
};

TEST_F(DemolishBuildingTest, QueryTables) {
    enum class Running { None, Upgrade, Conversion, Demolition, CancelledDemolition };
    struct Case {
        const char* name;
        const char* building;
        BuildingState state;
        Running running;
        CommandReason demolish;
        CommandReason cancel;
    };
    // Each row asks both commands about one building. An upgrade does not stand in the way of a
    // demolition, but a conversion does. A building in the state Demolishing refuses a new
    // demolition even when its timer is cancelled, while the cancellation is allowed only as long
    // as that timer still runs.
    const std::vector<Case> cases{
        {"living its normal life", "villa", BuildingState::Normal, Running::None, CommandReason::Allowed,
         CommandReason::NotFound},
        {"upgrading (the upgrade is cancelled)", "villa", BuildingState::Normal, Running::Upgrade,
         CommandReason::Allowed, CommandReason::NotFound},
        {"indestructible", "lodge", BuildingState::Normal, Running::None, CommandReason::Indestructible,
         CommandReason::NotFound},
        {"converting", "villa", BuildingState::Normal, Running::Conversion, CommandReason::Busy,
         CommandReason::NotFound},
        {"constructing", "villa", BuildingState::Constructing, Running::None, CommandReason::Busy,
         CommandReason::NotFound},
        {"being demolished", "villa", BuildingState::Demolishing, Running::Demolition, CommandReason::Busy,
         CommandReason::Allowed},
        {"its demolition stopped already", "villa", BuildingState::Demolishing, Running::CancelledDemolition,
         CommandReason::Busy, CommandReason::NotFound},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Every case has a cell of its own, from (1,1) to (7,1), so the processes of earlier cases
        // stay out of its answers.
        const TileRecord& record = Building(c.building, {1 + static_cast<std::int32_t>(i), 1}, c.state);
        if (c.running == Running::Upgrade) StoreProcess(record, TileRecord::UpgradeProcessKey);
        if (c.running == Running::Conversion) StoreProcess(record, ConvertCurrency::ConversionKey);
        if (c.running == Running::Demolition) StoreProcess(record, TileRecord::DemolishProcessKey);
        if (c.running == Running::CancelledDemolition) StoreProcess(record, TileRecord::DemolishProcessKey, true);
        // Taken once the case's process is stored and compared after both queries, so it covers
        // the two of them.
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer demolish = DemolishBuilding(Target(record), Services()).Query();
        EXPECT_EQ(demolish.reason, c.demolish) << ToString(demolish.reason);
        EXPECT_TRUE(demolish.price.IsEmpty());  // free
        const CommandAnswer cancel = CancelDemolition(Target(record), Services()).Query();
        EXPECT_EQ(cancel.reason, c.cancel) << ToString(cancel.reason);
        EXPECT_EQ(Tree(), before);
    }
    // A target without a tile, as opposed to a building in the wrong state: both commands answer
    // NotFound.
    const BuildingTarget nothing(nullptr, "none", StorageDictionary());
    EXPECT_EQ(DemolishBuilding(nothing, Services()).Query().reason, CommandReason::NotFound);
    EXPECT_EQ(CancelDemolition(nothing, Services()).Query().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 0);
    EXPECT_TRUE(_changes.empty());
}

TEST_F(DemolishBuildingTest, AnExecutedDemolitionAndItsCancellationAgreeWithTheRecordAndTheSave) {
    // Cash and gold are both at hand, so a charge in either would show in the balance.
    SetMoney("Cash,1000,Gold,10");
    const Currencies spent = State().CurrenciesSpent();
    const TileRecord& villa = Building("villa", {2, 2});
    StoreProcess(villa, TileRecord::UpgradeProcessKey);
    // Read before the command runs, because the end of the timer is checked relative to it.
    const double now = _timing->GameTime();

    ASSERT_TRUE(DemolishBuilding(Target(villa), Services()).Execute().Allowed());
    EXPECT_EQ(_changes, std::vector<TileChange::Kind>{TileChange::Kind::DemolitionStarted});
    EXPECT_EQ(_saves, 1);
    EXPECT_EQ(villa.State(), BuildingState::Demolishing);
    ASSERT_TRUE(villa.DemolitionTimer());
    // The villa's demolition takes 30, unlike the 100 that StoreProcess gives its processes, so
    // this timer was made by the command. The tolerance allows for game time passing between the
    // two readings.
    EXPECT_NEAR(villa.DemolitionTimer()->endTime - now, 30, 0.01);
    // The upgrade's timer remains in the record and is marked as cancelled, not erased.
    ASSERT_TRUE(villa.UpgradeTimer());
    EXPECT_TRUE(villa.UpgradeTimer()->cancelled);  // its cranes go back, the level stays
    EXPECT_EQ(Money(), Currencies::Parse("Cash,1000,Gold,10"));
    EXPECT_EQ(State().CurrenciesSpent(), spent);
    // A second one is refused and changes nothing.
    EXPECT_EQ(DemolishBuilding(Target(villa), Services()).Execute().reason, CommandReason::Busy);
    EXPECT_EQ(_saves, 1);

    // The save holds the demolition.
    {
        // Loads a second model from the same storage; the block ends its life before the
        // cancellation changes that storage.
        std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
        ASSERT_EQ(again->Load(Lookup()), 1u);
        const TileRecord* read = again->Find(villa.UniqueIdentifier());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->State(), BuildingState::Demolishing);
        ASSERT_TRUE(read->DemolitionTimer());
        // Still running at this point, which sets it apart from the state after the cancellation
        // below.
        EXPECT_FALSE(read->DemolitionTimer()->cancelled);
    }

    ASSERT_TRUE(CancelDemolition(Target(villa), Services()).Execute().Allowed());
    EXPECT_EQ(_changes.back(), TileChange::Kind::DemolitionCancelled);
    EXPECT_EQ(_saves, 2);
    // The timer has to stay in the record after the cancellation, as it carries the cancelled mark
    // that the next call and the reloaded model go by.
    ASSERT_TRUE(villa.DemolitionTimer());
    EXPECT_TRUE(villa.DemolitionTimer()->cancelled);
    // A stopped timer leaves nothing to stop, so repeating the cancellation is refused and does
    // not save.
    EXPECT_EQ(CancelDemolition(Target(villa), Services()).Execute().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 2);
    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    ASSERT_EQ(again->Load(Lookup()), 1u);
    ASSERT_TRUE(again->Find(villa.UniqueIdentifier())->DemolitionTimer());
    EXPECT_TRUE(again->Find(villa.UniqueIdentifier())->DemolitionTimer()->cancelled);
    // Neither starting nor stopping the demolition costs or refunds anything, so the balance is
    // the one set at the start.
    EXPECT_EQ(Money(), Currencies::Parse("Cash,1000,Gold,10"));
}

}  // namespace
}  // namespace kor::testing
