// One tap on the profit that waits on a commercial building: its query's answers (nothing waiting,
// busy, a profit whose taps are used up) and that asking changes nothing; executed taps agree with
// the balance, the record, the statistics and the save: each tap is taken out of the record before it
// is earned, the last one removes the profit and counts one collection, and none is earned twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/commands/CollectProfit.h"
#include "city/profit/FullProfitCollectBehaviour.h"
#include "city/profit/MultiTapProfitCollectBehaviour.h"
#include "city/tiles/TileRecord.h"
#include "economy/state/GameState.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

Currencies C(const char* text) { return Currencies::Parse(text); }

class CollectProfitTest : public CityTest {
protected:
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    const TileRecord& Shop(GridIndex at, BuildingState state = BuildingState::Normal) {
        const TileRecord* record = Add("shop", at);
        EXPECT_NE(record, nullptr);
        record->Storage().Set(TileRecord::StateKey, static_cast<std::int32_t>(state));
        return *record;
    }
    // A full profit of Cash,100,XP,10 that allows `extraTaps` taps more.
    static void WaitingProfit(const TileRecord& record, std::int32_t extraTaps) {
        const FullProfitCollectBehaviour profit(C("Cash,100,XP,10"), CurrenciesEarnedReason::BuildingCollect, true,
                                                extraTaps);
        ProfitCollectBehaviour::WriteTo(record.Storage(), &profit);
    }
    CollectProfit Collect(const TileRecord& record) {
        return CollectProfit(BuildingTarget::Of(record, [this](const TileChange& change) { _changes.push_back(change); }),
                             Services());
    }

    std::vector<TileChange> _changes;
};

TEST_F(CollectProfitTest, QueryTable) {
    enum class Waiting { Nothing, Profit, UsedUp };
    struct Case {
        const char* name;
        BuildingState state;
        Waiting waiting;
        CommandReason reason;
    };
    const std::vector<Case> cases{
        {"a profit waits", BuildingState::Normal, Waiting::Profit, CommandReason::Allowed},
        {"nothing waits", BuildingState::Normal, Waiting::Nothing, CommandReason::NotFound},
        {"its taps are used up", BuildingState::Normal, Waiting::UsedUp, CommandReason::NotFound},
        {"being demolished", BuildingState::Demolishing, Waiting::Profit, CommandReason::Busy},
        {"constructing", BuildingState::Constructing, Waiting::Profit, CommandReason::Busy},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const TileRecord& shop = Shop({1 + static_cast<std::int32_t>(i), 1}, c.state);
        if (c.waiting == Waiting::Profit) WaitingProfit(shop, 0);
        if (c.waiting == Waiting::UsedUp) {
            MultiTapProfitCollectBehaviour empty(C("Cash,0"), CurrenciesEarnedReason::CurrencyConversion);
            ProfitCollectBehaviour::WriteTo(shop.Storage(), &empty);
        }
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = Collect(shop).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_TRUE(answer.price.IsEmpty());  // free
        EXPECT_EQ(Tree(), before);
    }
    const BuildingTarget nothing(nullptr, "none", StorageDictionary());
    EXPECT_EQ(CollectProfit(nothing, Services()).Query().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 0);
    EXPECT_TRUE(_changes.empty());
}

TEST_F(CollectProfitTest, ExecutedTapsAgreeWithTheBalanceTheRecordTheStatisticsAndTheSave) {
    SetMoney("Cash,0");
    const Decimal experience = State().Balance().GetValue("XP");
    const TileRecord& shop = Shop({2, 2});
    WaitingProfit(shop, 1);  // the whole profit, then its cash once more

    ASSERT_TRUE(Collect(shop).Execute().Allowed());
    EXPECT_EQ(_saves, 1);
    ASSERT_EQ(_changes.size(), 1u);
    EXPECT_EQ(_changes[0].kind, TileChange::Kind::ProfitCollected);
    ASSERT_EQ(_changes[0].earned.size(), 1u);
    EXPECT_EQ(_changes[0].earned[0].currencies, C("Cash,100,XP,10"));
    EXPECT_EQ(_changes[0].earned[0].reason, CurrenciesEarnedReason::BuildingCollect);
    EXPECT_FALSE(_changes[0].profitUsedUp);
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(100));
    EXPECT_EQ(State().Balance().GetValue("XP"), experience + Decimal(10));
    EXPECT_EQ(Stats().TimesCollected(), 0);
    // The record holds what is left: the save read back still offers the second tap.
    {
        std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
        ASSERT_EQ(again->Load(Lookup()), 1u);
        const std::unique_ptr<ProfitCollectBehaviour> left =
            ProfitCollectBehaviour::ReadFrom(again->Find(shop.UniqueIdentifier())->Storage());
        ASSERT_NE(left, nullptr);
        EXPECT_TRUE(left->CanCollect());
    }

    ASSERT_TRUE(Collect(shop).Execute().Allowed());
    EXPECT_EQ(_saves, 2);
    ASSERT_EQ(_changes.size(), 2u);
    EXPECT_EQ(_changes[1].earned[0].currencies, C("Cash,100"));
    EXPECT_TRUE(_changes[1].profitUsedUp);
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(200));
    EXPECT_EQ(Stats().TimesCollected(), 1);
    EXPECT_EQ(Stats().CashCollected(), Decimal(200));
    EXPECT_FALSE(shop.Storage().Contains(ProfitCollectBehaviour::StorageKey));
    // Nothing is left to earn twice.
    EXPECT_EQ(Collect(shop).Execute().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 2);
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(200));

    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    ASSERT_EQ(again->Load(Lookup()), 1u);
    EXPECT_EQ(ProfitCollectBehaviour::ReadFrom(again->Find(shop.UniqueIdentifier())->Storage()), nullptr);
    RestartGameState();
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(200));
}

}  // namespace
}  // namespace kor::testing
