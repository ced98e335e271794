/*
 * Checks the dictionary built from properties text: its index of base keys, renaming, the layering
 * of overrides on top of a base text, and loading from a resource file. Most tests parse a short
 * text, build a dictionary from it and compare lookups and key order with literal lists. Combined
 * dictionaries take the base text first and accept an override only for a key that text has, that
 * is not marked and that does not change an object's type. The file tests point the resource root
 * at a temporary directory, which has to happen before a dictionary is built by name.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Resources.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/Parser.h"

namespace kor {
namespace {

using Keys = std::vector<std::string>;

// Copies the views into owned strings, so that they can be compared with a literal list and
// printed when a comparison fails.
Keys Strings(const std::vector<std::string_view>& views) { return Keys(views.begin(), views.end()); }

// Overrides go through the same parser as the base text, so both sides follow one syntax.
PropertiesDictionary Overrides(std::string_view text) {
    return PropertiesDictionary(Parser::ParsePropertyFileFormat(text));
}

CombinedPropertiesDictionary Combined(std::string_view text, std::string_view overrides = "") {
    return CombinedPropertiesDictionary(ConfigurationText{text}, Overrides(overrides));
}

// Turns an absent key into a marker string, so that one equality check covers both presence and
// value. The view is copied before it leaves the function.
std::string Read(const PropertiesDictionary& dict, std::string_view fullKey) {
    std::string_view value;
    return dict.TryGetValue(fullKey, value) ? std::string(value) : std::string("<missing>");
}

class PropertiesDictionaryTest : public testing::UnderDeviceCulture {};

TEST_P(PropertiesDictionaryTest, IndexFollowsFirstOccurrenceAndSkipsKeysWithoutPoint) {
    // The base key ends at the first point: "shop.tab.cash" belongs to "shop" with the field
    // "tab.cash". "levelB" stays first and is listed once although its second key comes after
    // "levelA".
    PropertiesDictionary dict(Parser::ParsePropertyFileFormat(
        "levelB.type=level\ntitle=Kor\nlevelA.type=level\nlevelB.xpNeeded=10\nshop.tab.cash=1\n"));
    EXPECT_EQ(dict.BaseKeys(), (Keys{"levelB", "levelA", "shop"}));
    EXPECT_EQ(Strings(dict.FullKeysOf("levelB")), (Keys{"levelB.type", "levelB.xpNeeded"}));
    EXPECT_EQ(Strings(dict.FullKeysOf("shop")), (Keys{"shop.tab.cash"}));  // the field key may hold points
    EXPECT_TRUE(dict.HasFullKey("title"));
    EXPECT_EQ(dict.GetValue("title"), "Kor");
    EXPECT_FALSE(dict.HasBaseKey("title"));
    EXPECT_TRUE(dict.HasKey("levelA", "type"));
    EXPECT_FALSE(dict.HasKey("levela", "type"));  // case-sensitive
    // Matches come back in the order of the base keys, and the value is compared case-sensitively,
    // as the next check shows.
    EXPECT_EQ(dict.GetBaseKeysByKeyValue("type", "level"), (Keys{"levelB", "levelA"}));
    EXPECT_TRUE(dict.GetBaseKeysByKeyValue("type", "Level").empty());
    EXPECT_TRUE(dict.HasData());
    EXPECT_FALSE(PropertiesDictionary(OrderedStringDictionary()).HasData());
    // Reading an absent key by GetValue throws; TryGetValue, used by Read, reports it by its
    // result instead.
    EXPECT_THROW(dict.GetValue("levelC.type"), std::out_of_range);
}

TEST_P(PropertiesDictionaryTest, RenameKeyMovesEntryAndIndex) {
    // One dictionary goes through all the renames below, so each expectation depends on the steps
    // before it and their order matters.
    PropertiesDictionary dict(Parser::ParsePropertyFileFormat("a.x=1\nb.y=2\nc.z=3\nlone=4\n"));
    // The old base key loses its only key: the new base key takes its place.
    dict.RenameKey("b.y", "d.y");
    EXPECT_EQ(dict.BaseKeys(), (Keys{"a", "d", "c"}));
    EXPECT_EQ(Read(dict, "d.y"), "2");
    EXPECT_FALSE(dict.HasFullKey("b.y"));
    // Into an existing base key: the old base key disappears from the order.
    dict.RenameKey("d.y", "a.y");
    EXPECT_EQ(dict.BaseKeys(), (Keys{"a", "c"}));
    EXPECT_EQ(Strings(dict.FullKeysOf("a")), (Keys{"a.x", "a.y"}));
    // Onto a present key: the value is replaced and the key is listed once.
    dict.RenameKey("c.z", "a.x");
    // "c.z" held 3 and "a.x" held 1: the moved value wins, and "c" leaves the order because it has
    // no key left.
    EXPECT_EQ(Read(dict, "a.x"), "3");
    EXPECT_EQ(Strings(dict.FullKeysOf("a")), (Keys{"a.x", "a.y"}));
    EXPECT_EQ(dict.BaseKeys(), (Keys{"a"}));
    // A base key that keeps other keys stays; the new base key goes to the end.
    dict.RenameKey("a.y", "e.y");
    EXPECT_EQ(dict.BaseKeys(), (Keys{"a", "e"}));
    // A key without a point moves in the entries only.
    dict.RenameKey("lone", "f.lone");
    EXPECT_EQ(Read(dict, "f.lone"), "4");
    EXPECT_FALSE(dict.HasBaseKey("f"));
    // The source key must exist; renaming an absent one throws instead of doing nothing.
    EXPECT_THROW(dict.RenameKey("nothing.here", "x.y"), std::out_of_range);
}

TEST_P(PropertiesDictionaryTest, OverridesReplaceOnlyKnownUnmarkedValues) {
    // Three cases in one: "a.v" is in the text and takes the override, while "b.v" and "b.type"
    // are only in the overrides and must leave no trace.
    auto dict = Combined("a.type=x\na.v=1\n", "a.v=2\nb.v=5\nb.type=x\n");
    EXPECT_EQ(Read(dict, "a.v"), "2");
    EXPECT_EQ(dict.GetValue("a", "v"), "2");
    EXPECT_TRUE(dict.HasOverridenFullKey("a.v"));
    // A key the text lacks is neither found nor indexed.
    EXPECT_EQ(Read(dict, "b.v"), "<missing>");
    EXPECT_FALSE(dict.HasBaseKey("b"));
    EXPECT_FALSE(dict.HasFullKey("b.v"));
    // The override "b.type=x" would match this query too if override-only keys reached the index.
    EXPECT_EQ(dict.GetBaseKeysByKeyValue("type", "x"), (Keys{"a"}));
}

TEST_P(PropertiesDictionaryTest, NotOverridableKeysKeepTheirTextValue) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Overrides;
        const char* Expected;
        bool Protected;
    };
    // Each row pairs a text with the override "a.v=2". The mark protects a key wherever it stands
    // among duplicates, and the marked value wins: with 3 marked and 1 unmarked the result is 3 in
    // either order. The last row shows that the mark covers a single key and not its whole object.
    const Case cases[] = {
        {"marked", "a.type=x\n[NotOverridable]a.v=1\n", "a.v=2", "1", true},
        {"marked replaces unmarked", "a.type=x\na.v=1\n[NotOverridable]a.v=3\n", "a.v=2", "3", true},
        {"unmarked after marked is still protected", "[NotOverridable]a.v=3\na.v=1\n", "a.v=2", "3", true},
        {"other key of the object stays overridable", "a.type=x\n[NotOverridable]a.w=1\na.v=1\n", "a.v=2", "2",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dict = Combined(c.Text, c.Overrides);
        EXPECT_EQ(Read(dict, "a.v"), c.Expected);
        // A refused override must not be reported as overridden either, so the flag is the
        // opposite of the protection.
        EXPECT_EQ(dict.HasOverridenFullKey("a.v"), !c.Protected);
        // The mark is taken off the key: neither the entries nor the index may keep the marked
        // spelling.
        EXPECT_FALSE(dict.HasFullKey("[NotOverridable]a.v"));
        EXPECT_FALSE(dict.HasBaseKey("[NotOverridable]a"));
    }
}

TEST_P(PropertiesDictionaryTest, MarkedBaseKeysAreIndexedUnderTheirUnmarkedName) {
    // A single marked entry keeps the position its marked form had.
    auto single = Combined("first.v=1\n[NotOverridable]mid.v=2\nlast.v=3\n");
    EXPECT_EQ(single.BaseKeys(), (Keys{"first", "mid", "last"}));
    EXPECT_EQ(single.NotOverridableKeys(), (Keys{"mid.v"}));
    // All entries marked: still indexed under the unmarked name.
    auto all = Combined("[NotOverridable]b.type=x\n[NotOverridable]b.v=2\nc.type=x\n");
    EXPECT_TRUE(all.HasBaseKey("b"));
    EXPECT_EQ(Strings(all.FullKeysOf("b")), (Keys{"b.type", "b.v"}));
    EXPECT_EQ(all.GetBaseKeysByKeyValue("type", "x").size(), 2u);
    // A marked key without a point is readable but belongs to no base key.
    auto lone = Combined("[NotOverridable]title=Kor\n", "title=Other\n");
    // Protection does not depend on the index: the override "title=Other" is refused for a key
    // without a point too.
    EXPECT_EQ(Read(lone, "title"), "Kor");
    EXPECT_TRUE(lone.BaseKeys().empty());
}

TEST_P(PropertiesDictionaryTest, ServerNeverChangesTheTypeOfAnObject) {
    testing::LogCapture log;
    // The two type overrides differ: the one for "house" contradicts the text and is refused, the
    // one for "shop" repeats it. The cost of "house" is an ordinary value and is replaced.
    auto dict = Combined("house.type=residential\nhouse.cost=Cash,100\nshop.type=commercial\n",
                         "house.type=commercial\nhouse.cost=Cash,90\nshop.type=commercial\n");
    EXPECT_EQ(Read(dict, "house.type"), "residential");
    EXPECT_FALSE(dict.HasOverridenFullKey("house.type"));
    EXPECT_EQ(Read(dict, "house.cost"), "Cash,90");
    // Queries by type must agree with the values read: if the index took the refused type, "house"
    // would turn up here.
    EXPECT_EQ(dict.GetBaseKeysByKeyValue("type", "commercial"), (Keys{"shop"}));
    EXPECT_EQ(dict.GetBaseKeysByKeyValue("type", "residential"), (Keys{"house"}));
    // The refused change is reported once; an override equal to the text is no change.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("house.type"), std::string::npos);
}

KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(PropertiesDictionaryTest);

// Gives each test its own content directory, named after the random seed and the test, so that
// files written by one test are not found by another.
class PropertiesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("kor5_config_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root);
        // Names are resolved against this root, so it is set before a test builds a dictionary
        // from a resource name.
        engine::Resources::SetContentRoot(_root);
    }
    void TearDown() override {
        // The root is cleared before the directory is deleted, so that it never points at a
        // directory that is gone.
        engine::Resources::SetContentRoot({});
        std::filesystem::remove_all(_root);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk when the
    // call returns.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / name) << text; }

    std::filesystem::path _root;
};

TEST_F(PropertiesFileTest, LoadsTheResourceWithItsExtension) {
    // The file name carries the extension and the name passed in does not, so the constructor has
    // to add it. The CRLF line ends must not leak into the values: "a.v" reads as "1" without a
    // carriage return.
    Write("test.objects.properties", "a.type=x\r\na.v=1\r\n");
    PropertiesFile file("test.objects");
    EXPECT_FALSE(file.IsExternal());
    EXPECT_EQ(Read(file, "a.v"), "1");
    CombinedPropertiesDictionary combined("test.objects", Overrides("a.v=2"));
    EXPECT_EQ(Read(combined, "a.v"), "2");
}

TEST_F(PropertiesFileTest, MissingOrEmptyConfigurationIsFatal) {
    testing::LogCapture log;
    try {
        PropertiesFile file("kor5.objects");
        // Reached only if the constructor returns without throwing.
        FAIL() << "a missing configuration must not build";
    } catch (const ConfigurationNotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("configuration 'kor5.objects.properties' not found"),
                  std::string::npos);
    }
    // The failure is both logged and thrown. The count is taken before the second failing load
    // below, which could add to it.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("kor5.objects.properties"), std::string::npos);

    // A file without a single entry counts as missing: comments and blank lines alone give the
    // same exception as no file.
    Write("kor5.objects.properties", "# only a comment\n\n");
    EXPECT_THROW(CombinedPropertiesDictionary("kor5.objects", Overrides("")), ConfigurationNotFoundError);

    // The loader itself reports a missing resource with the empty text.
    Write("present.properties", "");
    // Built from text, so that an instance exists without a resource; the absent name is then
    // passed to the loader directly, which returns instead of throwing.
    PropertiesFile text(ConfigurationText{"a.v=1"});
    EXPECT_EQ(text.LoadFromAsset("absent"), "");
}

}  // namespace
}  // namespace kor
