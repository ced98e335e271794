// The content roll of a chest on scripted draws: one table of key budgets, tables and contents, with
// the draws each case makes; and the chest tables refused at load when a step would divide by a
// missing or zero value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/chests/TreasureChestTestSupport.h"

namespace kor::testing {
namespace {

// The draws that keep a shuffled list of n as it is.
std::vector<int> Kept(int n) {
    // For n = 3 this gives 2, 1: the shuffle works from the last position down to position 1, and
    // a draw equal to the position it stands on swaps an entry with itself. A list of 0 or 1
    // entries adds no draw.
    std::vector<int> draws;
    for (int k = n - 1; k >= 1; --k) draws.push_back(k);
    return draws;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each line of `lines` as a key of the wooden chest.
std::string WoodenChest(const std::string& lines) {
    std::string text = "Wooden.type=treasureChest\n";
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start);
        const std::string line = lines.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) text += "Wooden." + line + "\n";
        // The last line may lack a line break, and leaving here is what ends the loop then: npos +
        // 1 wraps to 0, so the scan would start over at the first line.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return text;
}

using TreasureChestRollTest = TreasureChestTest;

TEST_F(TreasureChestRollTest, GoldenRolls) {
    struct Row {
        const char* name;
        // What one silver key is worth: with Gold,25 ten keys make 250 gold. LevelUp is the other
        // way round, the number of keys one level-up costs. GoldKey is an exchange rate: 0.25
        // turns 8 silver keys into 2 gold keys.
        const char* silverKeyValues;
        const char* goldKeyValues;
        std::string chest;                 // keys of the rolled chest, one a line
        int xp;                            // the player's experience (100: level 2, 500: level 4 of 5)
        std::vector<const char*> owned;    // landmarks standing on the islands
        // Landmarks are shuffled first, then the two lists of three priced buildings. The script
        // for three landmarks is 1 for the candidates lm2 and lm5, twice 2, 1 for those lists,
        // then 4, 3, 2, 0 for all five landmarks, where the last draw swaps the first two and puts
        // lm2 in front.
        std::vector<int> ints;             // shuffle draws; the rest keep their lists
        // A chance is drawn when the budget can pay for the kind: at a price of 10, a budget of 10
        // scripts no draw and one of 11 scripts one. A kind that is last in `contains` takes what
        // is left and draws no share.
        std::vector<float> floats;         // every share and chance draw, in order
        const char* currencies;
        std::vector<std::string> buildings;
        bool withoutLandmarks = false;
        const char* error = nullptr;
    };
    // Keys and amounts are cut to whole numbers. A share of 0.25 of ten keys is 2 keys, 50 gold,
    // and the other 8 make 800 cash. At 0.5 gold a key, a share of one key is worth 0 gold, so
    // cash gets all ten. For experience, 5 keys at 10 a level-up are half a level, 50 of the 100
    // up to level 2. With both kinds of key, 11 silver keys buy a level-up and 25 gold; half of 11
    // gold keys, cut to 5, adds 20, which makes 45.
    const std::vector<Row> rows{
        {"all ten keys as gold when gold is the only kind", "[Gold,25,LevelUp,100]", "[LevelUp,100,Crane,100]", "value=SilverKey,10\ncontains=[Gold]", 0,
         {}, {}, {}, "Gold,250", {}},
        {"gold takes a share, cash the rest", "[Gold,25,Cash,100,LevelUp,100]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,10\ncontains=[Gold,Cash]", 0, {}, {}, {0.25f}, "Gold,50,Cash,800", {}},
        {"a share of nothing leaves it all to cash", "[Gold,25,Cash,100,LevelUp,100]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,10\ncontains=[Gold,Cash]", 0, {}, {}, {0.0f}, "Cash,1000", {}},
        {"a share of everything leaves cash nothing", "[Gold,25,Cash,100,LevelUp,100]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,10\ncontains=[Gold,Cash]", 0, {}, {}, {1.0f}, "Gold,250", {}},
        {"a share worth 0 spends no key", "[Gold,0.5,Cash,100,LevelUp,100]", "[LevelUp,100,Crane,100]", "value=SilverKey,10\ncontains=[Gold,Cash]", 0,
         {}, {}, {0.1f}, "Cash,1000", {}},
        {"9.9 keys are 9", "[Gold,25,LevelUp,100]", "[LevelUp,100,Crane,100]", "value=SilverKey,9.9\ncontains=[Gold]", 0, {}, {}, {}, "Gold,225", {}},
        {"a level-up costs strictly less than the budget", "[Gold,25,LevelUp,10]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,10\ncontains=[Gold]\ncontainsChance=[LevelUp,1]", 0, {}, {}, {}, "Gold,250", {}},
        {"a budget above the price buys the level-up", "[Gold,25,LevelUp,10]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,11\ncontains=[Gold]\ncontainsChance=[LevelUp,1]", 0, {}, {}, {0.5f}, "LevelUp,1,Gold,25", {}},
        {"chance 0 never gives", "[Gold,25,LevelUp,5]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,10\ncontains=[Gold]\ncontainsChance=[LevelUp,0]", 0, {}, {}, {0.0f}, "Gold,250", {}},
        {"chance 1 always gives", "[Gold,25,LevelUp,5]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,10\ncontains=[Gold]\ncontainsChance=[LevelUp,1]", 0, {}, {}, {1.0f}, "LevelUp,1,Gold,125", {}},
        {"experience takes the rest as the last kind", "[Gold,25,LevelUp,10]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,10\ncontains=[Gold,XP]", 0, {}, {}, {0.5f}, "Gold,125,XP,50", {}},
        {"a building kind keeps experience out", "[Gold,25,LevelUp,10]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,10\ncontains=[BuildingCash,Gold,XP]", 0, {}, {}, {0.5f}, "Gold,125", {}},
        {"the last level but one: one level-up, then no experience and no second level-up",
         "[Gold,25,LevelUp,10]", "[Gold,4,LevelUp,10]",
         "value=SilverKey,11,GoldKey,11\ncontains=[Gold,XP]\ncontainsChance=[LevelUp,1]", 500, {}, {},
         {0.5f, 1.0f, 0.0f, 0.5f}, "LevelUp,1,Gold,45", {}},
        {"three guaranteed landmarks from two candidates and a fresh shuffle of all five", "[LevelUp,100]", "[LevelUp,100,Crane,100]",
         "guaranteedBuildings=[Landmark,3]", 0, {"lm1", "lm3", "lm4"}, Kept(2) + Kept(3) + Kept(3) + std::vector{4, 3, 2, 0},
         {}, "", {"lm2", "lm5", "lm2"}},
        {"a player owning every landmark draws from all of them", "[LevelUp,100]", "[LevelUp,100,Crane,100]", "guaranteedBuildings=[Landmark,1]", 0,
         {"lm1", "lm2", "lm3", "lm4", "lm5"}, {4, 3, 2, 0}, {}, "", {"lm2"}},
        {"no landmark configured gives none", "[LevelUp,100]", "[LevelUp,100,Crane,100]", "guaranteedBuildings=[Landmark,2]\nguaranteedCurrencies=Gold,3",
         0, {}, {}, {}, "Gold,3", {}, true, "holds no landmark"},
        {"guaranteed buildings fill the building limit", "[Gold,25,LevelUp,100]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,20\ncontains=[BuildingCash]\nmaxBuildings=2\nguaranteedBuildings=[BuildingGold,2]", 0, {}, {},
         {}, "", {"fountain", "cottage"}},
        {"below the limit the budget buys a building", "[Gold,25,LevelUp,100]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,20\ncontains=[BuildingCash]\nmaxBuildings=3\nguaranteedBuildings=[BuildingGold,2]", 0, {}, {},
         {}, "", {"fountain", "cottage", "bakery"}},
        {"gold buildings for silver keys lose the remainder", "[GoldKey,0.25,LevelUp,100]", "[LevelUp,100,Crane,100]",
         "value=SilverKey,8\ncontains=[BuildingGold]\nmaxBuildings=5", 0, {}, {}, {}, "", {"fountain"}},
        {"a landmark by chance from gold keys", "[LevelUp,100]", "[Gold,4,Crane,30,LevelUp,100]",
         "value=GoldKey,30\ncontains=[Gold]\ncontainsChance=[Landmark,1]\nmaxBuildings=1", 0, {}, {}, {1.0f}, "Gold,20",
         {"lm1"}},
        {"gold keys become silver keys at the exchange rate", "[GoldKey,0.25,LevelUp,100]", "[LevelUp,10,Crane,30]",
         "value=GoldKey,8\ncontains=[SilverKey]", 0, {}, {}, {}, "SilverKey,32", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string chests = "treasureChests.type=treasureChests\ntreasureChests.silverKeyValues=" +
                             std::string(row.silverKeyValues) + "\ntreasureChests.goldKeyValues=" +
                             std::string(row.goldKeyValues) + "\n" + WoodenChest(row.chest);
        // Clears what the previous row saved and stops its manager. The experience and landmarks
        // below belong to the new game, so they come after this call and before the roll that
        // depends on them.
        NewGame(chests, !row.withoutLandmarks);
        if (row.xp > 0) EarnXP(row.xp);
        for (const char* landmark : row.owned) Stats().AddBuilding(landmark);
        ScriptedDraws draws;
        draws.Ints.assign(row.ints.begin(), row.ints.end());
        draws.Floats.assign(row.floats.begin(), row.floats.end());
        // The version is the default one, written out because the random source is the parameter
        // after it. The source's functions point back to `draws`, which has to stay in place while
        // the manager rolls.
        TreasureChestManager& manager = StartManager(KorGameVersion(1, 7, 3), draws.Source());

        // Capturing starts after the load, so the checks below see errors of the roll and not
        // messages about the tables.
        LogCapture log;
        const auto rewards = manager.GetChestRewards(*manager.GetTreasureChest(TreasureChestType::Wooden));
        EXPECT_EQ(rewards->ChestType(), TreasureChestType::Wooden);
        EXPECT_EQ(rewards->Reward().GetCurrencies(), Currencies::Parse(row.currencies))
            << rewards->Reward().GetCurrencies().ToString();
        EXPECT_EQ(Names(rewards->Reward()), row.buildings);
        // Draws left over mean that a shuffle was shorter than scripted or did not happen.
        // Shuffles beyond the script are fine: the source then answers with draws that keep the
        // list, which is why a row may script none.
        EXPECT_TRUE(draws.Ints.empty()) << draws.Ints.size() << " shuffle draws left";
        // Floats are counted exactly, since one draw more or less would hand the later ones to
        // other kinds. The count goes on even when the script has run out.
        EXPECT_EQ(draws.FloatDraws, static_cast<int>(row.floats.size()));
        EXPECT_FALSE(draws.FloatsRanOut);
        if (row.error == nullptr) {
            EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        } else {
            // An assert, because the next line reads the first entry. When it fails it ends the
            // whole test, so the later rows do not run.
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find(row.error), std::string::npos) << log.Errors()[0];
        }
        // Nothing of the player's state changes.
        EXPECT_TRUE(manager.UnconsumedRewards().empty());
        // 10 is the start balance of the base configuration. Rolling builds the reward without
        // paying it, also in the rows whose reward holds gold.
        EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(10));
    }
}

