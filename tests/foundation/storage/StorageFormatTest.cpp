#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "StorageTestSupport.h"
#include "foundation/values/Base64.h"
#include "foundation/storage/CaughtException.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageFormatException.h"
#include "foundation/storage/StorageHash.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/storage/StorageReader.h"
#include "foundation/storage/StorageWriter.h"
#include "foundation/values/Utf8.h"

namespace {

using kor::Decimal;
using kor::StorageArray;
using kor::StorageKind;
using kor::StorageList;
using kor::StorageMap;
using kor::StorageMapPtr;
using kor::StorageReader;
using kor::StorageValue;
using kor::StorageWriter;
using kor::testing::Hex;
using kor::testing::ToHex;

StorageValue Map(std::initializer_list<std::pair<std::string_view, StorageValue>> entries) {
    return StorageValue(std::make_shared<StorageMap>(entries));
}

StorageValue List(std::initializer_list<StorageValue> items) { return StorageValue(std::make_shared<StorageList>(items)); }

std::string Encoded(const StorageValue& value) { return ToHex(StorageWriter::Encode(value)); }

std::string ReadError(const std::vector<std::uint8_t>& bytes) {
    try {
        StorageReader::Decode(bytes);
    } catch (const kor::StorageFormatException& error) {
        return error.what();
    }
    return "(no error)";
}

// ---- Worked examples of the byte layout.

TEST(StorageFormat, WorkedExampleDictionaryWithRepeatedString) {
    StorageValue tree = Map({{"a", std::int32_t{1}}, {"b", List({"a", 2.5})}});
    EXPECT_EQ(Encoded(tree), "7B 02 24 01 61 69 00 00 00 01 24 01 62 5B 02 23 00 64 40 04 00 00 00 00 00 00");
    EXPECT_EQ(StorageWriter::Encode(tree).size(), 26u);
    EXPECT_EQ(StorageReader::Decode(Hex("7B 02 24 01 61 69 00 00 00 01 24 01 62 5B 02 23 00 64 40 04 00 00 00 00 00 00")),
              tree);
}

TEST(StorageFormat, WorkedExamplesOfSingleValues) {
    struct Row {
        const char* what;
        StorageValue value;
        const char* bytes;
    };
    std::string text200(200, 'x');
    const Row rows[] = {
        {"empty dictionary", StorageValue::NewDictionary(), "7B 00"},
        {"null", StorageValue(), "6E"},
        {"int -1", std::int32_t{-1}, "69 FF FF FF FF"},
        {"decimal 1.5", Decimal::FromBits(15, 0, 0, false, 1), "61 00 00 00 0F 00 00 00 00 00 00 00 00 00 01 00 00"},
        {"decimal -0.10", Decimal::FromBits(10, 0, 0, true, 2), "61 00 00 00 0A 00 00 00 00 00 00 00 00 80 02 00 00"},
        {"true", true, "31"},
        {"false", false, "30"},
        {"char", char16_t{0x20AC}, "63 20 AC"},
        {"float 1", 1.0f, "66 3F 80 00 00"},
        {"double -2", -2.0, "64 C0 00 00 00 00 00 00 00"},
        {"sbyte -2", std::int8_t{-2}, "62 FE"},
        {"byte 200", std::uint8_t{200}, "42 C8"},
        {"short -2", std::int16_t{-2}, "73 FF FE"},
        {"ushort 65535", std::uint16_t{65535}, "53 FF FF"},
        {"uint", std::uint32_t{0x01020304}, "49 01 02 03 04"},
        {"long -2", std::int64_t{-2}, "6C FF FF FF FF FF FF FF FE"},
        {"ulong", std::uint64_t{0x0102030405060708}, "4C 01 02 03 04 05 06 07 08"},
        {"empty string", "", "24 00"},
        {"two-byte UTF-8", "\xC3\xA9", "24 02 C3 A9"},
        {"array", StorageValue(std::make_shared<StorageArray>(StorageArray{std::int8_t{1}})), "5D 01 62 01"},
        {"empty list", StorageValue::NewList(), "5B 00"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Encoded(row.value), row.bytes) << row.what;
        StorageValue back = StorageReader::Decode(Hex(row.bytes));
        EXPECT_EQ(back.Kind(), row.value.Kind()) << row.what;
        EXPECT_EQ(back, row.value) << row.what;
    }
    std::vector<std::uint8_t> long200 = StorageWriter::Encode(StorageValue(text200));
    ASSERT_EQ(long200.size(), 203u);
    EXPECT_EQ(long200[1], 0xC8);
    EXPECT_EQ(long200[2], 0x01);
}

TEST(StorageFormat, LengthsUseShortestSevenBitGroups) {
    struct Row {
        std::uint32_t value;
        const char* bytes;
    };
    const Row rows[] = {{0, "00"},          {127, "7F"},          {128, "80 01"},
                        {300, "AC 02"},     {16383, "FF 7F"},     {16384, "80 80 01"},
                        {4294967295u, "FF FF FF FF 0F"}};
    for (const Row& row : rows) {
        std::vector<std::uint8_t> out;
        StorageWriter::WriteLength(out, row.value);
        EXPECT_EQ(ToHex(out), row.bytes) << row.value;
        StorageReader reader(Hex(row.bytes));
        std::vector<std::uint8_t> bytes = Hex(row.bytes);
        StorageReader again(bytes);
        EXPECT_EQ(again.ReadLength(), row.value);
        EXPECT_EQ(again.Remaining(), 0u);
    }
    std::vector<std::uint8_t> out;
    StorageWriter::WriteInt(out, 0x01020304);
    EXPECT_EQ(ToHex(out), "01 02 03 04");
    StorageReader reader(out);
    EXPECT_EQ(reader.ReadInt(), 0x01020304u);
    // A fifth byte contributes bits from 28 upward; bits beyond the 32nd are dropped.
    std::vector<std::uint8_t> wide = Hex("80 80 80 80 7F");
    StorageReader wideReader(wide);
    EXPECT_EQ(wideReader.ReadLength(), 0xF0000000u);
}

TEST(StorageFormat, RepeatedKeysAreWrittenOnceThroughTheStringTable) {
    auto root = std::make_shared<StorageMap>();
    for (int i = 0; i < 50; ++i) {
        auto child = std::make_shared<StorageMap>();
        child->Set("Level", StorageValue(std::int32_t{i}));
        root->Set("Building" + std::to_string(i), StorageValue(child));
    }
    std::vector<std::uint8_t> bytes = StorageWriter::Encode(StorageValue(root));
    std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("Level"), text.rfind("Level")) << "the key's text appears once";
    // "Level" is the second distinct string (index 1): every later use is 23 01.
    std::size_t references = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0x23 && bytes[i + 1] == 0x01) ++references;
    EXPECT_EQ(references, 49u);
    EXPECT_EQ(StorageReader::Decode(bytes), StorageValue(root));
}

