// The reward value: the web service's reward text and push-message pairs (amounts from outside only
// ever give, up to the configured ceiling), adding and taking rewards with buildings, giving them
// (buildings, cranes, levels, then currencies) and their stored form.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "buildings/BuildModeTestSupport.h"
#include "engine/platform/Resources.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "buildings/cranes/CraneManager.h"
#include "events/rewards/Reward.h"
#include "events/rewards/RewardProperties.h"
#include "foundation/config/ConfigTestSupport.h"

namespace kor::testing {
namespace {

// Checks Reward from parsing to payout with tables of rows, and expected amounts are built by the
// same Currencies::Parse that the game uses. The fixture adds a ceiling configuration and a crane
// manager to the building test base, which supplies the tiles, the warehouse and the game state.
// Parsing tests pair each row with its own log capture, because a bad or refused token shows up
// only as a logged error while the rest of the reward survives. Tests that pay out call Give and
// then compare the balance, the cranes, the level and the warehouse with what they were before.
Currencies C(const char* text) { return Currencies::Parse(text); }

// Each test gets a new fixture, so cranes and limits never carry over between tests. Within one
// test they do, which is why loops over rows measure differences.
class RewardTest : public BuildModeTest {
protected:
    // The order matters: the base comes first, then Context() makes the clock, and only then may
    // *_timing be dereferenced for the crane manager. The common ceiling of 5000 set here is the
    // one the boundary rows C5000 and C5001 rely on.
    void SetUp() override {
        BuildModeTest::SetUp();
        _limits = std::make_unique<RewardProperties>(
            PropertiesDictionary(Parser::ParsePropertyFileFormat("rewards.maxAmountFromOutside=5000\n")),
            RewardProperties::BaseKeyName);
        Context();  // makes the game clock the cranes run on
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"),
                                                 *_timing, Popups());
    }
    // The crane manager was handed the clock and the popups of the base fixture, so it is
    // destroyed before the base teardown runs.
    void TearDown() override {
        _cranes.reset();
        BuildModeTest::TearDown();
    }

