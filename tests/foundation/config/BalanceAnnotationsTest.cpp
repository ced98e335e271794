// The balance annotations of the property classes: they cover every property class and exactly the
// keys its constructors read, with the types they read them as; the shipped configuration follows
// them; and the checks fail on a configuration or an annotation that breaks a rule.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/config/AnnotatedPropertyClasses.h"
#include "foundation/config/BalanceChecker.h"
#include "foundation/config/CombinedPropertiesDictionary.h"

namespace kor::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Reads in binary mode, so line endings arrive as stored. A file that cannot be opened gives an
// empty string and no error, so callers need a check of their own that something was read.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses the text as a configuration and combines it with an empty second dictionary, so the
// values under test come from the text alone.
std::unique_ptr<CombinedPropertiesDictionary> Config(const std::string& text) {
    return std::make_unique<CombinedPropertiesDictionary>(ConfigurationText{text},
                                                          PropertiesDictionary(OrderedStringDictionary()));
}

// Returns a pointer into the static table, which stays valid, or null for a name that is not
// listed. Tests assert on it before they dereference it.
const AnnotatedPropertyClass* FindClass(std::string_view name) {
    for (const AnnotatedPropertyClass& annotated : AnnotatedPropertyClasses())
        if (annotated.Info.Name == name) return &annotated;
    return nullptr;
}

// ---- The annotations and the classes

TEST(BalanceAnnotations, EveryPropertyClassOfTheSourcesIsAnnotated) {
    // Every class of the sources that derives, directly or not, from BaseProperties.
    const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:kor::)?(\w+))");
    // A multimap, because one base has many derived classes. The pattern takes the first base of a
    // class declaration and needs it to be public, so a property class has to be declared that
    // way, in a header under src, to be found.
    std::multimap<std::string, std::string> derived;  // base -> derived
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(KOR5_SOURCE_DIR) + "/src")) {
        if (entry.path().extension() != ".h") continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
            derived.emplace((*it)[2], (*it)[1]);
    }
    // Walks down the inheritance tree from BaseProperties, which is itself not part of the result.
    // A class found directly under the root is put on the pending list so that its own derived
    // classes are found in turn; CommercialBuildingProperties, for example, is reached through
    // BuildingProperties. Only a name that is new to the set is queued, so a name declared more
    // than once is expanded once.
    std::set<std::string> propertyClasses;
    std::vector<std::string> pending{"BaseProperties"};
    while (!pending.empty()) {
        const std::string base = pending.back();
        pending.pop_back();
        auto [first, last] = derived.equal_range(base);
        for (auto it = first; it != last; ++it)
            if (propertyClasses.insert(it->second).second) pending.push_back(it->second);
    }
    std::set<std::string> annotated;
    for (const AnnotatedPropertyClass& entry : AnnotatedPropertyClasses()) annotated.insert(entry.Info.Name);

    // The bound is a floor that catches a wrong source directory or a pattern that no longer
    // matches, not the exact number of classes. The comparison of the sets then fails both for a
    // class without annotations and for a table row whose class is gone.
    ASSERT_GT(propertyClasses.size(), 40u);  // the scan found the classes at all
    EXPECT_EQ(annotated, propertyClasses);
}

TEST(BalanceAnnotations, DeclarationsAreConsistent) {
    // A derived class without annotations of its own would expose the inherited static member. Its
    // address would then already be in this set, and the insertion below would report false.
    std::set<const void*> addresses;
    // Collected over the whole table before the checks start, because a base class may stand in a
    // row before or after the class that extends it.
    std::set<std::string> extended;
    for (const AnnotatedPropertyClass& entry : AnnotatedPropertyClasses())
        extended.insert(entry.Info.Extended.begin(), entry.Info.Extended.end());

    for (const AnnotatedPropertyClass& entry : AnnotatedPropertyClasses()) {
        SCOPED_TRACE(entry.Info.Name);
        EXPECT_THAT(BalanceChecker::CheckDeclarations(entry.Info), IsEmpty());
        // Each class declares its own annotations rather than showing those of its base.
        EXPECT_TRUE(addresses.insert(entry.Info.Annotations).second);
        // A class that reads no objects of its own is the base of one that does.
        if (entry.Info.ClassAttributes.empty()) {
            EXPECT_EQ(extended.count(entry.Info.Name), 1u);
        }
    }
}

