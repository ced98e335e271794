/*
 * Checks list, array, set and dictionary helpers, above all which of them change the collection
 * they are given and which return a new one. Functions that change their argument return a
 * reference to it, so the tests compare addresses as well as contents. Random picks and shuffles
 * take their generator as a template argument; here it is a scripted one with static state, filled
 * with draws beforehand and asked afterwards how often and in what range it was used.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ScriptedRandom.h"
#include "foundation/utilities/BrightLinq.h"

namespace {

using kor::ArrayExtensions;
using kor::DictionaryExtensions;
using kor::ICollectionExtensions;
using kor::ListExtensions;
using kor::testing::ScriptedRandom;

class BrightLinqTest : public ::testing::Test {
protected:
    // The script and the draw counters are static and would otherwise leak from one test into the
    // next.
    void SetUp() override { ScriptedRandom::Reset(); }
};

// Each row: the list, the scripted draws, the shuffled list and the bounds of every draw.
struct ShuffleCase {
    const char* name;
    std::vector<int> list;
    std::vector<int> draws;
    std::vector<int> expected;
};

class ShuffleTable : public BrightLinqTest, public ::testing::WithParamInterface<ShuffleCase> {};

// The shuffle walks n from the list's size down to 2, draws k in [0, n) and swaps items k and n -
// 1. The scripted draws therefore fix the outcome completely.
TEST_P(ShuffleTable, DrawsOncePerItemAfterTheFirstAndSwapsFromTheEnd) {
    const ShuffleCase& row = GetParam();
    std::vector<int> list = row.list;
    ScriptedRandom::Ints.assign(row.draws.begin(), row.draws.end());
    std::vector<int>& result = ListExtensions::Shuffle<ScriptedRandom>(list);
    EXPECT_EQ(&result, &list) << row.name;
    EXPECT_EQ(list, row.expected) << row.name;
    // The size is tested first so that an empty list expects 0 draws and not -1.
    const int expectedDraws = row.list.size() > 1 ? static_cast<int>(row.list.size()) - 1 : 0;
    EXPECT_EQ(ScriptedRandom::IntDraws, expectedDraws) << row.name;
    // An empty queue shows that every scripted draw was used up.
    EXPECT_TRUE(ScriptedRandom::Ints.empty()) << row.name;
    if (expectedDraws > 0) {
        EXPECT_EQ(ScriptedRandom::LastIntRange, (std::pair<int, int>{0, 2})) << row.name;  // the last draw is in [0, 2)
    }
}

// The four-item row passes through {10, 40, 30, 20} and {30, 40, 10, 20}, and the last draw swaps
// item 1 with itself. The descriptive names hold spaces and commas, which GoogleTest does not
// accept in test names, so the index is used instead.
INSTANTIATE_TEST_SUITE_P(Table, ShuffleTable,
                         ::testing::Values(ShuffleCase{"empty", {}, {}, {}},
                                           ShuffleCase{"one item", {5}, {}, {5}},
                                           ShuffleCase{"two items, k 0 swaps", {1, 2}, {0}, {2, 1}},
                                           ShuffleCase{"two items, k 1 keeps", {1, 2}, {1}, {1, 2}},
                                           // n=4: k=1 swaps 1<->3; n=3: k=0 swaps 0<->2; n=2: k=1 keeps.
                                           ShuffleCase{"four items", {10, 20, 30, 40}, {1, 0, 1}, {30, 40, 10, 20}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(BrightLinqTest, EmptyCollectionsGiveTheDefaultWithoutDrawing) {
    const std::vector<int> empty;
    const std::array<std::string, 0> emptyArray{};
    EXPECT_EQ(ListExtensions::PickRandom<ScriptedRandom>(empty), 0);
    EXPECT_EQ(ArrayExtensions::PickRandom<ScriptedRandom>(emptyArray), "");
    EXPECT_EQ(ListExtensions::First(empty), 0);
    EXPECT_EQ(ListExtensions::Last(empty), 0);
    // Checked before any draw is scripted: an empty collection must return without asking the
    // generator.
    EXPECT_EQ(ScriptedRandom::IntDraws, 0);

    const std::array<std::string, 3> names{"a", "b", "c"};
    // The first pick takes the 2 and so returns names[2]; the second takes the 0 and returns
    // numbers[0]. The recorded upper bound is exclusive and equals the size of the collection.
    ScriptedRandom::Ints = {2, 0};
    EXPECT_EQ(ArrayExtensions::PickRandom<ScriptedRandom>(names), "c");
    EXPECT_EQ(ScriptedRandom::LastIntRange, (std::pair<int, int>{0, 3}));
    const std::vector<int> numbers{7, 8};
    EXPECT_EQ(ListExtensions::PickRandom<ScriptedRandom>(numbers), 7);
    EXPECT_EQ(ScriptedRandom::LastIntRange, (std::pair<int, int>{0, 2}));
}

TEST(BrightLinq, WhereAndConcatChangeTheListTheyAreGiven) {
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int>& kept = ListExtensions::Where(list, [](const int& v) { return v % 2 == 0; });
    EXPECT_EQ(&kept, &list);
    EXPECT_EQ(list, (std::vector<int>{2, 4}));
    ListExtensions::Where(list, nullptr);  // no predicate: unchanged
    EXPECT_EQ(list, (std::vector<int>{2, 4}));

    std::vector<int> a{1, 2};
    const std::vector<int> b{3, 4};
    std::vector<int>& joined = ListExtensions::Concat(a, b);
    EXPECT_EQ(&joined, &a);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(b, (std::vector<int>{3, 4}));
    // Source and target are the same vector here, so growing it may move the very items being
    // read. The result must be exactly twice the original four.
    ListExtensions::Concat(a, a);  // with itself: its items once more, no runaway growth
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST(BrightLinq, QueriesOnListsAndArrays) {
    const std::vector<int> list{3, 5, 8, 9};
    EXPECT_TRUE(ListExtensions::Any(list, [](int v) { return v > 8; }));
    EXPECT_FALSE(ListExtensions::Any(list, [](int v) { return v > 9; }));
    EXPECT_EQ(ListExtensions::Count(list, [](int v) { return v % 2 == 1; }), 3);
    EXPECT_EQ(ListExtensions::First(list), 3);
    EXPECT_EQ(ListExtensions::First(list, [](int v) { return v > 4; }), 5);
    // A miss gives the default value, which for int cannot be told from a 0 found in the list.
    EXPECT_EQ(ListExtensions::First(list, [](int v) { return v > 100; }), 0);
    EXPECT_EQ(ListExtensions::Last(list), 9);
    EXPECT_EQ(ListExtensions::ConvertAll(list, [](int v) { return std::to_string(v); }),
              (std::vector<std::string>{"3", "5", "8", "9"}));
    EXPECT_EQ(ListExtensions::Select(list, [](int v) { return v * 2; }), (std::vector<int>{6, 10, 16, 18}));
    EXPECT_EQ(ListExtensions::ToList(list), list);

    const std::array<int, 3> array{4, 6, 7};
    EXPECT_TRUE(ArrayExtensions::Any(array, [](int v) { return v == 6; }));
    // The predicate accepts everything, so only the lack of items can make this false.
    EXPECT_FALSE(ArrayExtensions::Any(std::array<int, 0>{}, [](int) { return true; }));
    EXPECT_EQ(ArrayExtensions::Find(array, [](int v) { return v % 2 == 1; }), 7);
    EXPECT_EQ(ArrayExtensions::Find(array, [](int v) { return v > 7; }), 0);
    // The element type of the result follows the function: ints go in, doubles come out.
    EXPECT_EQ(ArrayExtensions::Select(array, [](int v) { return v + 0.5; }), (std::vector<double>{4.5, 6.5, 7.5}));
    EXPECT_EQ(ArrayExtensions::ToList(array), (std::vector<int>{4, 6, 7}));

    const std::set<std::string> set{"b", "a"};
    // A std::set iterates in sorted order, so the list starts with "a" although "b" was inserted
    // first.
    EXPECT_EQ(ICollectionExtensions::ToList(set), (std::vector<std::string>{"a", "b"}));
}

TEST(BrightLinq, SumAddsDecimalsInListOrder) {
    const std::vector<std::string> amounts{"0.1", "0.2", "1.70"};
    // Decimal keeps 0.1 + 0.2 exact, which binary doubles would not, and 2.00 compares equal to 2
    // despite the trailing zeros.
    EXPECT_EQ(ListExtensions::Sum(amounts, [](const std::string& a) { return kor::Decimal::Parse(a); }),
              kor::Decimal::Parse("2"));
    EXPECT_EQ(ListExtensions::Sum(std::vector<int>{}, [](int v) { return kor::Decimal(v); }), kor::Decimal::Zero);
}

TEST(BrightLinq, DictionaryOperations) {
    std::map<std::string, int> dictionary{{"x", 3}, {"y", 3}, {"z", 1}};
    std::string key = "unset";
    EXPECT_TRUE(DictionaryExtensions::TryGetKey(dictionary, 3, key));
    EXPECT_EQ(key, "x");  // the first of the two entries holding 3
    // A failed search overwrites the key as well, so the "x" found before does not survive;
    // callers must rely on the returned bool.
    EXPECT_FALSE(DictionaryExtensions::TryGetKey(dictionary, 4, key));
    EXPECT_EQ(key, "");

    EXPECT_EQ(DictionaryExtensions::Count(dictionary, [](const std::string&, int v) { return v == 3; }), 2);

    int seen = 0;
    // Counting the calls pins that each entry is judged once, even though two of the three are
    // removed.
    auto& same = DictionaryExtensions::RemoveAll(dictionary, [&](const std::string&, int v) {
        ++seen;
        return v == 3;
    });
    EXPECT_EQ(&same, &dictionary);
    EXPECT_EQ(seen, 3);  // the predicate saw every entry of the unchanged dictionary
    EXPECT_EQ(dictionary, (std::map<std::string, int>{{"z", 1}}));
    DictionaryExtensions::RemoveAll(dictionary, [](const std::string&, int) { return true; });
    EXPECT_TRUE(dictionary.empty());
}

}  // namespace
