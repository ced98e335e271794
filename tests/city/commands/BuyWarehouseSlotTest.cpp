// The purchase of a warehouse slot: its query's answers (the next slot, one bought meanwhile, every
// slot bought, not enough cash, an offer of the more-cash-or-gold popup) and that asking changes
// nothing; an executed purchase pays, adds the slot and announces it once; a refused one changes
// nothing. The warehouse itself (its save, its dialog) is tested with the buildings.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/commands/BuyWarehouseSlot.h"
#include "city/commands/WarehouseSlots.h"

namespace kor::testing {
namespace {

// Slots at the prices [100, 200, 400] beyond the free one.
class PricedSlots final : public WarehouseSlots {
public:
    std::int32_t UnlockedSlots() const override { return unlocked; }
    std::optional<std::int32_t> NextSlotPrice() const override {
        const std::size_t at = static_cast<std::size_t>(unlocked - 1);
        return at < prices.size() ? std::optional<std::int32_t>(prices[at]) : std::nullopt;
    }
    void AddSlot() override { ++unlocked; }
    void AnnounceSlotAdded() override { announced.push_back(unlocked); }

    std::vector<std::int32_t> prices{100, 200, 400};
    std::int32_t unlocked = 1;
    std::vector<std::int32_t> announced;  // the slots when each was announced
};

class BuyWarehouseSlotTest : public CityTest {
protected:
    BuyWarehouseSlot Purchase(std::int32_t slotsWhenAsked, std::optional<Currencies> payment = std::nullopt) {
        return BuyWarehouseSlot(_slots, Services(), BuyWarehouseSlot::Request{slotsWhenAsked, std::move(payment)});
    }
    PricedSlots _slots;
};

TEST_F(BuyWarehouseSlotTest, QueryTable) {
    struct Case {
        const char* name;
        std::int32_t unlocked;
        std::int32_t slotsWhenAsked;
        const char* money;
        std::optional<Currencies> payment;
        CommandReason reason;
        const char* price;
        const char* missing;
    };
    const std::vector<Case> cases{
        {"the next slot", 1, 1, "Cash,100,Gold,0", {}, CommandReason::Allowed, "Cash,100", ""},
        {"a later slot at its own price", 3, 3, "Cash,1000,Gold,0", {}, CommandReason::Allowed, "Cash,400", ""},
        {"not enough cash", 2, 2, "Cash,150,Gold,50", {}, CommandReason::NotEnoughCurrency, "Cash,200", "Cash,50"},
        {"the offer taken instead", 2, 2, "Cash,150,Gold,1", Currencies::Parse("Cash,150,Gold,1"), CommandReason::Allowed,
         "Cash,150,Gold,1", ""},
        {"an offer the balance no longer covers", 2, 2, "Cash,100,Gold,1", Currencies::Parse("Cash,150,Gold,1"),
         CommandReason::NotEnoughCurrency, "Cash,150,Gold,1", "Cash,50"},
        {"the slot offered was bought meanwhile", 2, 1, "Cash,1000,Gold,0", {}, CommandReason::AlreadyDone, "", ""},
        {"the last slot offered was bought meanwhile", 4, 3, "Cash,1000,Gold,0", {}, CommandReason::AlreadyDone, "", ""},
        {"every slot bought", 4, 4, "Cash,1000,Gold,0", {}, CommandReason::NotAvailable, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _slots.unlocked = c.unlocked;
        SetMoney(c.money);
        const Currencies money = Money();
        const CommandAnswer answer = Purchase(c.slotsWhenAsked, c.payment).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_EQ(answer.price, Currencies::Parse(c.price));
        EXPECT_EQ(answer.missing, Currencies::Parse(c.missing));
        EXPECT_EQ(_slots.unlocked, c.unlocked);
        EXPECT_EQ(Money(), money);
    }
    EXPECT_TRUE(_slots.announced.empty());
    EXPECT_EQ(_saves, 0);
}

TEST_F(BuyWarehouseSlotTest, AnExecutedPurchasePaysAddsTheSlotAndIsAnnouncedOnce) {
    SetMoney("Cash,1000,Gold,0");
    std::vector<CurrenciesSpentReason> reasons;
    State().CurrenciesSpentEvent += [&reasons](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    ASSERT_TRUE(Purchase(1).Execute().Allowed());
    ASSERT_TRUE(Purchase(2).Execute().Allowed());
    EXPECT_EQ(_slots.unlocked, 3);
    EXPECT_EQ(Money(), Currencies::Parse("Cash,700,Gold,0"));
    EXPECT_EQ(reasons, (std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::BuildingWarehouse,
                                                           CurrenciesSpentReason::BuildingWarehouse}));
    EXPECT_EQ(_slots.announced, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(_saves, 2);

    // Refused: a second confirmation of the dialog that bought slot 3, and not enough cash for slot 4.
    SetMoney("Cash,399,Gold,0");
    EXPECT_EQ(Purchase(2).Execute().reason, CommandReason::AlreadyDone);
    EXPECT_EQ(Purchase(3).Execute().reason, CommandReason::NotEnoughCurrency);
    EXPECT_EQ(_slots.unlocked, 3);
    EXPECT_EQ(Money(), Currencies::Parse("Cash,399,Gold,0"));
    EXPECT_EQ(_slots.announced.size(), 2u);
    EXPECT_EQ(_saves, 2);
}

}  // namespace
}  // namespace kor::testing