TEST(BalanceAnnotations, DerivedClassesCarryTheKeysAndRulesOfTheirBases) {
    const AnnotatedPropertyClass* commercial = FindClass("CommercialBuildingProperties");
    ASSERT_NE(commercial, nullptr);
    // The description is flattened: it lists the bases, nearest first, and holds their fields
    // beside the class's own, with DeclaredBy naming where a field came from. The class attribute
    // is not merged in this way, so just the one for "commercial" is expected.
    const BalanceClassInfo& info = commercial->Info;
    EXPECT_EQ(info.Extended, (std::vector<std::string>{"BuildingProperties", "GridTileProperties"}));
    ASSERT_EQ(info.ClassAttributes.size(), 1u);
    EXPECT_EQ(info.ClassAttributes[0].Key, "commercial");
    EXPECT_FALSE(info.ClassAttributes[0].IsBaseKey);
    // FindField gives null for an unknown key, so each lookup is asserted before the result is
    // used.
    ASSERT_NE(info.FindField("surface"), nullptr);
    EXPECT_EQ(info.FindField("surface")->DeclaredBy, "GridTileProperties");
    ASSERT_NE(info.FindField("profitXP"), nullptr);
    EXPECT_EQ(info.FindField("profitXP")->FieldKind, BalanceFieldInfo::Kind::Hidden);
    ASSERT_NE(info.FindField("gridPositionX"), nullptr);
    EXPECT_EQ(info.FindField("gridPositionX")->FieldKind, BalanceFieldInfo::Kind::Hidden);
    EXPECT_FALSE(info.FindField("gridPositionX")->RequiredKey);
    // The upgrade lists' rules of every building and the profit rules of commercial buildings.
    EXPECT_EQ(info.SortedArrays.size(), 9u);
    // These counts cover inherited rules together with the class's own, so adding or removing a
    // rule on a building base class changes the numbers expected here as well.
    EXPECT_EQ(info.EquallySized.size(), 2u);
    EXPECT_EQ(info.Paired.size(), 1u);
}

TEST(BalanceAnnotations, EveryKeyAConstructorReadsIsAnnotatedWithTheTypeItIsReadAs) {
    for (const AnnotatedPropertyClass& entry : AnnotatedPropertyClasses()) {
        // Abstract classes have no builder. Their keys are still covered, since the concrete
        // classes that extend them carry the same fields and are built.
        if (!entry.Build) continue;
        SCOPED_TRACE(entry.Info.Name);
        EXPECT_THAT(BalanceChecker::CheckReads(entry.Info, entry.Build), IsEmpty());
    }
}

// ---- The shipped configuration

TEST(BalanceAnnotations, TheShippedConfigurationFollowsTheAnnotations) {
    // The text is used as shipped, with no overrides, so a violation here points at the
    // configuration file or at an annotation that no longer describes it.
    const auto dict = Config(ReadFile(std::string(KOR5_SOURCE_DIR) + "/content/kor5.objects.properties"));
    const BalanceChecker checker(AnnotatedPropertyClassInfos());
    EXPECT_THAT(checker.Check(*dict), IsEmpty());

    // The rules had objects to check.
    for (const char* name : {"CommercialBuildingProperties", "CommunityBuildingProperties", "DecorationBuildingProperties",
                             "LandmarkBuildingProperties", "ResidentialBuildingProperties", "LevelProperties",
                             "IslandProperties", "GridTileProperties"}) {
        // An empty list of violations would also result from a file that was not read or from
        // classes that match no object. Requiring at least one object for each of these classes
        // rules that out.
        const AnnotatedPropertyClass* annotated = FindClass(name);
        ASSERT_NE(annotated, nullptr) << name;
        EXPECT_FALSE(BalanceChecker::ObjectsOf(annotated->Info, *dict).empty()) << name;
    }
}

// ---- The configuration checks fail where a rule is broken