TEST(StorageFormat, KindsStayExactAndTrailingBytesAreIgnored) {
    StorageValue tree = Map({{"u", std::uint16_t{7}}, {"i", std::int32_t{7}}, {"l", std::int64_t{7}}});
    std::vector<std::uint8_t> bytes = StorageWriter::Encode(tree);
    bytes.push_back(0xFF);
    bytes.push_back(0x00);
    StorageValue back = StorageReader::Decode(bytes);
    const StorageMap& map = *back.AsDictionary();
    EXPECT_EQ(map.Find("u")->Kind(), StorageKind::UShort);
    EXPECT_EQ(map.Find("i")->Kind(), StorageKind::Int);
    EXPECT_EQ(map.Find("l")->Kind(), StorageKind::Long);
    EXPECT_NE(*map.Find("i"), *map.Find("l")) << "an int 7 is not a long 7";

    StorageReader reader(bytes);
    reader.DeserializeObject();
    EXPECT_EQ(reader.Remaining(), 2u) << "the reader stops after the root";
}

// ---- The reader's errors, one row per message.

// A dictionary of 20 entries "k0" to "k19" (null values) and then one more entry under `key`.
std::vector<std::uint8_t> LargeDictionaryRepeating(const std::string& key) {
    std::vector<std::uint8_t> bytes = {0x7B, 21};
    auto put = [&](const std::string& text) {
        bytes.push_back(0x24);
        bytes.push_back(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0x6E);
    };
    for (int i = 0; i < 20; ++i) put("k" + std::to_string(i));
    put(key);
    return bytes;
}

TEST(StorageFormat, ReaderErrors) {
    std::vector<std::uint8_t> deep;
    for (int i = 0; i < 257; ++i) deep.insert(deep.end(), {0x5B, 0x01});
    deep.push_back(0x6E);
    std::vector<std::uint8_t> deepestAllowed(deep.begin() + 2, deep.end());
    // The same depth in dictionaries ({"a": {"a": ... null}}, the key written once and then referred
    // back to), and in dictionaries and lists by turns: every container counts as a level.
    auto nestedDictionaries = [](int levels, bool withLists) {
        std::vector<std::uint8_t> bytes = {0x7B, 0x01, 0x24, 0x01, 0x61};
        for (int i = 1; i < levels; ++i) {
            if (withLists && i % 2 == 1)
                bytes.insert(bytes.end(), {0x5B, 0x01});
            else
                bytes.insert(bytes.end(), {0x7B, 0x01, 0x23, 0x00});
        }
        bytes.push_back(0x6E);
        return bytes;
    };

    struct Row {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"nothing at all", {}, "Unexpected end of stream."},
        {"end inside an int", Hex("69 00 00"), "Unexpected end of stream."},
        {"end inside a decimal", Hex("61 00 00 00 0F 00 00"), "Unexpected end of stream."},
        {"string longer than the rest", Hex("24 05 61 62"), "Unexpected end of stream."},
        {"end inside a length", Hex("5B 80"), "Unexpected end of stream."},
        {"end before a dictionary entry's value", Hex("7B 01 24 01 61"), "Unexpected end of stream."},
        {"length of six bytes", Hex("5B FF FF FF FF 80 00"), "Invalid length."},
        {"back-reference without strings", Hex("23 00"), "String table index out of bounds."},
        {"back-reference past the table", Hex("5B 02 24 01 61 23 01"), "String table index out of bounds."},
        {"index of 2^31", Hex("23 80 80 80 80 08"), "String table index out of bounds."},
        {"unknown printable tag", Hex("58"), "Unknown type (X) encountered."},
        {"unknown control tag", Hex("00"), "Unknown type (0x00) encountered."},
        {"257 nested lists", deep, "Nesting deeper than 256 levels."},
        {"257 nested dictionaries", nestedDictionaries(257, false), "Nesting deeper than 256 levels."},
        {"257 levels of dictionaries and lists", nestedDictionaries(257, true), "Nesting deeper than 256 levels."},
        {"list count beyond the data", Hex("5B FF FF FF FF 0F 6E"), "Count 4294967295 exceeds the 1 bytes that remain."},
        {"dictionary count beyond the data", Hex("7B 05 24 01 61 6E"), "Count 5 exceeds the 4 bytes that remain."},
        {"broken UTF-8", Hex("24 02 C3 28"), "Invalid UTF-8 in string."},
        {"surrogate in UTF-8", Hex("24 03 ED A0 80"), "Invalid UTF-8 in string."},
        {"overlong UTF-8 key", Hex("7B 01 24 02 C0 AF 6E"), "Invalid UTF-8 in string."},
        {"decimal scale 29", Hex("61 00 00 00 01 00 00 00 00 00 00 00 00 00 1D 00 00"),
         "Invalid decimal flags 0x001D0000."},
        {"decimal flags with stray bits", Hex("61 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 01"),
         "Invalid decimal flags 0x00000001."},
        {"key that is an int", Hex("7B 01 69 00 00 00 01 6E"), "Dictionary key must be a string, found int."},
        {"key that is null", Hex("7B 01 6E 6E 00"), "Dictionary key must be a string, found null."},
        {"key that is a dictionary", Hex("7B 01 7B 00 6E"), "Dictionary key must be a string, found dictionary."},
        {"key with an unknown tag", Hex("7B 01 58 6E 6E"), "Unknown type (X) encountered."},
        {"repeated key", Hex("7B 02 24 01 61 6E 23 00 6E"), "Duplicate dictionary key 'a'."},
        {"repeated key written out twice", Hex("7B 02 24 01 61 6E 24 01 61 6E"), "Duplicate dictionary key 'a'."},
        {"repeated key with a broken value", Hex("7B 02 24 01 61 6E 23 00 58"), "Unknown type (X) encountered."},
        {"repeated key in a large dictionary", LargeDictionaryRepeating("k3"), "Duplicate dictionary key 'k3'."},
    };
    for (const Row& row : rows) EXPECT_EQ(ReadError(row.bytes), row.message) << row.what;

    EXPECT_NO_THROW(StorageReader::Decode(deepestAllowed)) << "256 levels are fine";
    EXPECT_NO_THROW(StorageReader::Decode(nestedDictionaries(256, false))) << "256 dictionaries are fine";
    EXPECT_NO_THROW(StorageReader::Decode(nestedDictionaries(256, true))) << "256 mixed levels are fine";

    // A string copied again and again by back-references is refused once the copies pass the limit.
    std::vector<std::uint8_t> amplified = Hex("5B 0B 24 0A 30 31 32 33 34 35 36 37 38 39");
    for (int i = 0; i < 10; ++i) amplified.insert(amplified.end(), {0x23, 0x00});
    StorageReader limited(amplified, 95);
    try {
        limited.DeserializeObject();
        ADD_FAILURE() << "no error";
    } catch (const kor::StorageFormatException& error) {
        EXPECT_STREQ(error.what(), "Repeated strings expand beyond the size limit.");
    }
    StorageReader enough(amplified, 100);
    EXPECT_EQ(enough.DeserializeObject().AsList()->size(), 11u);
}

