// A currency conversion on a commercial building: its query's answers (what is missing, an offer
// taken instead, a conversion running already or stopped) and that asking changes nothing; an
// executed conversion agrees with the balance, the record, the statistics and the save: a profit
// still waiting is collected whole first, the profit period goes, and the conversion with its yield
// (times the building's factor) is stored; a late offer once a conversion runs pays nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/commands/ConvertCurrency.h"
#include "city/profit/FullProfitCollectBehaviour.h"
#include "city/tiles/TileRecord.h"
#include "economy/state/CurrencyConversionProcess.h"
#include "economy/state/GameState.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

Currencies C(const char* text) { return Currencies::Parse(text); }

// Runs conversions on shops and keeps every announced change in full, so that the earnings inside
// it can be checked as well as its kind.
class ConvertCurrencyTest : public CityTest {
protected:
    // The balance and the shops' records are compared together, as bytes of the whole game root.
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    // The state is written explicitly so that each shop starts out in its normal life. The
    // reference belongs to the grid's record and is good only while the shop stands.
    const TileRecord& Shop(GridIndex at) {
        const TileRecord* record = Add("shop", at);
        EXPECT_NE(record, nullptr);
        record->Storage().Set(TileRecord::StateKey, static_cast<std::int32_t>(BuildingState::Normal));
        return *record;
    }
    // Writes a conversion straight into the record, without the command, so nothing is paid or
    // announced. Cancel has to come before Serialize, because the record keeps only the serialized
    // copy and the process itself ends with this method.
    void RunningConversion(const TileRecord& record, bool cancelled) {
        CurrencyConversionProcess conversion(*_timing, GameMultipliers(), State(), C("Cash,1000"), C("Gold,8"), 3600);
        if (cancelled) conversion.Cancel();
        record.Storage().Set(ConvertCurrency::ConversionKey, conversion.Serialize());
    }
    // Without a payment the conversion's own price is asked; with one, that offer takes its place.
    // The request holds a plain pointer to the fixture's conversion, which must outlive the
    // command.
    ConvertCurrency Convert(const TileRecord& record, std::optional<Currencies> payment = std::nullopt) {
        return ConvertCurrency(
            BuildingTarget::Of(record, [this](const TileChange& change) { _changes.push_back(change); }), Services(),
            ConvertCurrency::Request{.conversion = _conversion.get(), .payment = std::move(payment), .earnSource = nullptr});
    }

    std::vector<TileChange> _changes;
};

