/*
 * Checks StorageDictionary, a view over a shared StorageMap, for its rules on kinds, missing keys,
 * nulls and sharing. The larger tests are tables whose rows carry lambdas; the loop runs them on a
 * new dictionary and compares the value or the error text. Cell and Quest supply the two model
 * shapes, one held by value and one by pointer. The lambdas take the view by const reference and
 * still write through it, because const covers the view and not the map behind it. Where a test
 * needs a state that Set refuses, it writes to InternalDictionary directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/utilities/InvalidOperationException.h"
#include "foundation/storage/StorageDictionary.h"

namespace {

using kor::DateTime;
using kor::DateTimeKind;
using kor::Decimal;
using kor::StorageDictionary;
using kor::StorageKind;
using kor::StorageList;
using kor::StorageMap;
using kor::StorageMapPtr;
using kor::StorageValue;

// A value model, as the grid index is.
struct Cell {
    std::int32_t U = 0;
    std::int32_t V = 0;

    // Cell derives from no interface. Having a Serialize method that returns a StorageDictionary
    // is enough for Set to accept it, alone or inside a vector or map.
    StorageDictionary Serialize() const {
        StorageDictionary storage;
        storage.Set("U", U);
        storage.Set("V", V);
        return storage;
    }
    // The -1 defaults differ from the field defaults of 0, so a Cell built from an empty
    // dictionary is {-1, -1} and can be told from a plain Cell{}.
    static Cell From(const StorageDictionary& storage) { return {storage.Get("U", -1), storage.Get("V", -1)}; }
    bool operator==(const Cell&) const = default;
};

// A model class held by pointer, so it can be null.
class Quest final : public kor::IStorable {
public:
    explicit Quest(std::string name) : Name(std::move(name)) {}
    // A dictionary without a Name gives a Quest with an empty name, not an error, so MakeQuest({})
    // is a valid way to get one.
    explicit Quest(const StorageDictionary& storage) : Name(storage.Get("Name", "")) {}
    StorageDictionary Serialize() const override {
        StorageDictionary storage;
        storage.Set("Name", Name);
        return storage;
    }
    std::string Name;
};

// Passed as the model constructor to the Get functions. It returns a pointer, so the variants that
// allow nulls can give nullptr for a null entry in the same result type.
std::shared_ptr<Quest> MakeQuest(const StorageDictionary& storage) { return std::make_shared<Quest>(storage); }

// Turns the outcome into text so that tables can compare it. Another exception type is not caught
// and makes the test fail.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const kor::InvalidOperationException& error) {
        return error.what();
    }
    return "(no error)";
}

// ---- The exact-kind rule: reads never convert, only a missing key gives the default.

TEST(StorageDictionary, ReadsReturnOnlyTheExactStoredKind) {
    // Both outcomes share one string: read turns its value into text, and a thrown error supplies
    // its message. A row that expects an error therefore also fails when the read quietly converts
    // and returns a number.
    struct Row {
        const char* what;
        std::function<void(const StorageDictionary&)> write;
        std::function<std::string(const StorageDictionary&)> read;
        std::string expected;
    };
    // Places a value in the map without going through Set, which refuses nulls and offers no way
    // to build some of the mixed lists below. The value is captured by copy, since the returned
    // lambda runs after this call has ended.
    auto raw = [](StorageValue value) {
        return [value](const StorageDictionary& storage) { storage.InternalDictionary()->Set("k", value); };
    };
    // Leaves the key missing, the one case in which Get gives back its default.
    auto nothing = [](const StorageDictionary&) {};
    // The type of the default passed to Get decides the expected kind: 0 asks for an int,
    // std::int64_t{0} for a long, and neither accepts the other even though 5 fits both. A stored
    // null is an error even for an optional; absence is expressed by having no entry. For lists
    // the message gives the index, as in _storage[k][1], while for dictionary entries it names the
    // outer key alone, so the entry "a" does not appear.
    const std::vector<Row> rows = {
        {"int read as int", [](const StorageDictionary& s) { s.Set("k", 5); }, [](const StorageDictionary& s) { return std::to_string(s.Get("k", 0)); }, "5"},
        {"int read as long", [](const StorageDictionary& s) { s.Set("k", 5); },
         [](const StorageDictionary& s) { return std::to_string(s.Get("k", std::int64_t{0})); }, "Found int at _storage[k]. Expecting long"},
        {"missing int", nothing, [](const StorageDictionary& s) { return std::to_string(s.Get("k", 7)); }, "7"},
        {"long read as int", [](const StorageDictionary& s) { s.Set("k", std::int64_t{5}); },
         [](const StorageDictionary& s) { return std::to_string(s.Get("k", 0)); }, "Found long at _storage[k]. Expecting int"},
        {"ushort read as int", [](const StorageDictionary& s) { s.Set("k", std::uint16_t{5}); },
         [](const StorageDictionary& s) { return std::to_string(s.Get("k", 0)); }, "Found ushort at _storage[k]. Expecting int"},
        {"ushort read as ushort", [](const StorageDictionary& s) { s.Set("k", std::uint16_t{5}); },
         [](const StorageDictionary& s) { return std::to_string(s.Get("k", std::uint16_t{0})); }, "5"},
        {"float read as double", [](const StorageDictionary& s) { s.Set("k", 1.5f); },
         [](const StorageDictionary& s) { return std::to_string(s.Get("k", 0.0)); }, "Found float at _storage[k]. Expecting double"},
        {"string read as int", [](const StorageDictionary& s) { s.Set("k", "x"); }, [](const StorageDictionary& s) { return std::to_string(s.Get("k", 0)); },
         "Found string at _storage[k]. Expecting int"},
        {"bool read as string", [](const StorageDictionary& s) { s.Set("k", true); }, [](const StorageDictionary& s) { return s.Get("k", "d"); },
         "Found bool at _storage[k]. Expecting string"},
        {"string read as string", [](const StorageDictionary& s) { s.Set("k", std::string("x")); }, [](const StorageDictionary& s) { return s.Get("k", "d"); },
         "x"},
        {"null read as int", raw(StorageValue()), [](const StorageDictionary& s) { return std::to_string(s.Get("k", 0)); },
         "Found null at _storage[k]. Expecting int"},
        {"null read as optional int", raw(StorageValue()),
         [](const StorageDictionary& s) { return std::to_string(s.Get("k", std::optional<std::int32_t>()).value_or(-1)); },
         "Found null at _storage[k]. Expecting int?"},
        {"int read as optional int", [](const StorageDictionary& s) { s.Set("k", 3); },
         [](const StorageDictionary& s) { return std::to_string(s.Get("k", std::optional<std::int32_t>()).value_or(-1)); }, "3"},
        {"removed optional int", [](const StorageDictionary& s) { s.Set("k", 3); s.SetOrRemove("k", std::optional<std::int32_t>()); },
         [](const StorageDictionary& s) { return s.Get("k", std::optional<std::int32_t>()) ? "present" : "absent"; }, "absent"},
        {"decimal keeps its scale", [](const StorageDictionary& s) { s.Set("k", Decimal::Parse("2.50")); },
         [](const StorageDictionary& s) { return s.Get("k", Decimal(0)).ToString(); }, "2.50"},
        {"char", [](const StorageDictionary& s) { s.Set("k", u'\u00E9'); },
         [](const StorageDictionary& s) { return std::to_string(static_cast<int>(s.Get("k", u'?'))); }, "233"},
        {"dictionary read as int", [](const StorageDictionary& s) { s.GetStorageDict("k"); },
         [](const StorageDictionary& s) { return std::to_string(s.Get("k", 0)); }, "Found dictionary at _storage[k]. Expecting int"},
        {"int read as sub-dictionary", [](const StorageDictionary& s) { s.Set("k", 1); },
         [](const StorageDictionary& s) { s.GetStorageDict("k"); return std::string("view"); },
         "Found int at _storage[k]. Expecting dictionary"},
        {"int read as date-time", [](const StorageDictionary& s) { s.Set("k", 1); },
         [](const StorageDictionary& s) { return std::to_string(s.GetDateTime("k", DateTime()).Ticks()); },
         "Found int at _storage[k]. Expecting long"},
        {"dictionary read as list", [](const StorageDictionary& s) { s.GetStorageDict("k"); },
         [](const StorageDictionary& s) { return std::to_string(s.GetList<std::int32_t>("k").size()); },
         "Found dictionary at _storage[k]. Expecting list"},
        {"array read as list", raw(StorageValue::NewArray()),
         [](const StorageDictionary& s) { return std::to_string(s.GetList<std::int32_t>("k").size()); },
         "Found array at _storage[k]. Expecting list"},
        {"list [1, \"x\"] read as ints", raw(StorageValue(std::make_shared<StorageList>(StorageList{std::int32_t{1}, "x"}))),
         [](const StorageDictionary& s) { return std::to_string(s.GetList<std::int32_t>("k").size()); },
         "Found string at _storage[k][1]. Expecting int"},
        {"list [1, null] read as ints", raw(StorageValue(std::make_shared<StorageList>(StorageList{std::int32_t{1}, {}}))),
         [](const StorageDictionary& s) { return std::to_string(s.GetList<std::int32_t>("k").size()); },
         "Found null at _storage[k][1]. Expecting int"},
        {"list of longs read as a set of strings",
         raw(StorageValue(std::make_shared<StorageList>(StorageList{std::int64_t{1}}))),
         [](const StorageDictionary& s) { return std::to_string(s.GetHashSet<std::string>("k").size()); },
         "Found long at _storage[k][0]. Expecting string"},
        {"dictionary with a string read as ints", [](const StorageDictionary& s) { s.SetDictionary("k", std::map<std::string, std::string>{{"a", "x"}}); },
         [](const StorageDictionary& s) { return std::to_string(s.GetDictionary<std::int32_t>("k").size()); },
         "Found string at _storage[k]. Expecting int"},
        {"list with an int read as models",
         raw(StorageValue(std::make_shared<StorageList>(StorageList{StorageValue::NewDictionary(), std::int32_t{5}}))),
         [](const StorageDictionary& s) { return std::to_string(s.GetModels("k", &Cell::From).size()); },
         "Found int at _storage[k][1]. Expecting dictionary"},
        {"dictionary entry int read as models", [](const StorageDictionary& s) { s.SetDictionary("k", std::map<std::string, std::int32_t>{{"a", 5}}); },
         [](const StorageDictionary& s) { return std::to_string(s.GetDictionaryModels("k", &Cell::From).size()); },
         "Found int at _storage[k]. Expecting dictionary"},
        {"long list element read as date-time",
         raw(StorageValue(std::make_shared<StorageList>(StorageList{std::int32_t{5}}))),
         [](const StorageDictionary& s) { return std::to_string(s.GetDateTimeList("k").size()); },
         "Found int at _storage[k][0]. Expecting long"},
    };
    for (const Row& row : rows) {
        StorageDictionary storage;
        // Stands outside the try block, so a write that throws fails the test instead of being
        // mistaken for the result of the read.
        row.write(storage);
        std::string result;
        try {
            result = row.read(storage);
        } catch (const kor::InvalidOperationException& error) {
            result = error.what();
        }
        EXPECT_EQ(result, row.expected) << row.what;
    }
}

// ---- Collection reads of a missing key: which ones store an empty entry.

TEST(StorageDictionary, CollectionReadsOfAMissingKeyStoreAnEmptyEntry) {
    // The read lambdas return a number that must be 0, which lets one check cover sizes, scalars
    // and models alike.
    struct Row {
        const char* what;
        std::function<std::size_t(const StorageDictionary&)> read;
        std::optional<StorageKind> stored;  // nothing: no entry afterwards
    };
    // Reads of whole collections and GetStorageDict leave an empty entry behind, so they change
    // the tree even through a const view. GetDateTimeList, GetModel and Get with a plain default
    // leave it as it was. For GetModel the row subtracts 9 from the default's 9 to reach 0; had
    // Cell::From run, U would be -1 and the result far from 0.
    const std::vector<Row> rows = {
        {"GetList", [](const StorageDictionary& s) { return s.GetList<std::int32_t>("k").size(); }, StorageKind::List},
        {"GetHashSet", [](const StorageDictionary& s) { return s.GetHashSet<std::string>("k").size(); }, StorageKind::List},
        {"GetModels", [](const StorageDictionary& s) { return s.GetModels("k", &Cell::From).size(); }, StorageKind::List},
        {"GetModelsWithNulls", [](const StorageDictionary& s) { return s.GetModelsWithNulls("k", &MakeQuest).size(); }, StorageKind::List},
        {"GetDictionary", [](const StorageDictionary& s) { return s.GetDictionary<double>("k").size(); }, StorageKind::Dictionary},
        {"GetDictionaryModels", [](const StorageDictionary& s) { return s.GetDictionaryModels("k", &MakeQuest).size(); },
         StorageKind::Dictionary},
        {"GetDictionaryModelsWithNulls", [](const StorageDictionary& s) { return s.GetDictionaryModelsWithNulls("k", &MakeQuest).size(); },
         StorageKind::Dictionary},
        {"GetStorageDict", [](const StorageDictionary& s) { return s.GetStorageDict("k").InternalDictionary()->Size(); },
         StorageKind::Dictionary},
        {"GetDateTimeList", [](const StorageDictionary& s) { return s.GetDateTimeList("k").size(); }, std::nullopt},
        {"GetModel", [](const StorageDictionary& s) { return static_cast<std::size_t>(s.GetModel("k", &Cell::From, Cell{9, 9}).U - 9); },
         std::nullopt},
        {"Get with a default", [](const StorageDictionary& s) { return static_cast<std::size_t>(s.Get("k", 0)); }, std::nullopt},
    };
    for (const Row& row : rows) {
        StorageDictionary storage;
        EXPECT_EQ(row.read(storage), 0u) << row.what;
        // Find gives a null pointer for a missing key and adds nothing, so looking does not
        // disturb what is being checked.
        const StorageValue* entry = storage.InternalDictionary()->Find("k");
        if (row.stored) {
            // ASSERT is needed here because the next line dereferences the entry.
            ASSERT_NE(entry, nullptr) << row.what;
            EXPECT_EQ(entry->Kind(), *row.stored) << row.what;
        } else {
            EXPECT_EQ(entry, nullptr) << row.what;
        }
    }

    // Get with a model constructor builds the model on a new empty sub-dictionary, now in the tree.
    StorageDictionary storage;
    Cell built = storage.Get("cell", Cell{5, 5}, &Cell::From);
    // Three candidates are kept apart by their numbers: the passed default is {5, 5}, a plain
    // Cell{} is {0, 0}, and Cell::From on an empty dictionary gives {-1, -1}.
    EXPECT_EQ(built, (Cell{-1, -1})) << "the constructor ran on an empty dictionary; the default is not used";
    ASSERT_TRUE(storage.Contains("cell"));
    // The sub-dictionary stays empty because Cell::From reads with plain defaults, and such reads
    // store nothing.
    EXPECT_TRUE(storage.InternalDictionary()->Find("cell")->AsDictionary()->Empty());
}

// ---- A write that fails leaves the previous entry in place.

TEST(StorageDictionary, FailedWritesLeaveTheOldEntry) {
    struct Row {
        const char* what;
        std::function<void(const StorageDictionary&)> write;
    };
    // The casts choose the overload for a null text and for a raw model pointer. In the first list
    // a good model comes before the null, so a write that stored elements as it went would leave a
    // partial list behind. Nulls inside collections are refused as well, and the error names the
    // outer key k, not the position of the null.
    const std::vector<Row> rows = {
        {"null text", [](const StorageDictionary& s) { s.Set("k", static_cast<const char*>(nullptr)); }},
        {"null model", [](const StorageDictionary& s) { s.Set("k", std::shared_ptr<Quest>()); }},
        {"null raw model pointer", [](const StorageDictionary& s) { s.Set("k", static_cast<const Quest*>(nullptr)); }},
        {"list with a null model", [](const StorageDictionary& s) { s.Set("k", std::vector<std::shared_ptr<Quest>>{MakeQuest({}), nullptr}); }},
        {"list with a null dictionary", [](const StorageDictionary& s) { s.SetList("k", std::vector<StorageMapPtr>{nullptr}); }},
        {"dictionary with a null model",
         [](const StorageDictionary& s) { s.Set("k", std::map<std::string, std::shared_ptr<Quest>>{{"a", nullptr}}); }},
        {"dictionary with a null value",
         [](const StorageDictionary& s) { s.SetDictionary("k", std::map<std::string, StorageValue>{{"a", StorageValue()}}); }},
    };
    for (const Row& row : rows) {
        StorageDictionary storage;
        storage.Set("k", 42);
        EXPECT_EQ(ErrorOf([&] { row.write(storage); }), "'null' cannot be stored for key 'k'.") << row.what;
        // Reading the entry as an int checks more than the number: a changed kind would throw
        // here.
        EXPECT_EQ(storage.Get("k", 0), 42) << row.what;
    }
}

TEST(StorageDictionary, WritesReplaceAnyEntryAndNullsPassWhereAllowed) {
    StorageDictionary storage;
    storage.Set("k", 1);
    // Kinds are strict for reads but not for writes: Set may replace an int with a string. The
    // size of 1 below shows that the entry was replaced and not added beside the old one.
    storage.Set("k", "now a string");
    EXPECT_EQ(storage.Get("k", ""), "now a string");
    EXPECT_EQ(storage.InternalDictionary()->Size(), 1u);

    // SetWithNulls stores the same kind of vector that Set rejects in
    // FailedWritesLeaveTheOldEntry. It must be read back with the matching WithNulls getter, and
    // the null keeps its position in the list.
    storage.SetWithNulls("quests", std::vector<std::shared_ptr<Quest>>{std::make_shared<Quest>("a"), nullptr});
    std::vector<std::shared_ptr<Quest>> quests = storage.GetModelsWithNulls("quests", &MakeQuest);
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0]->Name, "a");
    EXPECT_EQ(quests[1], nullptr);

    // In a dictionary the null entry keeps its key, so at("x") finds it and returns nullptr
    // instead of throwing.
    storage.SetWithNulls("byName", std::map<std::string, std::shared_ptr<Quest>>{{"x", nullptr}, {"y", std::make_shared<Quest>("y")}});
    auto byName = storage.GetDictionaryModelsWithNulls("byName", &MakeQuest);
    EXPECT_EQ(byName.at("x"), nullptr);
    EXPECT_EQ(byName.at("y")->Name, "y");

    storage.SetOrRemove("name", std::optional<std::string>("n"));
    EXPECT_EQ(storage.Get("name", ""), "n");
    // An empty optional or a null pointer removes the entry, where Set would throw for a null
    // model. This avoids storing a null that later typed reads would reject.
    storage.SetOrRemove("name", std::optional<std::string>());
    EXPECT_FALSE(storage.Contains("name"));
    // The key does not exist yet, so this also shows that removing a missing entry is harmless.
    storage.SetOrRemove("quest", std::shared_ptr<Quest>());
    EXPECT_FALSE(storage.Contains("quest"));
    storage.SetOrRemove("quest", std::make_shared<Quest>("q"));
    EXPECT_EQ(storage.GetModel("quest", &MakeQuest, std::shared_ptr<Quest>())->Name, "q");
    // A Quest passed by value cannot be null, so the flag in the last argument states that the
    // entry should go. With true, the quest stored just above is removed although a complete model
    // is passed.
    storage.SetOrRemoveStorable("quest", Quest("q"), true);
    EXPECT_FALSE(storage.Contains("quest"));
    storage.SetOrRemove("f", std::optional<float>(1.5f));
    // Reading with an empty optional as the default gives the value when the entry exists and an
    // empty optional when it does not. 1.5 is exact in binary, so comparing with == is sound.
    EXPECT_EQ(storage.Get("f", std::optional<float>()), 1.5f);
    storage.SetOrRemove("d", std::optional<double>());
    EXPECT_FALSE(storage.Contains("d"));
}

// ---- Views share their dictionary.

TEST(StorageDictionary, ViewsShareTheWrappedDictionary) {
    StorageDictionary root;
    // The first call creates the sub-dictionary in the tree; the second finds that entry and wraps
    // the same map.
    StorageDictionary first = root.GetStorageDict("child");
    StorageDictionary second = root.GetStorageDict("child");
    first.Set("x", 1);
    EXPECT_EQ(second.Get("x", 0), 1) << "two views over the same dictionary";

    StorageDictionary other;
    // The link is made before y is written. Set stores the view's own map and not a snapshot of
    // it, so the later write through other is visible under root.
    root.Set("linked", other);
    other.Set("y", 2);
    EXPECT_EQ(root.GetStorageDict("linked").Get("y", 0), 2) << "the stored entry is the view's dictionary";

    // Also leaves an empty list in the tree, since the key was missing. The 1 is pushed into the
    // returned vector alone and has to be written back with SetList to be kept.
    std::vector<std::int32_t> copy = root.GetList<std::int32_t>("list");
    copy.push_back(1);
    EXPECT_TRUE(root.GetList<std::int32_t>("list").empty()) << "collection reads are copies";
}

// ---- Storage forms of fields.

TEST(StorageDictionary, FieldsAreStoredInTheirStorageForms) {
    StorageDictionary storage;
    const std::int64_t ticks = 637000000000000000;
    storage.Set("utc", DateTime(ticks, DateTimeKind::Utc));
    // A DateTime is stored as one long: the ticks plus 2 to the power of 62 when the kind is UTC.
    // Here 637000000000000000 becomes 5248686018427387904, which still fits in a signed 64-bit
    // number.
    EXPECT_EQ(storage.Get("utc", std::int64_t{0}), ticks + 4611686018427387904);
    DateTime back = storage.GetDateTime("utc", DateTime());
    EXPECT_EQ(back.Ticks(), ticks);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // A missing key gives the default as it stands, so its 5 ticks come back unchanged.
    EXPECT_EQ(storage.GetDateTime("missing", DateTime(5)).Ticks(), 5);

    storage.Set("times", std::vector<DateTime>{DateTime(1, DateTimeKind::Utc), DateTime(2)});
    // List elements follow the same rule as single fields. The first carries the UTC offset, while
    // DateTime(2), given no kind, is stored as a bare 2.
    EXPECT_EQ(*storage.InternalDictionary()->Find("times"),
              StorageValue(std::make_shared<StorageList>(StorageList{std::int64_t{1} + 4611686018427387904, std::int64_t{2}})));
    std::vector<DateTime> times = storage.GetDateTimeList("times");
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0].Kind(), DateTimeKind::Utc);
    EXPECT_EQ(times[1].Ticks(), 2);

    storage.SetHashSet("set", std::unordered_set<std::string>{"a", "b"});
    EXPECT_EQ(storage.GetHashSet<std::string>("set"), (std::unordered_set<std::string>{"a", "b"}));
    // A set is stored as a list, which can hold repeats if written by other means. The three
    // elements are read without an error and give a set of two.
    storage.InternalDictionary()->Set("dup", StorageValue(std::make_shared<StorageList>(StorageList{"a", "a", "b"})));
    EXPECT_EQ(storage.GetHashSet<std::string>("dup").size(), 2u) << "equal elements collapse";

    // std::vector<bool> hands out proxy objects instead of references to bool, which generic
    // element code has to allow for.
    storage.SetList("flags", std::vector<bool>{true, false});
    EXPECT_EQ(storage.GetList<bool>("flags"), (std::vector<bool>{true, false}));
    storage.SetList("bytes", std::vector<std::uint8_t>{1, 2});
    // The element keeps its 8-bit kind and is not widened to int. Under the exact-kind rule,
    // reading this list as ints would fail.
    EXPECT_EQ(storage.InternalDictionary()->Find("bytes")->AsList()->at(0).Kind(), StorageKind::Byte);

    storage.SetDictionary("counts", std::map<std::string, std::int64_t>{{"a", 1}});
    EXPECT_EQ(storage.GetDictionary<std::int64_t>("counts"), (std::map<std::string, std::int64_t>{{"a", 1}}));

    storage.Set("cell", Cell{3, 4});
    EXPECT_EQ(storage.GetModel("cell", &Cell::From, Cell{}), (Cell{3, 4}));
    storage.Set("cells", std::vector<Cell>{{1, 2}, {3, 4}});
    EXPECT_EQ(storage.GetModels("cells", &Cell::From), (std::vector<Cell>{{1, 2}, {3, 4}}));
    // Unlike a list, this is stored as a dictionary whose entries are the serialized cells, so a
    // model is found by its key.
    storage.Set("cellMap", std::map<std::string, Cell>{{"a", {5, 6}}});
    EXPECT_EQ(storage.GetDictionaryModels("cellMap", &Cell::From).at("a"), (Cell{5, 6}));

    // Supplies the storage form for a type that has no Serialize method. The int 7 becomes a
    // dictionary with n = 7; without the serializer, Set would store a plain int and
    // GetStorageDict("one") would fail.
    auto serializer = [](const int& n) {
        StorageDictionary d;
        d.Set("n", n);
        return d;
    };
    storage.Set("one", 7, serializer);
    EXPECT_EQ(storage.GetStorageDict("one").Get("n", 0), 7);
    storage.Set("many", std::vector<int>{1, 2}, serializer);
    // The reading side needs the reverse function. It is applied to the dictionary of each
    // element, giving back 1 and 2 in their stored order.
    EXPECT_EQ(storage.GetModels("many", [](const StorageDictionary& d) { return d.Get("n", 0); }), (std::vector<int>{1, 2}));

    // The vector is a copy, but its elements are views that wrap the maps in the tree. Setting U
    // to 10 therefore changes the stored cell, unlike the list of ints in
    // ViewsShareTheWrappedDictionary.
    std::vector<StorageDictionary> views = storage.GetList<StorageDictionary>("cells");
    views[0].Set("U", 10);
    EXPECT_EQ(storage.GetModels("cells", &Cell::From)[0].U, 10) << "element views write into the tree";
}

}  // namespace
