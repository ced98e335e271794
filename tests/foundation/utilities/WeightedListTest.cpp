/*
 * Checks the weighted pick by replacing the random source with a scripted one, so the expected
 * item can be worked out by hand. A test adds items, queues draws in ScriptedRandom::Floats, calls
 * PickRandom and then looks at the item, the number of draws and the range asked for. The script
 * and its counters are static and shared by the tests, so the fixture resets them before each one,
 * and a script must be set before the pick that uses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/ScriptedRandom.h"
#include "foundation/utilities/WeightedList.h"

namespace {

using kor::testing::ScriptedRandom;
using List = kor::WeightedList<std::string, ScriptedRandom>;

class WeightedListTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedRandom::Reset(); }
};

// Each row: the items with their weights, the scripted draw r, the item picked and the total the
// draw ranged over.
struct PickCase {
    const char* name;
    std::vector<std::pair<std::string, float>> items;
    float r;
    std::string expected;
    float total;
};

class WeightedListPicks : public WeightedListTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(WeightedListPicks, PickTheFirstItemWhoseRunningTotalReachesTheDraw) {
    const PickCase& row = GetParam();
    List list;
    for (const auto& [item, weight] : row.items) list.Add(item, weight);
    ScriptedRandom::Floats = {row.r};
    EXPECT_EQ(list.PickRandom(), row.expected) << row.name;
    EXPECT_EQ(ScriptedRandom::FloatDraws, 1);
    EXPECT_EQ(ScriptedRandom::LastFloatRange.first, 0.0f);
    EXPECT_EQ(ScriptedRandom::LastFloatRange.second, row.total);
}

const std::vector<std::pair<std::string, float>> kABC{{"a", 1.0f}, {"b", 0.0f}, {"c", 3.0f}};
// With -5 counted as 0 the running totals are 2, 2 and 3, so the draw ranges up to 3; a plain sum
// would give -2.
const std::vector<std::pair<std::string, float>> kNegative{{"a", 2.0f}, {"n", -5.0f}, {"c", 1.0f}};
const std::vector<std::pair<std::string, float>> kAllZero{{"x", 0.0f}, {"y", 0.0f}};

INSTANTIATE_TEST_SUITE_P(
    Table, WeightedListPicks,
    ::testing::Values(PickCase{"r 0 gives a", kABC, 0.0f, "a", 4.0f},
                      PickCase{"r just below 1 gives a", kABC, 0.999f, "a", 4.0f},
                      PickCase{"r exactly 1 (boundary) gives a, not the weight-0 b", kABC, 1.0f, "a", 4.0f},
                      PickCase{"r just above 1 gives c", kABC, 1.001f, "c", 4.0f},
                      PickCase{"r at the total gives c", kABC, 4.0f, "c", 4.0f},
                      PickCase{"r within float tolerance of a boundary counts as equal", kABC, 1.0000005f, "a",
                               4.0f},
                      PickCase{"negative weight counts as 0: boundary goes to a", kNegative, 2.0f, "a", 3.0f},
                      PickCase{"negative weight counts as 0: above goes to c", kNegative, 2.5f, "c", 3.0f},
                      PickCase{"all weights 0: the first item", kAllZero, 0.0f, "x", 0.0f},
                      PickCase{"a draw beyond every total gives the default", kABC, 5.0f, "", 4.0f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The draw counter is read after both picks, so neither may touch the random source.
TEST_F(WeightedListTest, EmptyListGivesTheDefaultWithoutDrawing) {
    List list;
    EXPECT_EQ(list.PickRandom(), "");
    kor::WeightedList<int, ScriptedRandom> numbers;
    EXPECT_EQ(numbers.PickRandom(), 0);
    EXPECT_EQ(ScriptedRandom::FloatDraws, 0);
}

TEST_F(WeightedListTest, RemoveTakesTheFirstOccurrenceAndItsWeightOut) {
    List list;
    list.Add("a", 2.0f);
    list.Add("b", 3.0f);
    list.Add("c", 5.0f);
    EXPECT_FALSE(list.Remove("z"));
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_EQ(list.Count(), 2u);
    // Running totals are now 2 and 7: a up to 2, c above.
    ScriptedRandom::Floats = {2.0f, 2.1f};
    EXPECT_EQ(list.PickRandom(), "a");
    EXPECT_EQ(list.PickRandom(), "c");
    EXPECT_EQ(ScriptedRandom::LastFloatRange.second, 7.0f);

    List duplicates;
    duplicates.Add("d", 1.0f);
    duplicates.Add("e", 1.0f);
    duplicates.Add("d", 4.0f);
    EXPECT_TRUE(duplicates.Remove("d"));  // the first d (weight 1) goes
    // With e at 1 and the remaining d at 5, a draw of 1 gives e. Had the last d been removed
    // instead, the first d would own that draw and the total would be 2.
    ScriptedRandom::Floats = {1.0f, 1.5f};
    EXPECT_EQ(duplicates.PickRandom(), "e");
    EXPECT_EQ(duplicates.PickRandom(), "d");
    EXPECT_EQ(ScriptedRandom::LastFloatRange.second, 5.0f);

    duplicates.Clear();
    EXPECT_EQ(duplicates.Count(), 0u);
    EXPECT_EQ(duplicates.PickRandom(), "");
}

}  // namespace