const std::string ValidFixture =
    "home.type = residential\n"
    "home.blocksX = 2\n"
    "home.blocksY = 2\n"
    "home.surface = Grass\n"
    "home.constructionDurationSeconds = 60\n"
    "home.demolishDurationSeconds = 10\n"
    "home.movable = true\n"
    "home.destructible = true\n"
    "home.stringReference = home_name\n"
    "home.upgradeCash = [100,200,300]\n"
    "home.upgradeInstantGold = [1,2,3]\n"
    "home.rewardSilverKeys = [0,1,1]\n"
    "home.rewardGoldKeys = [0,0,1]\n"
    "home.unlocks = [1,5,5,10]\n"
    "home.people = [2,4,8]\n"
    "shop.type = commercial\n"
    "shop.blocksX = 1\n"
    "shop.blocksY = 1\n"
    "shop.surface = all\n"
    "shop.constructionDurationSeconds = 60\n"
    "shop.demolishDurationSeconds = 10\n"
    "shop.movable = true\n"
    "shop.destructible = true\n"
    "shop.stringReference = shop_name\n"
    "shop.profitXP = 5\n"
    "shop.profitCash = [10.5,20]\n"
    "shop.profitDurationSeconds = 600\n"
    "shop.jobs = [1,2]\n"
    "shop.conversionMultiplier = 1.5\n"
    "isle.type = island\n"
    "isle.id = 1\n"
    "isle.unlockCostCash = 1000\n"
    "isle.unlockCostGold = 10\n"
    "isle.surfaceTypes = [Grass,0.6,Sand,0.4]\n"
    "level1.type = level\n"
    "[NotOverridable]level1.xpNeeded = 0\n"
    "expansionCost.type = expansionCost\n"
    "expansionCost.cashCost = [100,200]\n";

// Replaces the first occurrence only, working on its own copy so that the shared fixture stays as
// it is. A text that is not found fails the test: without that check, a case that no longer
// matches the fixture would go on testing the valid configuration.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// This is the baseline for the next test. Because the unchanged fixture gives no violations,
// whatever a case reports comes from its one replacement.
TEST(BalanceChecks, TheFixtureFollowsEveryRule) {
    const auto dict = Config(ValidFixture);
    EXPECT_THAT(BalanceChecker(AnnotatedPropertyClassInfos()).Check(*dict), IsEmpty());
}