    // Turns the building pointers into their base keys, keeping order and repeats, so that a
    // failed comparison prints readable names instead of addresses.
    std::vector<std::string> Names(const Reward& reward) const {
        std::vector<std::string> names;
        for (const BuildingProperties* building : reward.Buildings()) names.push_back(building->BaseKey());
        return names;
    }
    // Stores the addresses of what Building() returns, so the list owns nothing and those
    // properties must outlive each reward made from it. A name given twice gives two entries with
    // the same pointer.
    Reward::BuildingList List(std::initializer_list<const char*> names) {
        Reward::BuildingList list;
        for (const char* name : names) list.push_back(&Building(name));
        return list;
    }
    // How many logged errors hold `part`.
    static std::size_t ErrorsWith(const LogCapture& log, const std::string& part) {
        std::size_t count = 0;
        // An error counts once however often the part occurs in it. Callers expect exactly 1, so a
        // message logged twice fails just as a missing one does.
        for (const std::string& error : log.Errors()) count += error.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    std::unique_ptr<RewardProperties> _limits;
    std::unique_ptr<CraneManager> _cranes;
};

// Tokens are split at commas before anything else is read, so "C1,000" is the token C1, worth 1
// cash, and the token 000, which has no known prefix. Tokens of one currency add up: C5,C7 gives
// 12. A longer prefix must win over a shorter one, or GK1 would be read as gold with the amount
// K1.
TEST_F(RewardTest, ServerTextTokens) {
    struct Row {
        const char* text;
        const char* currencies;                // as Currencies::Parse reads it; "" for none
        // Expected in the order of the text, repeats included.
        std::vector<std::string> buildings;
        const char* error;                     // a part of the one error logged; null for none
    };
    const std::vector<Row> rows{
        {"C2500,G10,SK3,CR1", "Cash,2500,Gold,10,SilverKey,3,Crane,1", {}, nullptr},
        {"XP5", "XP,5", {}, nullptr},
        {"X5", "", {}, nullptr},  // reserved: ignored without a word
        {"XYZ", "", {}, nullptr},
        {"T7", "Token,7", {}, nullptr},
        {"GK1", "GoldKey,1", {}, nullptr},  // never Gold
        {"G3", "Gold,3", {}, nullptr},
        {"CR2", "Crane,2", {}, nullptr},
        {"C+5", "Cash,5", {}, nullptr},
        {" C 7 ", "", {}, "Unrecognized currency type: ' C 7 '"},  // the prefix comes first
        {"C 7 ", "Cash,7", {}, nullptr},                           // blanks around the amount
        {"C5,C7", "Cash,12", {}, nullptr},
        {"SK", "", {}, "Parse error: `` is not a long."},
        {"C1.5", "", {}, "Parse error: `1.5` is not a long."},
        {"C1,000", "Cash,1", {}, "Unrecognized currency type: '000'"},
        {"C99999999999999999999", "", {}, "is not a long"},
        {"C--3", "", {}, "is not a long"},
        {"", "", {}, "Unrecognized currency type: ''"},
        {"C10,", "Cash,10", {}, "Unrecognized currency type: ''"},
        {"c10", "", {}, "Unrecognized currency type: 'c10'"},  // prefixes are case-sensitive
        {"Q5", "", {}, "Unrecognized currency type: 'Q5'"},
        // Texts from outside never take away, and never give more than the ceiling.
        {"C-100", "", {}, "Refused amount: `-100` is not above zero."},
        {"C0", "", {}, "Refused amount: `0` is not above zero."},
        {"G-1,C10", "Cash,10", {}, "Refused amount: `-1`"},
        {"XP-50", "", {}, "Refused amount"},
        {"CR-2", "", {}, "Refused amount"},
        {"C5000", "Cash,5000", {}, nullptr},
        {"C5001", "", {}, "Refused amount: `5001` is above the ceiling of 5000."},
        {"Bhouse", "", {"house"}, nullptr},
        {"Bhouse,C3,Bhouse,Bpark", "Cash,3", {"house", "house", "park"}, nullptr},
        {"Bnothing", "", {}, "Parse error: Couldn't find building with name: nothing."},
    };
    for (const Row& row : rows) {
        // A capture per row keeps the errors of one row out of the count of the next.
        LogCapture log;
        const Reward reward = Reward::ParseFromServer(row.text, *_tiles, *_limits);
        EXPECT_EQ(reward.GetCurrencies(), C(row.currencies)) << row.text;
        EXPECT_EQ(Names(reward), row.buildings) << row.text;
        // Rows without an expected error demand a silent log, which is what separates the ignored
        // X tokens from the unrecognized ones: both give nothing, but only the latter are logged.
        if (row.error == nullptr) {
            EXPECT_TRUE(log.Errors().empty()) << row.text << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
        } else {
            EXPECT_EQ(ErrorsWith(log, row.error), 1u) << row.text;
        }
    }
}

// Keys match in any letter case, with "gift" before or after the currency, and for keys and
// buildings in singular or plural. Different keys for one currency add up, so cashgift 10 and
// GiftCash 5 make 15 cash. A refused pair costs only itself: with cash at -500, the 4 gold still
// arrive.
TEST_F(RewardTest, PushMessagePairs) {
    struct Row {
        std::map<std::string, std::string> pairs;
        const char* currencies;
        std::vector<std::string> buildings;
        const char* error;
    };
    const std::vector<Row> rows{
        {{{"cashgift", "10"}, {"GiftCash", "5"}}, "Cash,15", {}, nullptr},
        {{{"GOLDGIFT", "2"}, {"giftgold", "1"}}, "Gold,3", {}, nullptr},
        {{{"silverkeygift", "1"}, {"silverkeysgift", "1"}, {"giftsilverkey", "1"}, {"giftsilverkeys", "1"}},
         "SilverKey,4", {}, nullptr},
        {{{"goldkeygift", "1"}, {"goldkeysgift", "1"}, {"giftgoldkey", "1"}, {"giftgoldkeys", "1"}},
         "GoldKey,4", {}, nullptr},
        {{{"XPGift", "30"}, {"giftxp", "20"}}, "XP,50", {}, nullptr},
        {{{"buildinggift", "house"}, {"BuildingsGift", "park"}, {"giftbuilding", "house"}, {"giftbuildings", "shop"}},
         "", {"house", "park", "house", "shop"}, nullptr},
        {{{"title", "A present"}, {"cash", "100"}}, "", {}, nullptr},  // other keys: ignored silently
        {{{"cashgift", "ten"}}, "", {}, "Parse error: `ten` is not a long."},
        {{{"cashgift", "-500"}, {"goldgift", "4"}}, "Gold,4", {}, "Refused amount: `-500` is not above zero."},
        {{{"goldgift", "0"}}, "", {}, "Refused amount: `0`"},
        {{{"goldgift", "9000"}}, "", {}, "above the ceiling of 5000"},
        {{{"buildinggift", "castle"}}, "", {}, "Couldn't find building with name: castle."},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        LogCapture log;
        const Reward reward = Reward::ParseFromFirebaseMessage(row.pairs, *_tiles, *_limits);
        EXPECT_EQ(reward.GetCurrencies(), C(row.currencies)) << i;
        // The map hands the pairs over in key order, and the buildings come in that order.
        std::vector<std::string> expected = row.buildings;
        EXPECT_EQ(Names(reward).size(), expected.size()) << i;
        std::vector<std::string> got = Names(reward);
        // Both lists are sorted because the rows are not written in map order. Capitals sort
        // before small letters, so BuildingsGift is read before buildinggift and park comes out
        // ahead of house, although the row names house first. Sorting keeps repeats, so the second
        // house still has to be there.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << i;
        if (row.error == nullptr) {
            EXPECT_TRUE(log.Errors().empty()) << i;
        } else {
            EXPECT_EQ(ErrorsWith(log, row.error), 1u) << i;
        }
    }
}

// A currency named in "maxAmountsFromOutside" has its own ceiling; every other one keeps the common
// one, and a pair that does not read leaves its currency on the common one.
TEST_F(RewardTest, EachCurrencyHasItsOwnCeiling) {
    // Names and ceilings alternate in one list: Gold 50, Crane 2, and Token with a word that is no
    // number. The object is built before any capture is opened, so whatever reading that last pair
    // logs is not counted against the rows.
    const RewardProperties limits(
        PropertiesDictionary(Parser::ParsePropertyFileFormat(
            "rewards.maxAmountFromOutside=5000\nrewards.maxAmountsFromOutside=[Gold,50,Crane,2,Token,many]\n")),
        RewardProperties::BaseKeyName);
    struct Row {
        const char* text;
        const char* currencies;
        const char* error;
    };
    // A ceiling is itself still allowed: G50 passes and G51 does not. In CR3,C10 the cranes exceed
    // their 2 and are dropped whole rather than cut down to 2, while the cash stays. T5000 against
    // T5001 shows that Token fell back to the common 5000.
    const std::vector<Row> rows{
        {"G50,CR2", "Gold,50,Crane,2", nullptr},
        {"G51", "", "Refused amount: `51` is above the ceiling of 50."},
        {"CR3,C10", "Cash,10", "Refused amount: `3` is above the ceiling of 2."},
        {"C5000,SK5000", "Cash,5000,SilverKey,5000", nullptr},
        {"C5001", "", "above the ceiling of 5000."},
        {"T5000", "Token,5000", nullptr},
        {"T5001", "", "above the ceiling of 5000."},
    };
    for (const Row& row : rows) {
        LogCapture log;
        const Reward reward = Reward::ParseFromServer(row.text, *_tiles, limits);
        EXPECT_EQ(reward.GetCurrencies(), C(row.currencies)) << row.text;
        if (row.error == nullptr) {
            EXPECT_TRUE(log.Errors().empty()) << row.text;
        } else {
            EXPECT_EQ(ErrorsWith(log, row.error), 1u) << row.text;
        }
    }
    LogCapture log;
    // The same amount in both pairs shows that the ceiling is looked up by currency on this path
    // too: 60 is over gold's 50 but well under the 5000 that holds for cash.
    const Reward pairs = Reward::ParseFromFirebaseMessage({{"giftgold", "60"}, {"cashgift", "60"}}, *_tiles, limits);
    EXPECT_EQ(pairs.GetCurrencies(), C("Cash,60"));
    EXPECT_EQ(ErrorsWith(log, "above the ceiling of 50."), 1u);
}

// The shipped configuration: gold, keys, tokens and cranes have ceilings far below cash's.
TEST_F(RewardTest, ShippedCeilings) {
    // The content root is set through a static call and would outlast this test, so it is set only
    // while the dictionary is built and reset right after.
    engine::Resources::SetContentRoot(KOR5_CONTENT_DIR);
    const CombinedPropertiesDictionary shipped("kor5.objects", PropertiesDictionary(OrderedStringDictionary()));
    engine::Resources::SetContentRoot({});
    const RewardProperties limits(shipped, RewardProperties::BaseKeyName);
    // The common ceiling that results from the shipped configuration must equal the constant in
    // the code, so a change to one has to be matched in the other.
    EXPECT_EQ(limits.MaxAmountFromOutside(), RewardProperties::DefaultMaxAmountFromOutside);
    EXPECT_EQ(limits.MaxAmountFromOutside("Cash"), 1000000);
    EXPECT_EQ(limits.MaxAmountFromOutside("Gold"), 10000);
    EXPECT_EQ(limits.MaxAmountFromOutside("Crane"), 5);
    // Silver keys are only compared with gold, so their ceiling can be tuned freely as long as it
    // stays below gold's 10000.
    EXPECT_LT(limits.MaxAmountFromOutside("SilverKey"), limits.MaxAmountFromOutside("Gold"));
}

TEST_F(RewardTest, RefusedAmountsFromOutsideNeverReachTheBalance) {
    const Currencies before = State().Balance();
    // Four amounts are negative and the last exceeds 5000, so no token survives and the reward
    // must count as empty, not as one holding zero amounts.
    Reward reward = Reward::ParseFromServer("C-100,G-5,XP-1000,SK-1,C999999", *_tiles, *_limits);
    EXPECT_TRUE(reward.IsEmpty());
    // Giving an empty reward has to work and change nothing. The whole balance is compared at the
    // end, so a loss in any currency would show.
    reward.Give(State(), *_cranes, *_warehouse, WarehouseSource::Gift);
    Reward pairs = Reward::ParseFromFirebaseMessage({{"cashgift", "-100"}, {"giftgold", "-1"}}, *_tiles, *_limits);
    pairs.Give(State(), *_cranes, *_warehouse, WarehouseSource::Gift);
    EXPECT_EQ(State().Balance(), before);
}

// Currencies and buildings differ when more is taken than is there: an amount goes below zero, as
// nothing minus 2 gold gives -2, while a building list simply has nothing to remove.
TEST_F(RewardTest, AddingAndTaking) {
    struct Row {
        Reward a, b;
        const char* sumCurrencies;
        std::vector<std::string> sumBuildings;
        const char* differenceCurrencies;
        std::vector<std::string> differenceBuildings;
    };
    // Adding appends the second list to the first. Taking removes one entry, the first match, for
    // each building taken: house, park, house minus house leaves park, house. In the row that
    // takes shop, house, house from a single house, shop finds no match, the first house empties
    // the list and the second finds nothing.
    const std::vector<Row> rows{
        {Reward(), Reward(), "", {}, "", {}},
        {Reward(C("Cash,10")), Reward(), "Cash,10", {}, "Cash,10", {}},
        {Reward(), Reward(C("Gold,2")), "Gold,2", {}, "Gold,-2", {}},
        {Reward(C("Cash,10,Gold,1"), List({"house", "park", "house"})), Reward(C("Cash,4,XP,3"), List({"house"})),
         "Cash,14,Gold,1,XP,3", {"house", "park", "house", "house"}, "Cash,6,Gold,1,XP,-3", {"park", "house"}},
        // Taking a building the first lacks changes nothing of its list.
        {Reward(C(""), List({"house"})), Reward(C(""), List({"shop", "house", "house"})), "", {"house", "shop", "house", "house"},
         "", {}},
        {Reward(C(""), List({"park", "house"})), Reward(C(""), List({"shop"})), "", {"park", "house", "shop"}, "",
         {"park", "house"}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const Reward sum = row.a + row.b;
        EXPECT_EQ(sum.GetCurrencies(), C(row.sumCurrencies)) << i;
        EXPECT_EQ(Names(sum), row.sumBuildings) << i;
        const Reward difference = row.a - row.b;
        EXPECT_EQ(difference.GetCurrencies(), C(row.differenceCurrencies)) << i;
        EXPECT_EQ(Names(difference), row.differenceBuildings) << i;
    }
    // A missing reward adds nothing.
    const std::optional<Reward> some = Reward(C("Cash,3"), List({"hut"}));
    EXPECT_EQ((some + std::optional<Reward>()), some);
    EXPECT_EQ((std::optional<Reward>() + some), some);
    // Two missing rewards give a missing one, not an empty reward, so callers can still tell the
    // two apart.
    EXPECT_FALSE((std::optional<Reward>() + std::optional<Reward>()).has_value());
}

// Give also changes the reward it is called on. Cranes and level-ups are cut to whole numbers,
// negatives count as zero, and their entries stay in the reward at 0. Level-ups turn into the
// experience they need: two levels from level 1 take 250. With LevelUp 1 and XP 10, level 2 needs
// 100 and the row's own 10 comes on top, making 110.
TEST_F(RewardTest, GivingInOrder) {
    struct Row {
        const char* currencies;
        std::vector<const char*> buildings;
        std::int32_t cranesAdded;
        const char* balanceGain;  // what the balance gains
        const char* after;        // the reward's currencies afterwards
        std::int32_t levelAfter;
    };
    // Levels at 0, 100, 250, 500 and 1000 experience; the game starts at level 1 with no experience.
    const std::vector<Row> rows{
        {"LevelUp,2", {}, 0, "XP,250", "LevelUp,0,XP,250", 3},
        {"Cash,5,LevelUp,1,XP,10", {}, 0, "Cash,5,XP,110", "Cash,5,LevelUp,0,XP,110", 2},
        {"Crane,2.7,Gold,1", {}, 2, "Gold,1", "Crane,0,Gold,1", 1},
        {"Crane,0.5,LevelUp,0.9", {}, 0, "", "Crane,0,LevelUp,0", 1},
        {"Crane,-1,LevelUp,-2", {}, 0, "", "Crane,0,LevelUp,0", 1},
        {"Cash,0,Gold,3", {"house", "park", "house"}, 0, "Gold,3", "Cash,0,Gold,3", 1},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Every row on a fresh game.
        StorageController::GameRoot().Remove("GameState");
        // Both the game state and the warehouse are removed before StartGame(), or the experience
        // and buildings of the previous row would shift the levels and counts expected here.
        StorageController::GameRoot().Remove("BuildingWarehouseManager");
        StartGame();
        StartIsland();
        const Currencies before = State().Balance();
        // The crane manager is made once in SetUp and is not rebuilt per row, so cranes from
        // earlier rows stay and only the increase can be checked.
        const std::int32_t cranesBefore = _cranes->MaxBuildCount();
        Reward::BuildingList buildings;
        for (const char* name : row.buildings) buildings.push_back(&Building(name));
        Reward reward(C(row.currencies), buildings);
        reward.Give(State(), *_cranes, *_warehouse, WarehouseSource::Chest);
        // The difference can hold zero entries for currencies that did not move. They are dropped
        // first, so that a row expecting no gain compares equal to an empty set. Cranes and
        // level-ups must not appear in the gain either.
        EXPECT_EQ((State().Balance() - before).WithoutEmpty(), C(row.balanceGain)) << i;
        EXPECT_EQ(_cranes->MaxBuildCount() - cranesBefore, row.cranesAdded) << i;
        EXPECT_EQ(reward.GetCurrencies(), C(row.after)) << i;
        EXPECT_EQ(State().Level(), row.levelAfter) << i;
        // Stops the test on a wrong count, because the loop below indexes the warehouse by the
        // row's positions.
        ASSERT_EQ(_warehouse->NewBuildings().size(), row.buildings.size()) << i;
        for (std::size_t b = 0; b < row.buildings.size(); ++b) {
            const StoredBuilding& stored = _warehouse->NewBuildings()[b];
            EXPECT_EQ(stored.Name(), row.buildings[b]) << i;
            EXPECT_EQ(stored.Level(), 0) << i;
            EXPECT_FALSE(stored.IsCashBuilding()) << i;
            // The source has to be the one passed to Give, here Chest, for each building handed
            // over.
            EXPECT_EQ(stored.Source(), WarehouseSource::Chest) << i;
        }
    }
}

// The same tiles are needed for loading, since only building names are stored and each has to be
// looked up again.
TEST_F(RewardTest, StoredAndReloadedKeepsOrderAndDuplicates) {
    const Reward reward(C("Cash,12,Crane,1"), List({"park", "house", "park", "shop"}));
    const StorageDictionary stored = reward.Serialize();
    const Reward reloaded(stored, *_tiles);
    EXPECT_EQ(reloaded, reward);
    EXPECT_EQ(Names(reloaded), (std::vector<std::string>{"park", "house", "park", "shop"}));

    // A building the configuration no longer has is dropped with its log; the rest loads.
    stored.SetList(Reward::BuildingsKey, std::vector<std::string>{"house", "castle", "hut"});
    LogCapture log;
    // Only the building list was overwritten in the stored dictionary, so the currencies must load
    // as before. The unknown name sits between two known ones to show that loading goes on after
    // it and closes the gap.
    const Reward partial(stored, *_tiles);
    EXPECT_EQ(Names(partial), (std::vector<std::string>{"house", "hut"}));
    EXPECT_EQ(partial.GetCurrencies(), C("Cash,12,Crane,1"));
    EXPECT_EQ(ErrorsWith(log, "Couldn't find building with name: castle."), 1u);
}

}  // namespace
}  // namespace kor::testing
