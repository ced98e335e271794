/*
 * Checks that storage values and maps behave the same however their contents are held in memory.
 * String values are built in several ways, then copied, moved, overwritten and edited, with one
 * shared helper comparing the text after each step. Further tests assign a value from inside
 * itself and run a map through additions, removals, copies and a round trip through the writer and
 * reader. The tests share no state, and the helpers build fresh values on each call, so a test may
 * change or move from whatever it receives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/storage/StorageReader.h"
#include "foundation/storage/StorageWriter.h"

namespace {

using kor::StorageKind;
using kor::StorageList;
using kor::StorageMap;
using kor::StorageReader;
using kor::StorageValue;
using kor::StorageWriter;

// Repeats a to z, so the text at length 27 ends in "a" again. The changing letters make a shifted
// or cut text compare unequal, which a run of one letter would not always do.
std::string Letters(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

// A string value holds its text inside itself, in a decoded run's shared block or on the heap,
// depending on its length and where it came from; none of that may show.
struct TextCase {
    const char* name;
    std::string text;
};

std::vector<TextCase> TextCases() {
    // The two lengths around InlineTextCapacity matter most, since an off-by-one error in choosing
    // where the text goes shows up there. The non-ASCII case has more bytes than characters, so a
    // length counted in characters would cut it short.
    return {{"empty", ""},
            {"one byte", "x"},
            {"as long as fits inside", Letters(StorageValue::InlineTextCapacity)},
            {"one byte too long to fit inside", Letters(StorageValue::InlineTextCapacity + 1)},
            {"long", Letters(600)},
            {"non-ASCII", "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8F\x9D caf\xC3\xA9 au lait"}};
}

// The ways a string value comes into being: from code (three constructors) and from a save.
std::vector<std::pair<const char*, StorageValue>> Origins(const std::string& text) {
    std::vector<std::pair<const char*, StorageValue>> origins;
    origins.emplace_back("std::string", StorageValue(text));
    origins.emplace_back("string_view", StorageValue(std::string_view(text)));
    // This constructor gets no length and has to find the end by the null byte. That works for
    // these cases because none has a null byte inside its text.
    origins.emplace_back("const char*", StorageValue(text.c_str()));
    auto list = std::make_shared<StorageList>();
    list->push_back(StorageValue(text));
    list->push_back(StorageValue(text));  // written as a back-reference
    StorageValue decoded = StorageReader::Decode(StorageWriter::Encode(StorageValue(list)));
    // The element is copied into the result while the decoded list dies at the return, so the text
    // must stay readable after the list it was decoded into is gone.
    origins.emplace_back("decoded", (*decoded.AsList())[0]);
    origins.emplace_back("decoded back-reference", (*decoded.AsList())[1]);
    return origins;
}

// Values of every other form, to be overwritten.
std::vector<StorageValue> Others() {
    // The list mixes plain numbers with containers and with a short and a long string, so an
    // assignment over them has to let go of different kinds of earlier content.
    return {StorageValue(), StorageValue(std::int32_t{7}), StorageValue(kor::Decimal::Parse("2.50")),
            StorageValue::NewDictionary(), StorageValue::NewList(), StorageValue("short"), StorageValue(Letters(300))};
}

void ExpectText(const StorageValue& value, const std::string& text, const std::string& where) {
    SCOPED_TRACE(where);
    // A failed ASSERT leaves only this helper. The calling test carries on with its next check,
    // and the trace text tells which case failed.
    ASSERT_EQ(value.Kind(), StorageKind::String);
    EXPECT_TRUE(value.Is<std::string>());
    EXPECT_EQ(value.Text(), std::optional<std::string_view>(text));
    EXPECT_EQ(value.TryCopy<std::string>(), text);
    EXPECT_EQ(value.ToString(), text);
    // The right side is freshly built from std::string, so equality has to compare the text and
    // not the way each side stores it.
    EXPECT_EQ(value, StorageValue(text));
}

TEST(StorageValue, StringsBehaveAlikeWhereverTheirTextLives) {
    for (const TextCase& c : TextCases()) {
        for (auto& [origin, value] : Origins(c.text)) {
            std::string where = std::string(c.name) + " from " + origin;
            ExpectText(value, c.text, where);

            StorageValue copy(value);
            ExpectText(copy, c.text, where + ", copied");
            StorageValue moved(std::move(copy));
            ExpectText(moved, c.text, where + ", moved");

            // other is taken by value, so each round overwrites a fresh value of another form and
            // not the result of the round before.
            for (StorageValue other : Others()) {
                other = value;
                ExpectText(other, c.text, where + ", copy-assigned over " + std::string(KindName(other.Kind())));
            }
            for (StorageValue other : Others()) {
                // The move may empty its source, so it works on a copy; value itself is still
                // needed for the checks further down.
                StorageValue source(value);
                other = std::move(source);
                ExpectText(other, c.text, where + ", move-assigned");
            }
            StorageValue overwritten(value);
            overwritten = StorageValue(std::int16_t{3});
            EXPECT_EQ(overwritten.TryCopy<std::int16_t>(), std::int16_t{3}) << where;

            // The std::string interface: made once, then changed in place without touching copies.
            StorageValue changed(value);
            // The copy is taken before the edit. If the two shared an editable string, the
            // appended "!" would show up here too.
            StorageValue keep(value);
            ASSERT_NE(changed.TryGet<std::string>(), nullptr) << where;
            EXPECT_EQ(*changed.AsString(), c.text) << where;
            // For the case that just fits inside the value, the extra byte makes the text
            // InlineTextCapacity + 1 long, so the edit also crosses that limit.
            changed.TryGet<std::string>()->append("!");
            ExpectText(changed, c.text + "!", where + ", changed");
            ExpectText(keep, c.text, where + ", the copy of the changed one");
            ExpectText(value, c.text, where + ", the changed one's source");
            // Copying after the edit must pick up the edited string and not the text the value was
            // first built from.
            StorageValue copyOfChanged(changed);
            ExpectText(copyOfChanged, c.text + "!", where + ", copy of the changed one");
        }
    }
}

TEST(StorageValue, OtherKindsHaveNoText) {
    for (const StorageValue& value : Others()) {
        // Others also holds two strings for the overwrite tests, and those do have text.
        if (value.Kind() == StorageKind::String) continue;
        EXPECT_FALSE(value.Text().has_value()) << KindName(value.Kind());
        EXPECT_EQ(value.AsString(), nullptr) << KindName(value.Kind());
        EXPECT_FALSE(value.TryCopy<std::string>().has_value()) << KindName(value.Kind());
    }
    EXPECT_EQ(StorageValue(std::int32_t{5}).TryCopy<std::int64_t>(), std::nullopt) << "no widening";
    EXPECT_EQ(StorageValue(std::int32_t{5}).TryCopy<std::int32_t>(), 5);
}

// Assigning a value that lives inside the node being replaced: the node may die with the
// assignment, so the value must be taken first (the sanitizer build catches a late read).
TEST(StorageValue, AssigningAPartOfItselfKeepsThePart) {
    std::string text = Letters(100);
    // Builds a map whose "inner" entry is a list holding the text. The local shared pointers are
    // gone once the lambda returns, so only the returned value keeps the nodes alive.
    auto makeNested = [&] {
        auto inner = std::make_shared<StorageList>();
        inner->push_back(StorageValue(text));
        auto map = std::make_shared<StorageMap>();
        map->Set("inner", StorageValue(inner));
        return StorageValue(map);
    };

    StorageValue value = makeNested();
    value = *value.AsDictionary()->Find("inner");
    // The next line dereferences the list, so the test must stop here if the first assignment lost
    // it.
    ASSERT_NE(value.AsList(), nullptr);
    value = (*value.AsList())[0];
    ExpectText(value, text, "copy-assigned from inside");

    StorageValue moved = makeNested();
    moved = std::move(*moved.AsDictionary()->Find("inner"));
    ASSERT_NE(moved.AsList(), nullptr);
    moved = std::move((*moved.AsList())[0]);
    ExpectText(moved, text, "move-assigned from inside");

    StorageValue self(text);
    // The reference gives a real self-assignment without the compiler warning that writing self =
    // self directly can raise.
    const StorageValue& alias = self;
    self = alias;
    ExpectText(self, text, "assigned to itself");
}

// Keys of up to 15 bytes live in their entry, longer ones on the heap; both must survive the
// entry array growing, removals that shift entries, copies, moves and a save and load.
TEST(StorageValue, DictionaryKeysOfEveryLengthSurviveEveryChange) {
    std::vector<std::string> keys;
    for (std::size_t length : {0, 1, 14, 15, 16, 17, 100}) {
        // Keys of one length differ only in their first byte, so a comparison by length alone
        // would mix them up. The empty key has no first byte and is added once, which gives 1 + 6
        // * 6 = 37 keys.
        for (char first : {'a', 'b', 'c', 'd', 'e', 'f'}) {
            std::string key = Letters(length);
            if (!key.empty()) key[0] = first;
            if (length == 0 && first != 'a') continue;
            keys.push_back(key);
        }
    }
    StorageMap map;
    // Each value is the index of its key, so a lookup that lands on the wrong entry shows a wrong
    // number.
    for (std::size_t i = 0; i < keys.size(); ++i) map.Set(keys[i], StorageValue(static_cast<std::int32_t>(i)));
    ASSERT_EQ(map.Size(), keys.size());
    // Removes indices 0, 3, 6 up to 36, which is 13 of the 37 keys, and leaves 24. Index 0 is the
    // empty key, so its removal is covered as well.
    for (std::size_t i = 0; i < keys.size(); i += 3) ASSERT_TRUE(map.Remove(keys[i]));
    // Index 1 survived the removals, so Add must refuse it. The lookups in expectKeys then show
    // that its value is still 1 and not -1.
    EXPECT_FALSE(map.Add(keys[1], StorageValue(std::int32_t{-1}))) << "an existing key is not added again";

    auto expectKeys = [&](const StorageMap& m, const std::string& where) {
        SCOPED_TRACE(where);
        std::vector<std::string> seen;
        for (const StorageMap::Entry& entry : m) seen.emplace_back(entry.Key());
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (i % 3 != 0) expected.push_back(keys[i]);
        EXPECT_EQ(seen, expected) << "the order of addition, less the removed ones";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const StorageValue* value = m.Find(keys[i]);
            if (i % 3 == 0) {
                EXPECT_EQ(value, nullptr) << keys[i];
            } else {
                ASSERT_NE(value, nullptr) << keys[i];
                EXPECT_EQ(value->TryCopy<std::int32_t>(), static_cast<std::int32_t>(i)) << keys[i];
            }
        }
    };
    expectKeys(map, "built");
    StorageMap copy(map);
    expectKeys(copy, "copied");
    StorageMap moved(std::move(copy));
    expectKeys(moved, "moved");
    StorageMap assigned;
    // The target starts with an entry of its own, which must vanish; if it stayed, the key order
    // compared in expectKeys would no longer match.
    assigned.Set("old", StorageValue(true));
    assigned = moved;
    expectKeys(assigned, "copy-assigned");
    EXPECT_EQ(assigned, map);

    auto root = std::make_shared<StorageMap>(map);
    StorageValue decoded = StorageReader::Decode(StorageWriter::Encode(StorageValue(root)));
    ASSERT_NE(decoded.AsDictionary(), nullptr);
    expectKeys(*decoded.AsDictionary(), "saved and loaded");
}

}  // namespace