TEST(BalanceChecks, EachBrokenRuleIsReported) {
    // From must occur in the fixture. An empty To removes the line, which is why such cases
    // include the line break in From.
    struct Case {
        const char* Name;
        std::string From;
        std::string To;
        std::vector<std::string> Violations;
    };
    // Equal neighbours count as ascending: the fixture's [1,5,5,10] passes, while [1,5,3,10] is
    // reported as 3 following 5. A missing list counts as length 0 in the equal-size rule, so
    // removing rewardGoldKeys breaks two rules at once, that one with lengths 3, 3, 3 and 0 and
    // the pairing rule. The messages name the concrete class of the object even when the rule
    // comes from a base, as for home.movable.
    const std::vector<Case> cases = {
        {"unsorted list", "home.unlocks = [1,5,5,10]", "home.unlocks = [1,5,3,10]",
         {"home.unlocks: not in ascending order: 3 follows 5 (ResidentialBuildingProperties)"}},
        {"unsorted decimals", "shop.profitCash = [10.5,20]", "shop.profitCash = [20,10.5]",
         {"shop.profitCash: not in ascending order: 10.5 follows 20 (CommercialBuildingProperties)"}},
        {"unequal lengths", "home.upgradeInstantGold = [1,2,3]", "home.upgradeInstantGold = [1,2]",
         {"home: lists of unequal lengths: upgradeCash 3, upgradeInstantGold 2, rewardSilverKeys 3, rewardGoldKeys 3 "
          "(ResidentialBuildingProperties)"}},
        {"kind's unequal lengths", "shop.jobs = [1,2]", "shop.jobs = [1,2,3]",
         {"shop: lists of unequal lengths: profitCash 2, jobs 3 (CommercialBuildingProperties)"}},
        {"list of a pair missing", "home.rewardGoldKeys = [0,0,1]\n", "",
         {"home: lists of unequal lengths: upgradeCash 3, upgradeInstantGold 3, rewardSilverKeys 3, rewardGoldKeys 0 "
          "(ResidentialBuildingProperties)",
          "home: keys that belong together are apart: has upgradeCash, upgradeInstantGold, rewardSilverKeys, lacks "
          "rewardGoldKeys (ResidentialBuildingProperties)"}},
        {"missing required key", "home.movable = true\n", "",
         {"home.movable: the required key is missing (ResidentialBuildingProperties)"}},
        {"missing required key of a base-key object", "expansionCost.cashCost = [100,200]\n", "",
         {"expansionCost.cashCost: the required key is missing (ExpansionProperties)"}},
        {"unparsable value", "home.constructionDurationSeconds = 60", "home.constructionDurationSeconds = soon",
         {"home.constructionDurationSeconds = soon: does not parse as Int32: Input string was not in a correct format. "
          "(ResidentialBuildingProperties)"}},
        {"unparsable list", "home.people = [2,4,8]", "home.people = 2,4,8",
         {"home.people = 2,4,8: does not parse as List<Int32>: Unable to parse array (ResidentialBuildingProperties)"}},
        {"empty value", "home.stringReference = home_name", "home.stringReference =",
         {"home.stringReference: the value is empty (ResidentialBuildingProperties)"}},
        {"odd key-value list", "isle.surfaceTypes = [Grass,0.6,Sand,0.4]", "isle.surfaceTypes = [Grass,0.6,Sand]",
         {"isle.surfaceTypes: an odd number of elements (3) (IslandProperties)"}},
        {"overridable mark missing", "[NotOverridable]level1.xpNeeded", "level1.xpNeeded",
         {"level1.xpNeeded: the server may not override it, but the text does not mark it [NotOverridable] "
          "(LevelProperties)"}},
    };
    // One checker serves all cases; what changes between them is the dictionary passed to Check.
    const BalanceChecker checker(AnnotatedPropertyClassInfos());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto dict = Config(Replace(ValidFixture, c.From, c.To));
        // Compares the complete list in order, so an additional message fails the case as well as
        // a missing one. A single mistake must not set off unrelated rules.
        EXPECT_THAT(checker.Check(*dict), ElementsAreArray(c.Violations));
    }
}

// ---- The annotation checks fail where an annotation is wrong

// Small property classes whose annotations disagree with their reads.
struct ReadsAnUnannotatedKey : BaseProperties {
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = "fixture"},
        BalancePropertyAttribute{.Key = "count", .ParseType = PropertyParseType::Int32},
    };
    // The values are discarded because the act of reading is what the check observes. "count"
    // agrees with its annotation, so "name" is the only disagreement.
    ReadsAnUnannotatedKey(const PropertiesDictionary& dict, std::string baseKey) : BaseProperties(dict, std::move(baseKey)) {
        (void)GetProperty<std::int32_t>("count", 0);
        (void)GetProperty("name", "unknown");
    }
};

// The opposite mismatch: "gone" is annotated, but the constructor asks only for "count".
struct AnnotatesAnUnreadKey : BaseProperties {
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = "fixture"},
        BalancePropertyAttribute{.Key = "count", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "gone", .ParseType = PropertyParseType::Boolean},
    };
    AnnotatesAnUnreadKey(const PropertiesDictionary& dict, std::string baseKey) : BaseProperties(dict, std::move(baseKey)) {
        (void)GetProperty<std::int32_t>("count", 0);
    }
};

// Shows two ways in which a type can disagree. A value that suits Int32 can also be read as a
// Decimal, so "price" is caught by comparing the types. The sample list [1,2] for "steps" cannot
// be read as a single Int32, so that read fails outright.
struct ReadsAnotherType : BaseProperties {
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = "fixture"},
        BalancePropertyAttribute{.Key = "price", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "steps", .ParseType = PropertyParseType::Int32List},
    };
    ReadsAnotherType(const PropertiesDictionary& dict, std::string baseKey) : BaseProperties(dict, std::move(baseKey)) {
        (void)GetProperty("price", Decimal::Zero);
        (void)GetProperty<std::int32_t>("steps", 0);
    }
};

