// The land purchase: its query's answers (a block beside owned land, the land owned, land with no
// owned land beside it, no such block or currency, not enough of the chosen currency, an offer of
// the more-cash-or-gold popup) and that asking changes nothing; an executed purchase agrees with the
// balance, the land, the cells, the signs, the statistics and the save (read back into a new model),
// and is announced once; a refused one changes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "city/LandTestSupport.h"
#include "city/commands/BuyLand.h"

namespace kor::testing {
namespace {

class BuyLandTest : public LandTest {
protected:
    // The pines placed on the land's grid.
    int Pines() const {
        int count = 0;
        for (const auto& [index, record] : _landGrid->Placed())
            if (record != nullptr && record->PrefabName() == "pine") ++count;
        return count;
    }
    BuyLand Purchase(std::int32_t block, const char* currency, std::optional<Currencies> payment = std::nullopt) {
        return BuyLand(*_land, Services(),
                       BuyLand::Request{.block = GridIndex(block, 0), .currency = currency, .payment = std::move(payment)});
    }
};

TEST_F(BuyLandTest, QueryTable) {
    // Block 1: 64 surfaced cells (water counts) at the first base cost; the free start block moved
    // the gold-price counter to -1.
    ASSERT_EQ(LandPrices::GoldCostCounter(), -1);
    struct Case {
        const char* name;
        const char* money;
        std::int32_t block;
        const char* currency;
        std::optional<Currencies> payment;
        CommandReason reason;
        const char* price;
        const char* missing;
    };
    const std::vector<Case> cases{
        {"cash covers the cash price", "Cash,100000,Gold,0", 1, "Cash", {}, CommandReason::Allowed, "Cash,100000", ""},
        {"gold covers the gold price", "Cash,0,Gold,20", 1, "Gold", {}, CommandReason::Allowed, "Gold,20", ""},
        {"not enough cash", "Cash,99000,Gold,500", 1, "Cash", {}, CommandReason::NotEnoughCurrency, "Cash,100000",
         "Cash,1000"},
        {"not enough gold", "Cash,500000,Gold,15", 1, "Gold", {}, CommandReason::NotEnoughCurrency, "Gold,20", "Gold,5"},
        {"the offer taken instead", "Cash,99000,Gold,2", 1, "Cash", Currencies::Parse("Cash,99000,Gold,2"),
         CommandReason::Allowed, "Cash,99000,Gold,2", ""},
        {"an offer the balance no longer covers", "Cash,98000,Gold,2", 1, "Cash", Currencies::Parse("Cash,99000,Gold,2"),
         CommandReason::NotEnoughCurrency, "Cash,99000,Gold,2", "Cash,1000"},
        {"the land is owned", "Cash,500000,Gold,500", 0, "Cash", {}, CommandReason::AlreadyDone, "", ""},
        {"no owned land beside it", "Cash,500000,Gold,500", 3, "Cash", {}, CommandReason::NotAvailable, "", ""},
        {"no such block", "Cash,500000,Gold,500", 4, "Cash", {}, CommandReason::NotFound, "", ""},
        {"no such currency", "Cash,500000,Gold,500", 1, "Token", {}, CommandReason::NotFound, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMoney(c.money);
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = Purchase(c.block, c.currency, c.payment).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_EQ(answer.price, Currencies::Parse(c.price));
        EXPECT_EQ(answer.missing, Currencies::Parse(c.missing));
        // Asking fixes no price and draws no cost.
        EXPECT_EQ(Tree(), before);
    }
    EXPECT_EQ(_saves, 0);
    EXPECT_EQ(announced, 0);
}

TEST_F(BuyLandTest, AnExecutedPurchaseAgreesWithTheBalanceTheLandTheStatisticsAndTheSave) {
    for (const char* currency : {"Cash", "Gold"}) {
        SCOPED_TRACE(currency);
        SetMoney("Cash,250000,Gold,50");
        const bool gold = std::string(currency) == "Gold";
        const Currencies paid = gold ? Currencies::Parse("Gold,20") : Currencies::Parse("Cash,100000");
        ASSERT_NE(_land->SignOf(Block(1)), nullptr);
        // The fixture's seed keeps the chest off the pine's cell, so there is scenery to clear.
        ASSERT_EQ(Pines(), 1) << "the chest stands on " << Block(1).ChestIndex().value_or(GridIndex::Invalid()).ToString();

        BuyLand purchase = Purchase(1, currency);
        const CommandAnswer answer = purchase.Execute();
        ASSERT_TRUE(answer.Allowed()) << ToString(answer.reason);
        EXPECT_EQ(answer.price, paid);
        // The balance: the price in the chosen currency alone.
        EXPECT_EQ(Money(), Currencies::Parse("Cash,250000,Gold,50") - paid);
        // The land: block 1 bought, the automatic block 2 beside it bought for nothing in turn, block
        // 3 for sale now with its sign; block 1's sign gone. Its price stays fixed in its state.
        EXPECT_TRUE(Block(1).Unlocked());
        EXPECT_TRUE(Block(2).Unlocked());
        EXPECT_FALSE(Block(3).Unlocked());
        EXPECT_TRUE(Block(3).CanUnlock());
        EXPECT_EQ(_land->SignOf(Block(1)), nullptr);
        EXPECT_NE(_land->SignOf(Block(3)), nullptr);
        EXPECT_EQ(Block(1).StoredPrice(), Currencies::Parse("Cash,100000,Gold,20"));
        // The cells of both blocks are bought; the pine on block 1 was cleared (the block's chest may
        // land on its cell: no pine is left anywhere).
        for (std::int32_t u = 0; u < 24; ++u) EXPECT_TRUE(_landGrid->Unlocked(GridIndex(u, 4))) << u;
        EXPECT_FALSE(_landGrid->Unlocked(GridIndex(24, 4)));
        EXPECT_EQ(Pines(), 0);
        // The gold-price counter: -1 after the start block, then the chosen currency, then the free
        // block 2 one down.
        EXPECT_EQ(LandPrices::GoldCostCounter(), gold ? -1 : -3);
        // The statistics: one purchase in the chosen currency and the 128 cells of the two blocks.
        EXPECT_EQ(Stats().NumberOfExpansionsPurchased(), 1);
        EXPECT_EQ(Stats().NumberOfExpansionsPurchasedWithGold(), gold ? 1 : 0);
        EXPECT_EQ(Stats().NumberOfExpansionsPurchasedWithCash(), gold ? 0 : 1);
        EXPECT_EQ(Stats().NumberOfUnlockedElements(), 128);
        // One event, one save.
        EXPECT_EQ(announced, 1);
        EXPECT_EQ(last.UnlockedBlocks(), (std::vector<const LandBlock*>{&Block(2), &Block(1)}));
        EXPECT_EQ(_saves, 1);

        // The save: the land and the grid read back hold the same.
        const std::optional<GridIndex> sign = Block(3).BuySignIndex();
        MakeLand();
        EXPECT_TRUE(Block(1).Unlocked());
        EXPECT_TRUE(Block(2).Unlocked());
        EXPECT_TRUE(Block(3).CanUnlock());
        EXPECT_EQ(Block(3).BuySignIndex(), sign);
        EXPECT_NE(_land->SignOf(Block(3)), nullptr);
        EXPECT_EQ(_land->SignOf(Block(1)), nullptr);
        EXPECT_EQ(Pines(), 0);
        EXPECT_TRUE(_landGrid->Unlocked(GridIndex(20, 4)));

        TearDown();
        SetUp();
        _saves = 0;
    }
}

TEST_F(BuyLandTest, ARefusedPurchaseChangesNothing) {
    SetMoney("Cash,1000,Gold,5");
    const std::vector<std::uint8_t> before = Tree();
    for (std::int32_t block : {0, 1, 3, 4}) {
        SCOPED_TRACE(block);
        EXPECT_FALSE(Purchase(block, "Cash").Execute().Allowed());
        EXPECT_EQ(Tree(), before);
    }
    EXPECT_FALSE(Block(1).Unlocked());
    EXPECT_EQ(Money(), Currencies::Parse("Cash,1000,Gold,5"));
    EXPECT_EQ(Stats().NumberOfExpansionsPurchased(), 0);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(_saves, 0);
}

// A block bought elsewhere between the refusal and a late answer of the more-cash-or-gold popup: the
// purchase built again with the offer refuses and charges nothing.
TEST_F(BuyLandTest, ALateOfferForLandBoughtMeanwhileChargesNothing) {
    SetMoney("Cash,99000,Gold,2");
    const CommandAnswer refusal = Purchase(1, "Cash").Execute();
    ASSERT_EQ(refusal.reason, CommandReason::NotEnoughCurrency);
    LandChange elsewhere;
    ASSERT_TRUE(_land->Unlock(Block(1), Currencies(), elsewhere));
    const CommandAnswer late = Purchase(1, "Cash", Currencies::Parse("Cash,99000,Gold,2")).Execute();
    EXPECT_EQ(late.reason, CommandReason::AlreadyDone);
    EXPECT_EQ(Money(), Currencies::Parse("Cash,99000,Gold,2"));
    EXPECT_EQ(Stats().NumberOfExpansionsPurchased(), 0);
    EXPECT_EQ(_saves, 0);
}

}  // namespace
}  // namespace kor::testing