// Strings are checked in different ways by length (inline ones, ids and tags copied into the
// run's block, long texts in wide steps): a bad sequence is refused, and a valid letter kept,
// wherever it sits in a string of any of those lengths.
TEST(StorageFormat, ReaderChecksUtf8AtEveryLengthAndPlace) {
    const std::string letter = "\xC3\xA9";
    for (std::size_t length : {3u, 8u, 16u, 17u, 24u, 31u, 32u, 33u, 48u, 63u, 64u, 65u, 96u, 127u, 128u, 129u, 600u}) {
        std::vector<std::size_t> places = {0, length / 2, length - 2};
        for (std::size_t at = 0; at + 2 <= length; at += 13) places.push_back(at);
        for (std::size_t at : places) {
            std::string text(length, 'a');
            for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
            std::string valid = text;
            valid.replace(at, 2, letter);
            std::string broken = text;
            broken.replace(at, 2, "\xC3\x28");
            auto encoded = [](const std::string& string) {
                // A list of the string and a repeat of it, so that the repeat reads the copy.
                std::vector<std::uint8_t> bytes = {0x5B, 0x02, 0x24};
                StorageWriter::WriteLength(bytes, static_cast<std::uint32_t>(string.size()));
                bytes.insert(bytes.end(), string.begin(), string.end());
                bytes.insert(bytes.end(), {0x23, 0x00});
                return bytes;
            };
            StorageValue back = StorageReader::Decode(encoded(valid));
            EXPECT_EQ(back, List({valid, valid})) << length << " bytes, letter at " << at;
            EXPECT_EQ(ReadError(encoded(broken)), "Invalid UTF-8 in string.") << length << " bytes, bad at " << at;
        }
    }
}

TEST(StorageFormat, TextFormIsBase64OfTheEncoding) {
    StorageValue tree = Map({{"a", std::int32_t{1}}, {"b", List({"a", 2.5})}});
    std::string text = kor::Storage::DictToString(*tree.TryGet<StorageMapPtr>());
    EXPECT_EQ(text, kor::Base64::Encode(StorageWriter::Encode(tree)));
    EXPECT_EQ(text, "ewIkAWFpAAAAASQBYlsCIwBkQAQAAAAAAAA=");
    EXPECT_EQ(StorageValue(kor::Storage::StringToDict(text)), tree);
    EXPECT_EQ(kor::Storage::DictToString(std::make_shared<StorageMap>()), "ewA=");

    EXPECT_EQ(kor::Storage::StringToDict("bg=="), nullptr) << "a null root gives no dictionary";
    struct Row {
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {"not base64!", "The save text is not valid Base64."},
        {"ewA", "The save text is not valid Base64."},
        {"WwA=", "The root is a list, not a dictionary."},
        {"aQ==", "Unexpected end of stream."},
    };
    for (const Row& row : rows) {
        try {
            kor::Storage::StringToDict(row.text);
            ADD_FAILURE() << row.text << ": no error";
        } catch (const kor::StorageFormatException& error) {
            EXPECT_STREQ(error.what(), row.message) << row.text;
        }
    }
}

// ---- The writer's refusals.

TEST(StorageFormat, WriterRefusesTreesItCouldNotReadBack) {
    StorageValue deepest = StorageValue();
    for (int i = 0; i < 256; ++i) deepest = List({deepest});
    EXPECT_NO_THROW(StorageWriter::Encode(deepest));
    StorageValue tooDeep = List({deepest});
    try {
        StorageWriter::Encode(tooDeep);
        ADD_FAILURE() << "no error";
    } catch (const kor::CaughtException& error) {
        EXPECT_STREQ(error.what(), "SerializeObject exception of object of type list");
        EXPECT_EQ(error.CauseMessage(), "Nesting deeper than 256 levels.");
        bool causeIsFormatError = false;
        try {
            std::rethrow_exception(error.Cause());
        } catch (const kor::StorageFormatException&) {
            causeIsFormatError = true;
        } catch (...) {
        }
        EXPECT_TRUE(causeIsFormatError);
    }

    // A dictionary that contains itself: an error, not a crash.
    auto loop = std::make_shared<StorageMap>();
    loop->Set("self", StorageValue(loop));
    try {
        StorageWriter::Encode(StorageValue(loop));
        ADD_FAILURE() << "no error";
    } catch (const kor::CaughtException& error) {
        EXPECT_STREQ(error.what(), "SerializeObject exception of object of type dictionary");
        EXPECT_EQ(error.CauseMessage(), "Nesting deeper than 256 levels.");
    }
    loop->Clear();  // break the cycle
}

