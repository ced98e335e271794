/*
 * Checks how land blocks are priced, sold and unlocked on an island grid. A block's price combines
 * three inputs: how many of its cells have a surface, the next cost drawn from a cost sequence,
 * and a gold counter shared through static functions. KorExpansions builds the blocks from the
 * layout, unlocks the initial and automatic ones while it initialises, and opens neighbours for
 * sale as land is won. The counter, the sequence position and the prices live in storage, so
 * StorageController must be running before a test touches them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "islands/ExpansionBlock.h"
#include "islands/ExpansionCostManager.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"

namespace kor {
namespace {

class ExpansionsTest : public ::testing::Test {
protected:
    // The gold counter is kept under the controller's game root, so the controller has to be up
    // before a test sets or reads it.
    void SetUp() override { StorageController::Initialize(std::nullopt); }
    void TearDown() override { StorageController::Shutdown(); }

    // A grid of `size` whose first `surfaced` cells (row by row) are grass and the rest without surface.
    IsometricGrid& MakeGrid(GridSize size, int surfaced, std::vector<IslandSetup::Expansion> blocks = {}) {
        std::vector<SurfaceType> cells(static_cast<std::size_t>(size.u * size.v), SurfaceType::None);
        // Both limits are checked, so a `surfaced` larger than the grid fills the grid and stops
        // there.
        for (int i = 0; i < surfaced && i < static_cast<int>(cells.size()); ++i) cells[static_cast<std::size_t>(i)] = SurfaceType::Grass;
        // The layout stays in the fixture because tests hand the same one to KorExpansions after
        // the grid is made. Another call replaces it.
        layout = IslandSetup(IslandId::Island01, 0, size, cells, std::move(blocks));
        IsometricGrid& grid = engine::GameObject::Create("Grid").AddComponent<IsometricGrid>();
        grid.Initialize(*layout);
        return grid;
    }

    // u and v count blocks, not cells: with blocks of 8 x 8, Block(2, 1) begins at cell (16,8).
    static IslandSetup::Expansion Block(int u, int v, bool initial = false, bool automatic = false) {
        IslandSetup::Expansion e;
        e.Index = GridIndex(u, v);
        e.InitiallyUnlocked = initial;
        e.AutomaticallyUnlocked = automatic;
        return e;
    }

    // As a member it exists before SetUp runs and is destroyed only after TearDown.
    engine::testing::Harness harness;
    std::optional<IslandSetup> layout;
};

TEST_F(ExpansionsTest, PriceTable) {
    struct Case {
        int surfaced;
        std::int32_t cost;
        std::int32_t counter;
        int cash, gold;
    };
    // On full land the gold prices fit 25 + 5 x counter with 10 as the lowest: 2 gives 35, -3
    // gives 10, and -7 stays at 10. Half the land halves both parts before rounding: 123456
    // becomes 61728 and then 62000, and 25 becomes 12.5 and then 15. With 8 of 64 cells, 120000
    // shrinks to 15000, and the cash price is held at 50000.
    for (const Case c : {Case{64, 120000, 0, 120000, 25}, Case{64, 120000, -3, 120000, 10},
                         Case{64, 120000, -7, 120000, 10}, Case{64, 120000, 2, 120000, 35},
                         Case{32, 123456, 0, 62000, 15}, Case{8, 120000, 0, 50000, 5},
                         Case{64, 1234567, 0, 1250000, 25}, Case{64, 0, 0, 50000, 25}}) {
        IsometricGrid& grid = MakeGrid(GridSize(8, 8), c.surfaced);
        ExpansionCostManager costs(StorageDictionary(), {c.cost});
        // Set before the price is calculated, since the counter is static and would otherwise
        // carry over from the previous case.
        KorExpansions::SetGoldCostCounter(c.counter);
        ExpansionBlock block(StorageDictionary(), nullptr, &grid, &costs, Block(0, 0), GridSize(8, 8));
        const Currencies price = block.CalculatePrice();
        EXPECT_EQ(price.GetValue("Cash"), Decimal(c.cash)) << c.surfaced << " " << c.cost << " " << c.counter;
        EXPECT_EQ(price.GetValue("Gold"), Decimal(c.gold)) << c.surfaced << " " << c.cost << " " << c.counter;
    }
    // Without any surfaced cell the block is free and draws no cost.
    IsometricGrid& grid = MakeGrid(GridSize(8, 8), 0);
    ExpansionCostManager costs(StorageDictionary(), {120000});
    ExpansionBlock block(StorageDictionary(), nullptr, &grid, &costs, Block(0, 0), GridSize(8, 8));
    EXPECT_TRUE(block.CalculatePrice().IsEmpty());
    EXPECT_EQ(costs.CurrentPosition(), 0);
}

TEST_F(ExpansionsTest, APriceIsFixedTheFirstTimeItIsAskedFor) {
    IsometricGrid& grid = MakeGrid(GridSize(8, 8), 64);
    StorageDictionary position;
    ExpansionCostManager costs(position, {100000, 200000});
    StorageDictionary storage;
    ExpansionBlock block(storage, nullptr, &grid, &costs, Block(0, 0), GridSize(8, 8));
    // The first request draws 100000 and moves the sequence on to position 1.
    const Currencies first = block.Price();
    EXPECT_EQ(first.GetValue("Cash"), Decimal(100000));
    // A new calculation would now give more gold and draw 200000 as its cost, so an equal price
    // shows that the stored one was returned.
    KorExpansions::SetGoldCostCounter(5);
    EXPECT_EQ(block.Price(), first);
    // The manager was given a copy of this dictionary, yet its write is visible here: copies share
    // their contents. The default of -1 tells a missing key from a real position.
    EXPECT_EQ(position.Get<std::int32_t>("CurrentPosition", -1), 1);
    // A block made again on the same storage keeps the stored price.
    ExpansionBlock again(storage, nullptr, &grid, &costs, Block(0, 0), GridSize(8, 8));
    EXPECT_EQ(again.Price(), first);
    EXPECT_EQ(costs.CurrentPosition(), 1);
}

TEST_F(ExpansionsTest, TheCostSequenceKeepsItsLastCostAndAnEmptyListGivesTheDefault) {
    StorageDictionary storage;
    ExpansionCostManager costs(storage, {1, 2, 3});
    std::vector<std::int32_t> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(costs.GetCashCost());
    // The position stops at 3, the length of the list, and further draws repeat the last cost.
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(storage.Get<std::int32_t>("CurrentPosition", -1), 3);
    // A new manager on the same storage resumes at the saved position rather than at the start.
    EXPECT_EQ(ExpansionCostManager(storage, {1, 2, 3}).CurrentPosition(), 3);

    // With no costs to step through, the position stays at 0 and an error naming the setting is
    // logged.
    ExpansionCostManager none(StorageDictionary(), {});
    EXPECT_EQ(none.GetCashCost(), ExpansionCostManager::DefaultCashCost);
    EXPECT_EQ(none.CurrentPosition(), 0);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "\"cashCost\""));
}

TEST_F(ExpansionsTest, GoldCounterSequence) {
    // A row of 13 blocks, the first owned from the start.
    std::vector<IslandSetup::Expansion> blocks{Block(0, 0, true)};
    for (int u = 1; u < 13; ++u) blocks.push_back(Block(u, 0));
    IsometricGrid& grid = MakeGrid(GridSize(13 * 8, 8), 13 * 64, blocks);
    auto& expansions = engine::GameObject::Create("Expansions").AddComponent<KorExpansions>();
    expansions.Initialize(StorageDictionary(), nullptr, *layout, nullptr, grid, nullptr);
    EXPECT_EQ(KorExpansions::GoldCostCounter(), -1);  // the free initial unlock counts as cash
    // Starts the recorded sequence at zero, without the step made by the initial unlock.
    KorExpansions::SetGoldCostCounter(0);
    std::vector<std::int32_t> counters;
    for (int u = 1; u <= 10; ++u) {
        // The blocks are bought from left to right because each becomes buyable only when the one
        // before it is owned.
        ASSERT_TRUE(expansions.GetBlock(u, 0)->Unlock(Currencies("Cash", Decimal(50000))));
        counters.push_back(KorExpansions::GoldCostCounter());
    }
    for (int u = 11; u <= 12; ++u) {
        ASSERT_TRUE(expansions.GetBlock(u, 0)->Unlock(Currencies("Gold", Decimal(25))));
        counters.push_back(KorExpansions::GoldCostCounter());
    }
    // Each cash purchase lowers the counter by one. The first gold purchase goes from -10 straight
    // to -3, the value at which the gold price reaches its minimum of 10, and the next adds one to
    // give -2.
    EXPECT_EQ(counters, (std::vector<std::int32_t>{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -3, -2}));
    EXPECT_EQ(StorageController::GameRoot().Get<std::int32_t>("ExpansionsGoldCostCounter", 99), -2);
    EXPECT_FALSE(expansions.HaveExpansionsLeft());
}

TEST_F(ExpansionsTest, AutomaticBlocksUnlockInAChainAndOnlyEdgeNeighboursBecomeBuyable) {
    // (0,0) initial; (1,0), (2,0), (2,1) and (2,2) automatic, one behind the other; (0,1), (1,1),
    // (1,2) ordinary next to owned land; (0,2) ordinary, only diagonal to owned land.
    IsometricGrid& grid = MakeGrid(GridSize(24, 24), 24 * 24,
                                   {Block(0, 0, true), Block(1, 0, false, true), Block(2, 0, false, true),
                                    Block(2, 1, false, true), Block(0, 1), Block(1, 1), Block(0, 2),
                                    Block(2, 2, false, true), Block(1, 2)});
    auto& expansions = engine::GameObject::Create("Expansions").AddComponent<KorExpansions>();
    std::vector<std::string> unlocked;
    struct Listener {
        std::vector<std::string>* names;
        void On(ExpansionBlock& block) { names->push_back(block.Origin().ToString()); }
    } listener{&unlocked};
    // Bound before Initialize, because the initial and automatic unlocks are announced during that
    // call.
    expansions.ExpansionUnlockedEvent += Callback<void(ExpansionBlock&)>::Bind(&listener, &Listener::On);
    expansions.Initialize(StorageDictionary(), nullptr, *layout, nullptr, grid, nullptr);

    // Each unlock is announced once its neighbours are settled: the end of the chain first.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"(16,16)", "(16,8)", "(16,0)", "(8,0)", "(0,0)"}));
    for (auto [u, v] : {std::pair{0, 1}, {1, 1}, {1, 2}}) {
        EXPECT_TRUE(expansions.GetBlock(u, v)->CanUnlock()) << u << v;
        EXPECT_FALSE(expansions.GetBlock(u, v)->Unlocked()) << u << v;
    }
    // Its edge neighbours (0,1) and (1,2) are buyable but not yet owned, and that is not enough.
    EXPECT_FALSE(expansions.GetBlock(0, 2)->CanUnlock());
    EXPECT_TRUE(expansions.HaveExpansionsLeft());
    // Cell (23,23) is the far corner of automatic block (2,2), while cell (0,8) is the first cell
    // of block (0,1), which is still unsold.
    EXPECT_TRUE(grid(23, 23).Unlocked());
    EXPECT_FALSE(grid(0, 8).Unlocked());

    // A block that cannot be bought yet refuses.
    EXPECT_FALSE(expansions.GetBlock(0, 2)->Unlock(Currencies("Cash", Decimal(1))));
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "Unlocked || !CanUnlock  (False False)"));
    // Buying (0,1) makes (0,2) buyable, not diagonal blocks.
    EXPECT_TRUE(expansions.GetBlock(0, 1)->Unlock(Currencies("Cash", Decimal(1))));
    EXPECT_TRUE(expansions.GetBlock(0, 2)->CanUnlock());
    // A second purchase is refused because the block is already owned.
    EXPECT_FALSE(expansions.GetBlock(0, 1)->Unlock(Currencies("Cash", Decimal(1))));
}

TEST_F(ExpansionsTest, ABlockReachingPastTheGridCountsAndUnlocksOnlyItsCells) {
    // 12 x 8 cells: block (1,0) has only 4 x 8 cells on the grid.
    IsometricGrid& grid = MakeGrid(GridSize(12, 8), 12 * 8, {Block(0, 0, true), Block(1, 0, false, true)});
    auto& expansions = engine::GameObject::Create("Expansions").AddComponent<KorExpansions>();
    expansions.Initialize(StorageDictionary(), nullptr, *layout, nullptr, grid, nullptr);
    // Cells 8 to 11 in u and 0 to 7 in v exist, so 4 x 8 = 32 are counted instead of 64.
    EXPECT_EQ(expansions.GetBlock(1, 0)->AvailableElements(), 32);
    EXPECT_TRUE(expansions.GetBlock(1, 0)->Unlocked());
    EXPECT_TRUE(grid(11, 7).Unlocked());
    // Two blocks need 16 cells in u but the grid has 12; in v, 8 is not more than 8. One direction
    // that is too long is enough for the warning.
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "Grid size mismatch: 2 x 8 > 12 or 1 x 8 > 8"));
}

}  // namespace
}  // namespace kor