TEST_F(ConvertCurrencyTest, QueryTable) {
    enum class Running { None, Conversion, Cancelled };
    struct Case {
        const char* name;
        Running running;
        const char* money;
        std::optional<Currencies> payment;
        CommandReason reason;
        const char* price;
        const char* missing;
    };
    // An offer replaces the price as a whole. With Cash,600 and Gold,10 the price of Cash,1000
    // leaves Cash,400 missing, yet the offer Cash,600,Gold,4 is covered. With Cash,500 the same
    // offer lacks Cash,100 and no gold. A running conversion is refused before any price is given,
    // so price and missing are both empty.
    const std::vector<Case> cases{
        {"paid", Running::None, "Cash,1500", {}, CommandReason::Allowed, "Cash,1000", ""},
        {"not enough cash", Running::None, "Cash,600", {}, CommandReason::NotEnoughCurrency, "Cash,1000", "Cash,400"},
        {"an offer taken instead", Running::None, "Cash,600,Gold,10", C("Cash,600,Gold,4"), CommandReason::Allowed,
         "Cash,600,Gold,4", ""},
        {"an offer no longer covered", Running::None, "Cash,500,Gold,10", C("Cash,600,Gold,4"),
         CommandReason::NotEnoughCurrency, "Cash,600,Gold,4", "Cash,100"},
        {"a conversion runs", Running::Conversion, "Cash,1500", {}, CommandReason::Busy, "", ""},
        {"a stopped conversion waits to be dropped", Running::Cancelled, "Cash,1500", {}, CommandReason::Allowed,
         "Cash,1000", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case gets its own shop, from (1,1) to (6,1), so a conversion stored for one case
        // cannot make a later one Busy.
        const TileRecord& shop = Shop({1 + static_cast<std::int32_t>(i), 1});
        if (c.running != Running::None) RunningConversion(shop, c.running == Running::Cancelled);
        SetMoney(c.money);
        // Taken after the money and the conversion are set, so a difference can come only from the
        // query.
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = Convert(shop, c.payment).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_EQ(answer.price, C(c.price));
        EXPECT_EQ(answer.missing, C(c.missing));
        EXPECT_EQ(Tree(), before);
    }
    const TileRecord& shop = Shop({1, 3});
    // The empty request names no conversion, which is answered with NotFound even though the shop
    // exists.
    EXPECT_EQ(ConvertCurrency(BuildingTarget::Of(shop), Services(), {}).Query().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 0);
    EXPECT_TRUE(_changes.empty());
}

TEST_F(ConvertCurrencyTest, AnExecutedConversionAgreesWithTheBalanceTheRecordTheStatisticsAndTheSave) {
    SetMoney("Cash,1500");
    std::vector<CurrenciesSpentReason> reasons;
    State().CurrenciesSpentEvent += [&reasons](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    const TileRecord& shop = Shop({2, 2});
    // One extra tap is allowed: the first earns Cash,100,XP,10 and the second the cash alone,
    // Cash,100.
    const FullProfitCollectBehaviour profit(C("Cash,100,XP,10"), CurrenciesEarnedReason::BuildingCollect, true, 1);
    ProfitCollectBehaviour::WriteTo(shop.Storage(), &profit);
    // An empty dictionary is enough to stand for the profit period, as only the removal of its key
    // is checked.
    shop.Storage().Set(TileRecord::ProfitProcessKey, StorageDictionary());

    ASSERT_TRUE(Convert(shop).Execute().Allowed());
    EXPECT_EQ(_saves, 1);
    ASSERT_EQ(_changes.size(), 1u);
    EXPECT_EQ(_changes[0].kind, TileChange::Kind::ConversionStarted);
    ASSERT_EQ(_changes[0].earned.size(), 2u);  // both taps of the waiting profit
    EXPECT_TRUE(_changes[0].profitUsedUp);
    EXPECT_EQ(reasons, std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::CurrencyConversion});
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(700));  // 1500 - 1000 + 100 + 100
    // Both taps were taken in one go, but they used up one profit and so count as one collection.
    EXPECT_EQ(Stats().TimesCollected(), 1);
    EXPECT_FALSE(shop.Storage().Contains(ProfitCollectBehaviour::StorageKey));
    EXPECT_FALSE(shop.Storage().Contains(TileRecord::ProfitProcessKey));
    // Rebuilding the process from the record checks what was really stored, not what the command
    // held in memory.
    const CurrencyConversionProcess stored(shop.Storage().GetStorageDict(ConvertCurrency::ConversionKey), *_timing,
                                           GameMultipliers(), State());
    EXPECT_EQ(stored.FromCurrencies(), C("Cash,1000"));
    // The yield is multiplied before it is stored, so the record already holds the building's
    // factor. Rounding a half to even turns 7.5 into 8.
    EXPECT_EQ(stored.ToCurrencies(), C("Gold,8"));  // 5 x 1.5 = 7.5, to even
    EXPECT_DOUBLE_EQ(stored.Duration(), 3600.0);
    EXPECT_EQ(Stats().CashSpentOnCurrencyConversion(), Decimal(1000));

    // A second one (an offer chosen late) is refused while the first runs and pays nothing.
    SetMoney("Cash,2000");
    // The balance of Cash,2000 would cover this offer, so Busy can come only from the conversion
    // that is already running.
    EXPECT_EQ(Convert(shop, C("Cash,1000")).Execute().reason, CommandReason::Busy);
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(2000));
    EXPECT_EQ(_saves, 1);

    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    ASSERT_EQ(again->Load(Lookup()), 1u);
    EXPECT_TRUE(again->Find(shop.UniqueIdentifier())->Storage().Contains(ConvertCurrency::ConversionKey));
    // The collected profit must be gone from the save as well, or it could be earned again after a
    // reload.
    EXPECT_EQ(ProfitCollectBehaviour::ReadFrom(again->Find(shop.UniqueIdentifier())->Storage()), nullptr);
}

}  // namespace
}  // namespace kor::testing