TEST(StorageFormat, WriterRepairsBrokenUtf8SoTheSaveStaysReadable) {
    StorageValue tree = Map({{"name", "a\xFF" "b"}, {"a\xC3", std::int32_t{1}}});
    StorageValue back = StorageReader::Decode(StorageWriter::Encode(tree));
    EXPECT_EQ(*back.AsDictionary()->Find("name"), StorageValue("a\xEF\xBF\xBD" "b"));
    EXPECT_TRUE(back.AsDictionary()->Contains("a\xEF\xBF\xBD"));
}

// ---- Long strings of a decoded tree share the bytes of their run and still act as strings.

TEST(StorageFormat, DecodedLongStringsBehaveAsOwnStrings) {
    const std::string longText = "a string well past the inline length: " + std::string(40, 'x');
    StorageValue tree = Map({{"first", longText}, {"again", List({longText, "short"})}, {"other", longText + "!"}});
    std::vector<std::uint8_t> bytes = StorageWriter::Encode(tree);

    StorageValue decoded = StorageReader::Decode(bytes);
    bytes.assign(bytes.size(), 0);  // the decoded tree must not refer to its input
    const StorageMap& map = *decoded.AsDictionary();
    const StorageValue& again = (*map.Find("again")->AsList())[0];
    StorageValue copy = *map.Find("first");
    EXPECT_EQ(copy.Kind(), StorageKind::String);
    EXPECT_STREQ(copy.KindName(), "string");
    EXPECT_TRUE(copy.Is<std::string>());
    EXPECT_EQ(copy, StorageValue(longText)) << "equal to an own string of the same text";
    EXPECT_EQ(again, copy) << "a back-reference is the same text";
    EXPECT_NE(*map.Find("other"), copy);
    EXPECT_EQ(again.ToString(), longText);
    EXPECT_EQ(StorageWriter::Encode(decoded), StorageWriter::Encode(tree)) << "written again from the shared bytes";

    // Changing one string through the std::string interface leaves the others that shared its bytes.
    StorageValue changed = *map.Find("first");
    ASSERT_NE(changed.TryGet<std::string>(), nullptr);
    changed.TryGet<std::string>()->append(" and more");
    EXPECT_EQ(*changed.AsString(), longText + " and more");
    EXPECT_EQ(*map.Find("first")->AsString(), longText);
    EXPECT_EQ(*again.AsString(), longText);
    EXPECT_EQ(again.TryCopy<std::string>(), longText);
    EXPECT_EQ(map.Find("first")->Text(), std::optional<std::string_view>(longText));

    // A string outlives the tree and the reader it came from.
    decoded = StorageValue();
    EXPECT_EQ(copy.ToString(), longText);
    EXPECT_EQ(*copy.AsString(), longText);
}

// A dictionary the reader built keeps its entries in the memory of its decoding run until it
// outgrows it; it must behave exactly like one built entry by entry. Both follow a plain model
// (entries in insertion order, a removal keeps the order of the rest) through random changes.
TEST(StorageFormat, DecodedDictionariesBehaveLikeBuiltOnes) {
    using Model = std::vector<std::pair<std::string, std::int32_t>>;
    auto keysOf = [](const StorageMap& map) {
        Model entries;
        for (const StorageMap::Entry& entry : map) entries.emplace_back(entry.Key(), *entry.Value.TryGet<std::int32_t>());
        return entries;
    };
    std::mt19937 random(11);
    for (int size : {0, 3, 16, 17, 40}) {
        Model model;
        auto built = std::make_shared<StorageMap>();
        for (int i = 0; i < size; ++i) {
            std::string key = "key" + std::to_string(i) + std::string(i % 3 == 0 ? 20 : 0, 'k');
            model.emplace_back(key, i);
            built->Set(key, StorageValue(std::int32_t{i}));
        }
        StorageValue decodedRoot = StorageReader::Decode(StorageWriter::Encode(StorageValue(built)));
        StorageMapPtr decoded = *decodedRoot.TryGet<StorageMapPtr>();
        decodedRoot = StorageValue();  // the dictionary outlives the tree value and the reader
        ASSERT_EQ(keysOf(*decoded), model) << size;

        for (int step = 0; step < 200; ++step) {
            std::string key = "key" + std::to_string(random() % 60) + std::string(random() % 2 == 0 ? 20 : 0, 'k');
            auto at = std::find_if(model.begin(), model.end(), [&](const auto& entry) { return entry.first == key; });
            auto value = static_cast<std::int32_t>(random() % 1000);
            switch (random() % 4) {
                case 0:
                case 1:
                    if (at != model.end())
                        at->second = value;
                    else
                        model.emplace_back(key, value);
                    for (StorageMap* map : {built.get(), decoded.get()}) map->Set(key, StorageValue(value));
                    break;
                case 2:
                    if (at != model.end()) model.erase(at);
                    for (StorageMap* map : {built.get(), decoded.get()}) map->Remove(key);
                    break;
                default:
                    for (StorageMap* map : {built.get(), decoded.get()})
                        ASSERT_EQ(map->Add(key, StorageValue(value)), at == model.end()) << size << " step " << step;
                    if (at == model.end()) model.emplace_back(key, value);
                    break;
            }
            ASSERT_EQ(keysOf(*built), model) << size << " step " << step;
            ASSERT_EQ(keysOf(*decoded), model) << size << " step " << step;
            for (const auto& [modelKey, modelValue] : model)
                ASSERT_EQ(*decoded->Find(modelKey)->TryGet<std::int32_t>(), modelValue) << size << " step " << step;
            ASSERT_EQ(decoded->Find("absent"), nullptr);
        }

        StorageMap copy(*decoded);
        StorageMap assigned;
        assigned = *decoded;
        StorageMap moved(std::move(assigned));
        decoded->Clear();
        EXPECT_TRUE(decoded->Empty());
        EXPECT_EQ(keysOf(copy), model) << size;
        EXPECT_EQ(keysOf(moved), model) << size;
        EXPECT_EQ(copy, *built) << size;
        decoded->Set("again", StorageValue(std::int32_t{1}));
        EXPECT_EQ(keysOf(*decoded), (Model{{"again", 1}})) << size;
    }
}

