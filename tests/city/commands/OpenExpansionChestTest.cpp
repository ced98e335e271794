// Opening an expansion chest: its query's answers (on land still for sale, on bought land, opened
// already, a cell without a chest, outside the grid) and that asking changes nothing; an executed
// opening agrees with the balance, the grid, the block's state and the save (read back: the chest
// never comes again), and is announced once; a refused one changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/LandTestSupport.h"
#include "city/commands/OpenExpansionChest.h"

namespace kor::testing {
namespace {

class OpenExpansionChestTest : public LandTest {
protected:
    OpenExpansionChest Opening(GridIndex cell, std::int32_t tokens = 7) {
        return OpenExpansionChest(*_land, Services(), OpenExpansionChest::Request{.chest = cell, .tokens = tokens});
    }
    GridIndex Chest() const {
        EXPECT_TRUE(Block(1).ChestIndex().has_value());
        return Block(1).ChestIndex().value_or(GridIndex::Invalid());
    }
    void BuyBlock1() {
        LandChange change;
        ASSERT_TRUE(_land->Unlock(Block(1), Currencies(), change));
    }
    Decimal Tokens() { return State().Balance().GetValue("Token"); }
};

TEST_F(OpenExpansionChestTest, QueryTable) {
    const GridIndex chest = Chest();
    ASSERT_NE(_land->ChestOf(Block(1)), nullptr);
    const GridIndex besideTheChest(chest.u == 8 ? 9 : 8, chest.v);
    struct Case {
        const char* name;
        bool bought;
        GridIndex cell;
        CommandReason reason;
    };
    const std::vector<Case> cases{
        {"on land still for sale", false, chest, CommandReason::LockedCell},
        {"a cell of the start block, which has no chest", false, {3, 3}, CommandReason::NotFound},
        {"outside the grid", false, {40, 0}, CommandReason::NotFound},
        {"before the grid", false, {-1, 0}, CommandReason::NotFound},
        {"on bought land", true, chest, CommandReason::Allowed},
        {"beside the chest", true, besideTheChest, CommandReason::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bought && !Block(1).Unlocked()) BuyBlock1();
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = Opening(c.cell).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_TRUE(answer.price.IsEmpty());  // opening costs nothing
        EXPECT_EQ(Tree(), before);
    }
    ASSERT_TRUE(Opening(chest).Execute().Allowed());
    EXPECT_EQ(Opening(chest).Query().reason, CommandReason::AlreadyDone);
    EXPECT_EQ(_saves, 1);
}

TEST_F(OpenExpansionChestTest, AnOpenedChestAgreesWithTheBalanceTheGridTheBlockAndTheSave) {
    const GridIndex chest = Chest();
    BuyBlock1();
    ASSERT_TRUE(LandGridStorage().Contains(chest.ToString()));
    std::vector<CurrenciesEarnedReason> reasons;
    State().CurrenciesEarnedEvent += [&reasons](const Currencies&, CurrenciesEarnedReason reason) { reasons.push_back(reason); };
    const Decimal tokens = Tokens();

    const CommandAnswer answer = Opening(chest, 7).Execute();
    ASSERT_TRUE(answer.Allowed()) << ToString(answer.reason);
    EXPECT_EQ(Tokens(), tokens + Decimal(7));
    EXPECT_EQ(reasons, std::vector<CurrenciesEarnedReason>{CurrenciesEarnedReason::ExpansionChest});
    // Off the grid and out of the save; the block forgets its anchor and keeps having had its chest.
    EXPECT_EQ(_landGrid->RecordAt(chest), nullptr);
    EXPECT_FALSE(LandGridStorage().Contains(chest.ToString()));
    EXPECT_FALSE(Block(1).ChestIndex().has_value());
    EXPECT_TRUE(Block(1).PlacedChest());
    // One event (the chest's view plays its opening on it), one save.
    EXPECT_EQ(announced, 1);
    ASSERT_EQ(last.steps.size(), 1u);
    EXPECT_EQ(last.steps[0].kind, LandChange::Kind::ChestOpened);
    EXPECT_EQ(last.steps[0].removed->anchor, chest);
    EXPECT_EQ(_saves, 1);

    // Read back: no chest comes again, and it cannot be opened twice.
    MakeLand();
    EXPECT_EQ(_land->ChestOf(Block(1)), nullptr);
    EXPECT_EQ(_landGrid->RecordAt(chest), nullptr);
    EXPECT_EQ(Opening(chest).Execute().reason, CommandReason::AlreadyDone);
    EXPECT_EQ(Tokens(), tokens + Decimal(7));
}

TEST_F(OpenExpansionChestTest, ARefusedOpeningChangesNothing) {
    const GridIndex chest = Chest();
    const std::vector<std::uint8_t> before = Tree();
    EXPECT_EQ(Opening(chest).Execute().reason, CommandReason::LockedCell);
    EXPECT_EQ(Tree(), before);
    EXPECT_NE(_landGrid->RecordAt(chest), nullptr);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(_saves, 0);
}

}  // namespace
}  // namespace kor::testing
