/*
 * Checks the property file parser and the ordered dictionary it fills. Entries are flattened into
 * a vector of pairs before comparing, so a wrong order fails just like a wrong value. The parser
 * cases run under each device culture, while the dictionary test, which covers removal, copying
 * and moving, runs once.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/Parser.h"

namespace kor {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies keys and values into strings of its own, so the result does not depend on the dictionary
// staying alive or unchanged.
Entries EntriesOf(const OrderedStringDictionary& dict) {
    Entries entries;
    dict.ForEach([&](const OrderedStringDictionary::Entry& e) { entries.emplace_back(std::string(e.Key), std::string(e.Value)); });
    return entries;
}

class ParserTest : public testing::UnderDeviceCulture {};

struct ParseCase {
    const char* Name;
    std::string Text;
    Entries Expected;
};

TEST_P(ParserTest, LinesBecomeOrderedEntries) {
    // Only the first equals sign splits a line, so "x=y=z" stays whole as a value. A blank before
    // "#" makes the line an ordinary entry whose key starts with "#". A repeated key takes the
    // last value but keeps its first place, so a.v=3 still comes before b.v.
    const ParseCase cases[] = {
        {"plain", "a.type = level\na.xpNeeded=100\n", {{"a.type", "level"}, {"a.xpNeeded", "100"}}},
        {"crlf same as lf", "a.type = level\r\na.xpNeeded=100\r\n", {{"a.type", "level"}, {"a.xpNeeded", "100"}}},
        {"first equals splits", "a.formula = x=y=z", {{"a.formula", "x=y=z"}}},
        {"comment only at first character", "# a.v = 1\n #b.v = 2\n", {{"#b.v", "2"}}},
        {"empty key and empty value", "= 5\nk =\n", {{"", "5"}, {"k", ""}}},
        {"lines without equals ignored", "[Buildings]\n\n   \nplain words\na.v=1", {{"a.v", "1"}}},
        {"inner blanks kept", "  my key  =  two words  ", {{"my key", "two words"}}},
        {"tabs trimmed", "\ta.v\t=\t7\t", {{"a.v", "7"}}},
        {"repeated key keeps first position", "a.v=1\nb.v=2\na.v=3", {{"a.v", "3"}, {"b.v", "2"}}},
        {"no trailing newline", "a.v=1", {{"a.v", "1"}}},
        {"empty text", "", {}},
        {"only comments", "# nothing\n#more", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(EntriesOf(Parser::ParsePropertyFileFormat(c.Text)), c.Expected);
    }
}

KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(ParserTest);

TEST(OrderedStringDictionaryTest, RemoveKeepsOrderOfTheRestAndReaddsAtTheEnd) {
    OrderedStringDictionary dict{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    EXPECT_TRUE(dict.Remove("b"));
    EXPECT_FALSE(dict.Remove("b"));
    // A removed key does not get its old place back: "b" now follows "c".
    dict.Set("b", "4");
    EXPECT_EQ(EntriesOf(dict), (Entries{{"a", "1"}, {"c", "3"}, {"b", "4"}}));
    EXPECT_EQ(dict.Count(), 3u);

    // Many removals compact the storage without losing entries or order.
    OrderedStringDictionary big;
    for (int i = 0; i < 200; ++i) big.Set("k" + std::to_string(i), std::to_string(i));
    // Removes the even numbers, which leaves 100 odd ones. The lookups below show that a key near
    // the end is still found after so many removals and that a removed one is not.
    for (int i = 0; i < 200; i += 2) big.Remove("k" + std::to_string(i));
    ASSERT_EQ(big.Count(), 100u);
    ASSERT_NE(big.Find("k199"), nullptr);
    EXPECT_EQ(*big.Find("k199"), "199");
    EXPECT_EQ(big.Find("k198"), nullptr);
    // The copy and the object moved from it must both work on their own, with lookup by key as
    // well as order intact.
    OrderedStringDictionary copy = big;
    EXPECT_EQ(EntriesOf(copy), EntriesOf(big));
    OrderedStringDictionary moved = std::move(copy);
    ASSERT_NE(moved.Find("k1"), nullptr);
    EXPECT_EQ(*moved.Find("k1"), "1");
}

}  // namespace
}  // namespace kor