// A plain encoder, as the format describes it: the writer's bytes must be exactly these.
class ReferenceEncoder {
public:
    std::vector<std::uint8_t> Encode(const StorageValue& value) {
        Write(value);
        return std::move(_out);
    }

private:
    void Length(std::uint32_t value) { StorageWriter::WriteLength(_out, value); }
    void Text(const std::string& text) {
        auto found = _table.find(text);
        if (found != _table.end()) {
            _out.push_back('#');
            Length(found->second);
            return;
        }
        _table.emplace(text, static_cast<std::uint32_t>(_table.size()));
        _out.push_back('$');
        Length(static_cast<std::uint32_t>(text.size()));
        _out.insert(_out.end(), text.begin(), text.end());
    }
    void Write(const StorageValue& value) {
        if (const StorageMap* map = value.AsDictionary()) {
            _out.push_back('{');
            Length(static_cast<std::uint32_t>(map->Size()));
            for (const StorageMap::Entry& entry : *map) {
                Text(std::string(entry.Key()));
                Write(entry.Value);
            }
        } else if (const StorageList* list = value.AsList()) {
            _out.push_back('[');
            Length(static_cast<std::uint32_t>(list->size()));
            for (const StorageValue& item : *list) Write(item);
        } else if (const std::string* text = value.AsString()) {
            Text(*text);
        } else {
            // Scalars have a single form: take the writer's.
            std::vector<std::uint8_t> scalar = StorageWriter::Encode(value);
            _out.insert(_out.end(), scalar.begin(), scalar.end());
        }
    }

    std::vector<std::uint8_t> _out;
    std::unordered_map<std::string, std::uint32_t> _table;
};

TEST(StorageFormat, StringTableMatchesAPlainEncodingOfBigTrees) {
    // Records of one shape with their keys in changing orders (the writer guesses each key from the
    // one before), thousands of distinct strings (its table grows many times), strings used both as
    // keys and as values, and long texts.
    std::mt19937 random(7);
    const std::vector<std::string> keys = {"Type", "Id", "Name", "Level", "Tags", "A key longer than sixteen bytes", "U", "V"};
    for (int round = 0; round < 3; ++round) {
        auto root = std::make_shared<StorageMap>();
        auto records = std::make_shared<StorageList>();
        for (int r = 0; r < 3000; ++r) {
            std::vector<std::string> order = keys;
            if (round == 1 || (round == 2 && r % 7 == 0)) std::shuffle(order.begin(), order.end(), random);
            auto record = std::make_shared<StorageMap>();
            for (const std::string& key : order) {
                switch (random() % 5) {
                    case 0: record->Set(key, StorageValue("unique " + std::to_string(r) + " " + key)); break;
                    case 1: record->Set(key, StorageValue(keys[random() % keys.size()])); break;
                    case 2: record->Set(key, StorageValue(std::string(20 + random() % 300, static_cast<char>('a' + random() % 26)))); break;
                    case 3: record->Set(key, StorageValue(static_cast<std::int32_t>(random()))); break;
                    default: record->Set(key, StorageValue(List({"tag" + std::to_string(random() % 50), "x"}))); break;
                }
            }
            records->push_back(StorageValue(record));
        }
        root->Set("Records", StorageValue(records));
        std::vector<std::uint8_t> bytes = StorageWriter::Encode(StorageValue(root));
        ASSERT_EQ(ToHex(bytes), ToHex(ReferenceEncoder().Encode(StorageValue(root)))) << "round " << round;
        ASSERT_EQ(StorageReader::Decode(bytes), StorageValue(root)) << "round " << round;
    }
}

TEST(StorageFormat, NearlyEqualStringsAreNeverTakenForEachOther) {
    // Strings that differ in one byte only, of the lengths where the writer changes how it finds a
    // string met before (short ones by their bytes, longer ones by hashes of several widths), each
    // followed by its twin again: only the exact twins may become back-references.
    for (std::size_t length :
         {0u, 1u, 2u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 47u, 48u, 49u, 50u, 63u, 64u, 65u, 127u, 128u, 129u, 600u}) {
        std::string base(length, 'q');
        for (std::size_t i = 0; i < length; ++i) base[i] = static_cast<char>('a' + (i * 7) % 26);
        std::vector<std::size_t> positions;
        if (length <= 17) {
            for (std::size_t i = 0; i < length; ++i) positions.push_back(i);
        } else {
            positions = {0, 7, 8, length / 2, length - 9, length - 8, length - 1};
        }
        auto list = std::make_shared<StorageList>();
        auto record = std::make_shared<StorageMap>();
        list->push_back(StorageValue(base));
        for (std::size_t at : positions) {
            std::string twin = base;
            twin[at] = static_cast<char>(twin[at] ^ 0x01);
            list->push_back(StorageValue(twin));
            list->push_back(StorageValue(base));
            list->push_back(StorageValue(twin));
            record->Set(twin, StorageValue(std::int32_t{1}));  // and as keys
            record->Set(base, StorageValue(std::int32_t{2}));
        }
        list->push_back(StorageValue(record));
        StorageValue tree = Map({{"items", StorageValue(list)}, {"again", StorageValue(record)}});
        ASSERT_EQ(Encoded(tree), ToHex(ReferenceEncoder().Encode(tree))) << "length " << length;
        ASSERT_EQ(StorageReader::Decode(StorageWriter::Encode(tree)), tree) << "length " << length;
    }
}

// Long strings are looked up under a hash of a few of their words: strings of one length that
// differ only where that hash does not look are the hard case. The helpers find such twins
// through the hash itself, so the tests do not depend on which places it reads.
std::uint64_t Sample(const std::string& text) { return kor::storage_detail::HashTextSample(text); }

std::string TextOfLength(std::size_t length, std::uint32_t seed) {
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i) {
        seed = seed * 1664525u + 1013904223u;
        text[i] = static_cast<char>('a' + (seed >> 24) % 26);
    }
    return text;
}