// Breaks the declaration rules and reads nothing, as CheckDeclarations works on the description
// alone and no object is built. "names" is a list of strings, so it is rejected for sorting but
// accepted in the equal-size rule, where just "count" is at fault. "pairs" and "other" occur in
// rules without having an annotation.
struct BreaksItsOwnRules : BaseProperties {
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = "fixture"},
        BalancePropertyAttribute{.Key = "names", .ParseType = PropertyParseType::StringList},
        BalancePropertyAttribute{.Key = "count", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "count", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "untyped"},
        BalanceSortedArrayPropertiesAttribute{.Key = "names", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "count", .Ascending = true},
        BalanceListCountPropertiesAttribute{.Key = "pairs", .EvenCount = true},
        BalanceEquallySizedPropertiesAttribute{"names", "count"},
        BalancePairedPropertiesAttribute{"names", "other"},
    };
};

// Runs the read check on one of the small classes above. They all take exactly a dictionary and a
// base key, so make_unique is enough. The explicit conversion gives the lambda the base-class
// pointer as its return type instead of a pointer to T.
template <class T>
std::vector<std::string> CheckReadsOf() {
    return BalanceChecker::CheckReads(DescribeBalance<T>(), [](const PropertiesDictionary& dict, std::string baseKey) {
        return std::unique_ptr<BaseProperties>(std::make_unique<T>(dict, std::move(baseKey)));
    });
}

// The expected texts contain the class names with their namespaces but without the leading kor, so
// moving the small classes to another namespace changes the messages.
TEST(BalanceChecks, ReadsThatDisagreeWithTheAnnotationsAreReported) {
    EXPECT_THAT(CheckReadsOf<ReadsAnUnannotatedKey>(),
                ElementsAreArray({"reads 'name' without an annotation (testing::(anonymous namespace)::ReadsAnUnannotatedKey)"}));
    EXPECT_THAT(CheckReadsOf<AnnotatesAnUnreadKey>(),
                ElementsAreArray({"annotates 'gone', which the constructors never read "
                                  "(testing::(anonymous namespace)::AnnotatesAnUnreadKey)"}));
    const std::string of = " (testing::(anonymous namespace)::ReadsAnotherType)";
    // Three messages come from two wrong reads. "price" gives one, while "steps" gives two: the
    // rejected sample value, and the parse failure that was logged while the probe object was
    // being built.
    EXPECT_THAT(CheckReadsOf<ReadsAnotherType>(),
                ElementsAreArray(std::vector<std::string>{"annotates 'price' as Int32, but reads it as Decimal" + of,
                                  "annotates 'steps' as List<Int32>, but the read rejects '[1,2]'" + of,
                                  "building the probe logged: Failed to parse property 'probe.steps = [1,2]' as Int32 : "
                                  "Input string was not in a correct format." +
                                      of}));
}

// The messages are expected in a fixed order: first the faults of single annotations, here the
// repeated key and the missing type, then those of the rules in the order in which the class
// declares them. "count" is annotated twice but reported once as a duplicate.
TEST(BalanceChecks, AnnotationsThatBreakTheirOwnRulesAreReported) {
    const std::string of = " (testing::(anonymous namespace)::BreaksItsOwnRules)";
    EXPECT_THAT(BalanceChecker::CheckDeclarations(DescribeBalance<BreaksItsOwnRules>()),
                ElementsAreArray(std::vector<std::string>{
                    "'count' is annotated more than once (testing::(anonymous namespace)::BreaksItsOwnRules)",
                    "'untyped' has no parse type (testing::(anonymous namespace)::BreaksItsOwnRules)",
                    "a sorted-array rule names 'names', whose elements have no order" + of,
                    "a sorted-array rule names 'count', which holds no list" + of,
                    "a list-count rule names 'pairs', which has no annotation" + of,
                    "an equal-size rule names 'count', which holds no list" + of,
                    "a pairing rule names 'other', which has no annotation" + of,
                }));
}

}  // namespace
}  // namespace kor::testing