TEST_F(TreasureChestRollTest, TablesMissingAValueAStepDividesByAreRefusedAtLoad) {
    struct Row {
        const char* name;
        const char* silverKeyValues;
        const char* goldKeyValues;
        const char* chest;
        const char* error;  // a part of the one error; null when the chest is offered
    };
    // Turning gold keys into silver keys divides by the GoldKey rate of the silver table, 5 / 0.25
    // = 20, so a missing rate is refused; cash buildings bought with gold keys need the same rate,
    // and 0 is refused like a missing one. Experience divides by the LevelUp price in the table of
    // the key being spent. The last row has neither rate nor price and is still offered, because
    // its one kind, gold, needs no division.
    const std::vector<Row> rows{
        {"silver keys from gold keys without an exchange rate", "[Gold,1]", "[]",
         "value=GoldKey,5\ncontains=[SilverKey]", "'treasureChests.silverKeyValues GoldKey' needs a value above 0"},
        {"cash buildings for gold keys with an exchange rate of 0", "[GoldKey,0]", "[]",
         "value=GoldKey,5\ncontains=[BuildingCash]", "'treasureChests.silverKeyValues GoldKey'"},
        {"experience from silver keys without a level-up price", "[Gold,1]", "[]", "value=SilverKey,5\ncontains=[XP]",
         "'treasureChests.silverKeyValues LevelUp'"},
        {"experience from gold keys without a level-up price", "[]", "[Gold,1]", "value=GoldKey,5\ncontains=[XP]",
         "'treasureChests.goldKeyValues LevelUp'"},
        {"the same steps with the values there", "[GoldKey,0.25,LevelUp,10]", "[LevelUp,10]",
         "value=SilverKey,5,GoldKey,5\ncontains=[SilverKey,BuildingCash,XP]", nullptr},
        {"a missing value no step of the chest divides by", "[Gold,1]", "[]", "value=GoldKey,5\ncontains=[Gold]",
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets the same cost and store product, so that the checks at the end can ask
        // about opening and selling. Without the product line, an empty product name would say
        // nothing about the refusal.
        const std::string chests = "treasureChests.type=treasureChests\ntreasureChests.silverKeyValues=" +
                                   std::string(row.silverKeyValues) + "\ntreasureChests.goldKeyValues=" +
                                   std::string(row.goldKeyValues) + "\n" +
                                   WoodenChest(std::string(row.chest) + "\ncost=SilverKey,1") +
                                   "Wooden.iap=chest_wooden\n";
        // Here capturing starts before the load, since the refusals are logged while the game is
        // set up and are gathered before the manager is built.
        LogCapture log;
        NewGame(chests);
        std::vector<std::string> refusals;
        for (const std::string& error : log.Errors())
            if (error.find("Treasure chest 'Wooden' is not offered") != std::string::npos) refusals.push_back(error);
        TreasureChestManager& manager = StartManager();
        if (row.error == nullptr) {
            // The streamed text is evaluated on failure alone, so front() is not called on an
            // empty list.
            EXPECT_TRUE(refusals.empty()) << refusals.front();
            EXPECT_NE(manager.GetChest(TreasureChestType::Wooden), nullptr);
        } else {
            ASSERT_EQ(refusals.size(), 1u);
            EXPECT_NE(refusals[0].find(row.error), std::string::npos) << refusals[0];
            // Not offered: no chest of the kind, never openable, not sold in the store.
            EXPECT_EQ(manager.GetChest(TreasureChestType::Wooden), nullptr);
            EXPECT_FALSE(manager.CanOpenChest(TreasureChestType::Wooden));
            EXPECT_EQ(manager.GetIAPGameProductNameFromChestType(TreasureChestType::Wooden), "");
        }
    }
}

}  // namespace
}  // namespace kor::testing