// `base` with `bytes` written at the first place from which the sampled hash does not change,
// or the empty string when there is none.
std::string WithUnsampled(const std::string& base, std::string_view bytes, std::size_t from = 0) {
    for (std::size_t at = from; at + bytes.size() <= base.size(); ++at) {
        std::string twin = base;
        twin.replace(at, bytes.size(), bytes);
        if (twin != base && Sample(twin) == Sample(base)) return twin;
    }
    return {};
}

// `base` and then distinct strings that differ from it in `width` bytes at one place and share
// its sampled hash: `count` in all (fewer when the text has no room for more).
std::vector<std::string> SampleTwins(const std::string& base, std::size_t count, std::size_t width = 1) {
    std::vector<std::string> twins = {base};
    for (std::size_t at = 0; at + width <= base.size() && twins.size() < count; ++at) {
        for (char c = '0'; c <= '9' && twins.size() < count; ++c) {
            std::string twin = base;
            for (std::size_t i = 0; i < width; ++i) twin[at + i] = static_cast<char>(c + i % 3);
            if (Sample(twin) == Sample(base)) twins.push_back(twin);
        }
    }
    return twins;
}

// Writes the strings in order as the values of a list and as the keys of a dictionary, and
// checks the bytes against the plain encoder, the decoded tree against the built one, and the
// bytes of the decoded tree (whose long strings are the reader's shared texts) written again.
void ExpectPlainEncoding(const std::vector<std::string>& strings, const std::string& what) {
    auto list = std::make_shared<StorageList>();
    auto record = std::make_shared<StorageMap>();
    for (const std::string& text : strings) {
        list->push_back(StorageValue(text));
        record->Set(text, StorageValue(std::int32_t{1}));
    }
    StorageValue tree = Map({{"items", StorageValue(list)}, {"keys", StorageValue(record)}, {"again", StorageValue(list)}});
    std::vector<std::uint8_t> bytes = StorageWriter::Encode(tree);
    ASSERT_EQ(ToHex(bytes), ToHex(ReferenceEncoder().Encode(tree))) << what;
    StorageValue decoded = StorageReader::Decode(bytes);
    ASSERT_EQ(decoded, tree) << what;
    ASSERT_EQ(StorageWriter::Encode(decoded), bytes) << what << ", written again from the decoded tree";
}

TEST(StorageFormat, LongStringsThatShareTheirSampledHashAreNeverTakenForEachOther) {
    // Each row: distinct strings of one length under one sampled hash, each followed by a repeat
    // of an earlier one, then all of them again in reverse. (Shorter strings have no such twins:
    // they are hashed in full, or the sample reads all of their bytes; see the test above.)
    struct Row {
        const char* what;
        std::size_t length;
        std::size_t width;  // the bytes in which a twin differs from the first string
        std::size_t twins;
    };
    const Row rows[] = {
        {"one byte apart, just longer than the fully hashed strings", 50, 1, 6},
        {"one byte apart, 65 bytes", 65, 1, 6},
        {"one byte apart, 66 bytes", 66, 1, 3},
        {"a pair", 100, 1, 2},
        {"a number in the middle of a fixed-width text", 200, 4, 6},
        {"one byte apart in a description", 600, 1, 8},
    };
    for (const Row& row : rows) {
        std::vector<std::string> twins =
            SampleTwins(TextOfLength(row.length, static_cast<std::uint32_t>(row.length)), row.twins, row.width);
        ASSERT_EQ(twins.size(), row.twins) << row.what << ": too few places that the sampled hash skips";
        std::vector<std::string> strings;
        for (std::size_t i = 0; i < twins.size(); ++i) {
            strings.push_back(twins[i]);
            strings.push_back(twins[i / 2]);
        }
        strings.insert(strings.end(), twins.rbegin(), twins.rend());
        ExpectPlainEncoding(strings, row.what);
    }
}

TEST(StorageFormat, CrowdsOfLongStringsThatShareASampledHashFindEveryRepeat) {
    // Many distinct strings under one sampled hash: the writer must stop comparing each new one
    // with all the others, and still find every repeat, whether its first time came before the
    // crowd formed or after. Two crowds of one length at once, their members interleaved: the
    // first half, repeats of it in a shuffled order among the second half, then all shuffled.
    std::mt19937 random(11);
    for (std::size_t count : {2u, 3u, 4u, 5u, 6u, 9u, 17u, 100u}) {
        for (std::size_t length : {200u, 600u}) {
            std::vector<std::string> first = SampleTwins(TextOfLength(length, 1), count);
            std::vector<std::string> second = SampleTwins(TextOfLength(length, 2), count, 3);
            ASSERT_EQ(first.size(), count);
            ASSERT_EQ(second.size(), count);
            std::vector<std::string> members;
            for (std::size_t i = 0; i < count; ++i) {
                members.push_back(first[i]);
                members.push_back(second[i]);
            }
            std::size_t half = members.size() / 2;
            std::vector<std::string> strings(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(half));
            std::vector<std::string> repeats = strings;
            std::shuffle(repeats.begin(), repeats.end(), random);
            for (std::size_t i = half; i < members.size(); ++i) {
                strings.push_back(members[i]);
                strings.push_back(repeats[i - half]);
            }
            std::vector<std::string> again = members;
            std::shuffle(again.begin(), again.end(), random);
            strings.insert(strings.end(), again.begin(), again.end());
            ExpectPlainEncoding(strings, std::to_string(count) + " strings of " + std::to_string(length) + " bytes");
        }
    }
}

TEST(StorageFormat, LongStringsAreRepairedWhereTheSampledHashDoesNotLook) {
    // The sequence sits where the sampled hash reads nothing (the broken string hashes as its
    // valid twin does), after the valid twin, as a value, a repeat and a key.
    const std::string bad = "\xEF\xBF\xBD";
    struct Row {
        const char* what;
        std::string bytes;
        std::string written;
    };
    const Row rows[] = {
        {"a byte that never starts a sequence", "\xFF", bad},
        {"a stray continuation byte", "\x80", bad},
        {"a truncated sequence", "\xE2\x82", bad + bad},
        {"an overlong form", "\xC0\xAF", bad + bad},
        {"a surrogate", "\xED\xA0\x80", bad + bad + bad},
        {"a valid two-byte letter stays", "\xC3\xA9", "\xC3\xA9"},
        {"a valid four-byte one stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    // Also around the length where the writer's copy changes from short to long steps: the sample
    // reads all or nearly all of such a text, so there the sequence goes anywhere.
    for (std::size_t length : {56u, 64u, 65u, 100u, 600u}) {
        const std::string base = TextOfLength(length, 5);
        for (const Row& row : rows) {
            std::string broken = length < 100 ? std::string(base).replace(length / 3, row.bytes.size(), row.bytes)
                                              : WithUnsampled(base, row.bytes, length / 3);
            ASSERT_FALSE(broken.empty()) << row.what;
            std::string repaired = broken;
            repaired.replace(repaired.find(row.bytes), row.bytes.size(), row.written);

            StorageValue tree = Map({{"texts", List({base, broken, StorageValue(broken), base})},
                                     {"keys", Map({{broken, std::int32_t{1}}})}});
            StorageValue back = StorageReader::Decode(StorageWriter::Encode(tree));
            EXPECT_EQ(*back.AsDictionary()->Find("texts"), List({base, repaired, repaired, base})) << row.what << ", " << length;
            EXPECT_TRUE(back.AsDictionary()->Find("keys")->AsDictionary()->Contains(repaired)) << row.what << ", " << length;
        }
    }
}

// A list the reader built keeps its elements in the memory of its decoding run until it grows;
// it, and the texts in it, must outlive the tree and behave like a list built element by element.
TEST(StorageFormat, DecodedListsBehaveLikeBuiltOnes) {
    const std::string longText = "a text long enough to be kept in the run's shared block";
    StorageValue tree = Map({{"list", List({longText, std::int32_t{1}, Map({{"inner", longText + "!"}}), "short"})},
                             {"array", StorageValue(std::make_shared<StorageArray>(StorageArray{longText, std::int8_t{2}}))},
                             {"empty", List({})}});
    StorageValue decoded = StorageReader::Decode(StorageWriter::Encode(tree));
    kor::StorageListPtr list = *decoded.AsDictionary()->Find("list")->TryGet<kor::StorageListPtr>();
    kor::StorageArrayPtr array = *decoded.AsDictionary()->Find("array")->TryGet<kor::StorageArrayPtr>();
    kor::StorageListPtr empty = *decoded.AsDictionary()->Find("empty")->TryGet<kor::StorageListPtr>();
    StorageValue taken = std::move((*list)[0]);  // moved out: the text's reference goes with it
    StorageValue copied = (*array)[0];
    decoded = StorageValue();  // the tree, the reader and its input are gone

    StorageList copy(*list);
    for (int i = 0; i < 40; ++i) list->push_back(StorageValue(longText + std::to_string(i)));  // outgrows the run
    for (int i = 0; i < 3; ++i) empty->push_back(StorageValue(std::int32_t{i}));
    array->erase(array->begin());
    list->erase(list->begin() + 1);

    EXPECT_EQ(*taken.AsString(), longText);
    EXPECT_EQ(*copied.AsString(), longText);
    ASSERT_EQ(list->size(), 43u);
    EXPECT_EQ(*(*list)[1].AsDictionary()->Find("inner")->AsString(), longText + "!");
    EXPECT_EQ(*(*list)[2].AsString(), "short");
    EXPECT_EQ(*(*list)[42].AsString(), longText + "39");
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(*copy[1].TryGet<std::int32_t>(), 1);
    EXPECT_EQ(*copy[2].AsDictionary()->Find("inner")->AsString(), longText + "!");
    ASSERT_EQ(array->size(), 1u);
    EXPECT_EQ(*(*array)[0].TryGet<std::int8_t>(), 2);
    EXPECT_EQ(*empty, (StorageList{std::int32_t{0}, std::int32_t{1}, std::int32_t{2}}));

    StorageList moved(std::move(*list));
    list.reset();
    EXPECT_EQ(moved.size(), 43u);
    EXPECT_EQ(*moved[1].AsDictionary()->Find("inner")->AsString(), longText + "!");
    array.reset();
    EXPECT_EQ(*copied.AsString(), longText) << "a copy keeps its text after its list is gone";
}

// ---- Random trees of every kind survive encode, decode and the text form.

class RandomTree {
public:
    explicit RandomTree(std::uint32_t seed) : _random(seed) {}

    StorageValue Value(int depth) {
        int kinds = depth >= 6 ? 15 : 18;
        switch (Pick(kinds)) {
            case 0: return StorageValue();
            case 1: return StorageValue(Text());
            case 2: return StorageValue(Pick(2) == 1);
            case 3: return StorageValue(static_cast<char16_t>(Bits32()));
            case 4: return StorageValue(std::bit_cast<float>(Bits32()));
            case 5: return StorageValue(std::bit_cast<double>(Bits64()));
            case 6: return StorageValue(static_cast<std::int8_t>(Bits32()));
            case 7: return StorageValue(static_cast<std::uint8_t>(Bits32()));
            case 8: return StorageValue(static_cast<std::int16_t>(Bits32()));
            case 9: return StorageValue(static_cast<std::uint16_t>(Bits32()));
            case 10: return StorageValue(static_cast<std::int32_t>(Bits32()));
            case 11: return StorageValue(Bits32());
            case 12: return StorageValue(static_cast<std::int64_t>(Bits64()));
            case 13: return StorageValue(Bits64());
            case 14:
                return StorageValue(Decimal::FromBits(Bits32(), Bits32(), Bits32(), Pick(2) == 1, Pick(29)));
            case 15: {
                auto map = std::make_shared<StorageMap>();
                int count = Pick(6);
                for (int i = 0; i < count; ++i) map->Set(Text(), Value(depth + 1));
                return StorageValue(map);
            }
            case 16: {
                auto list = std::make_shared<StorageList>();
                int count = Pick(6);
                for (int i = 0; i < count; ++i) list->push_back(Value(depth + 1));
                return StorageValue(list);
            }
            default: {
                auto array = std::make_shared<StorageArray>();
                int count = Pick(4);
                for (int i = 0; i < count; ++i) array->push_back(Value(depth + 1));
                return StorageValue(array);
            }
        }
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }
    std::uint32_t Bits32() { return static_cast<std::uint32_t>(_random()); }
    std::uint64_t Bits64() { return (static_cast<std::uint64_t>(Bits32()) << 32) | Bits32(); }

    // Often a string seen before (keys and values share the table), otherwise new text with code
    // points of every UTF-8 length.
    std::string Text() {
        if (!_seen.empty() && Pick(3) == 0) return _seen[static_cast<std::size_t>(Pick(static_cast<int>(_seen.size())))];
        std::string text;
        int length = Pick(12);
        for (int i = 0; i < length; ++i) {
            static const char32_t samples[] = {U'a', U'Z', U'0', U' ', U'\0', U'\u00E9', U'\u0641', U'\u4E2D', U'\uFFFD',
                                               U'\U0001F600', U'\U0010FFFF', U'\x7F'};
            char32_t c = Pick(4) == 0 ? static_cast<char32_t>(0x20 + Pick(0x5F))
                                      : samples[Pick(static_cast<int>(std::size(samples)))];
            kor::Utf8::Append(text, c);
        }
        _seen.push_back(text);
        return text;
    }

    std::mt19937 _random;
    std::vector<std::string> _seen;
};

TEST(StorageFormat, RandomTreesOfEveryKindRoundTrip) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        RandomTree random(seed);
        auto root = std::make_shared<StorageMap>();
        for (int i = 0; i < 8; ++i) root->Set("k" + std::to_string(i), random.Value(0));

        std::vector<std::uint8_t> bytes = StorageWriter::Encode(StorageValue(root));
        StorageValue back = StorageReader::Decode(bytes);
        ASSERT_EQ(back, StorageValue(root)) << "seed " << seed;
        ASSERT_EQ(StorageWriter::Encode(back), bytes) << "seed " << seed << ": same bytes again, bit for bit";

        std::string text = kor::Storage::DictToString(root);
        ASSERT_EQ(text.size() % 4, 0u);
        ASSERT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        ASSERT_EQ(StorageValue(kor::Storage::StringToDict(text)), StorageValue(root)) << "seed " << seed;
    }
}

}  // namespace

namespace {

// The save file's writer leaves long texts out and the worker splices them back in: the file must
// hold exactly the bytes of a plain encoding, whatever form each text has.
TEST(StorageFormat, DeferredLongTextsSpliceBackIntoThePlainEncoding) {
    const std::string longText(3000, 'x');
    std::string other(2000, 'y');
    other[1000] = 'z';
    std::string broken(1500, 'b');
    broken[700] = '\xff';  // not UTF-8: repaired, so copied as before
    std::string nonAscii = "\xd0\xb6" + std::string(1200, 'n');
    const std::string belowMinimum(StorageWriter::DeferredTextMinimum - 1, 's');
    StorageValue decoded = Map({{"Decoded", StorageValue(longText + "d")}});
    decoded = StorageValue(StorageReader::Decode(StorageWriter::Encode(decoded)));  // a shared text
    struct Case {
        const char* name;
        StorageValue tree;
        std::size_t deferred;
    };
    Case cases[] = {
        {"heap text", Map({{"A", StorageValue(longText)}}), 1},
        {"decoded text", decoded, 1},
        {"a repeat is a back-reference", List({StorageValue(longText), StorageValue(other), StorageValue(longText)}), 2},
        {"broken UTF-8 is repaired in place", Map({{"Bad", StorageValue(broken)}, {"Good", StorageValue(other)}}), 1},
        {"non-ASCII UTF-8", List({StorageValue(nonAscii)}), 1},
        {"short texts stay", List({StorageValue(belowMinimum), StorageValue("short")}), 0},
        {"nested among scalars", Map({{"N", List({StorageValue(1), Map({{"T", StorageValue(other)}}), StorageValue(2.5)})},
                                      {"M", StorageValue(longText)}}), 2},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> plain = StorageWriter::Encode(c.tree);
        StorageWriter writer(StorageWriter::LongTexts::Deferred);
        writer.SerializeObject(c.tree);
        std::vector<std::uint8_t> left = writer.TakeData();
        std::vector<kor::StorageDeferredText> texts = writer.TakeDeferredTexts();
        EXPECT_EQ(texts.size(), c.deferred);
        EXPECT_EQ(ToHex(StorageWriter::Splice(left, texts)), ToHex(plain));
        // A second run over the same tree (its heap texts now shared) writes the same again.
        StorageWriter again(StorageWriter::LongTexts::Deferred);
        again.SerializeObject(c.tree);
        std::vector<std::uint8_t> leftAgain = again.TakeData();
        std::vector<kor::StorageDeferredText> textsAgain = again.TakeDeferredTexts();
        EXPECT_EQ(textsAgain.size(), c.deferred);
        EXPECT_EQ(ToHex(StorageWriter::Splice(leftAgain, textsAgain)), ToHex(plain));
    }
    // The value whose heap text the writer took over is the same string to every reader.
    StorageValue held(longText);
    StorageWriter writer(StorageWriter::LongTexts::Deferred);
    writer.SerializeObject(List({held}));
    ASSERT_EQ(writer.TakeDeferredTexts().size(), 1u);
    EXPECT_EQ(held.Text(), std::optional<std::string_view>(longText));
    ASSERT_NE(held.AsString(), nullptr);
    EXPECT_EQ(*held.AsString(), longText);
}

TEST(StorageFormat, SpliceRefusesTextsOutsideOrOutOfOrder) {
    std::string text(StorageWriter::DeferredTextMinimum, 't');
    StorageWriter writer(StorageWriter::LongTexts::Deferred);
    writer.SerializeObject(List({StorageValue(text), StorageValue(text + "u")}));
    std::vector<std::uint8_t> left = writer.TakeData();
    std::vector<kor::StorageDeferredText> texts = writer.TakeDeferredTexts();
    ASSERT_EQ(texts.size(), 2u);
    std::swap(texts[0], texts[1]);
    EXPECT_THROW(StorageWriter::Splice(left, texts), std::out_of_range);
    texts[0].Offset = left.size() + 1;
    EXPECT_THROW(StorageWriter::Splice(left, texts), std::out_of_range);
}

}  // namespace
