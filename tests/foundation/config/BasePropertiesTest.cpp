/*
 * Checks how configuration text becomes typed values, which errors a failed read logs, and which
 * texts the static parsers accept. Most reads go through one path: a dictionary is built from
 * text, an object key is wrapped in properties, and a value is asked for with a default that a
 * failed read returns. The defaults mostly differ from the expected values, so a fallback cannot
 * pass for a successful parse. The tests run under each device culture and must give the same
 * results. One log recorder serves a whole test, so a test that counts errors clears it first or
 * knows it is still empty.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/FeatureFlagProperties.h"
#include "foundation/config/Parser.h"

namespace kor {
namespace {

// The base text is handed over unparsed, while the overrides go through the property file parser
// here. With obj.n=3 in the text and obj.n=4 in the overrides, a read of n gives 4.
CombinedPropertiesDictionary Config(std::string_view text, std::string_view overrides = "") {
    return CombinedPropertiesDictionary(ConfigurationText{text},
                                        PropertiesDictionary(Parser::ParsePropertyFileFormat(overrides)));
}

// Typed reads of one object "obj" whose single key "v" holds the given text.
class TypedReads : public testing::UnderDeviceCulture {
protected:
    template <class T>
    T Read(std::string_view text, const T& defaultValue) {
        // The text is pasted in as the rest of the last line, so a newline inside it would start
        // another entry instead of being part of the value. Each read replaces the dictionary of
        // the one before.
        _dict = std::make_unique<CombinedPropertiesDictionary>(Config("obj.type=test\nobj.v=" + std::string(text)));
        BaseProperties props(*_dict, "obj");
        return props.GetProperty("v", defaultValue);
    }

    // Starts recording when the fixture is constructed and sums up the errors of all reads in the
    // test until Clear is called.
    testing::LogCapture _log;
    std::unique_ptr<CombinedPropertiesDictionary> _dict;
};

TEST_P(TypedReads, ScalarsReadInTheInvariantFormat) {
    struct IntCase {
        const char* Text;
        std::int32_t Expected;
        bool Fails;
    };
    // Commas between digits are dropped, a sign may lead or trail, and a fraction is accepted only
    // when it is all zeros: "5.00" reads as 5 but "5.5" fails. "2147483648" is one above the
    // largest 32-bit value and fails rather than wrapping. No accepted text here stands for -1, so
    // -1 can only be the default.
    const IntCase ints[] = {
        {"42", 42, false},        {" 7 ", 7, false},    {"-3", -3, false},       {"3-", -3, false},
        {"+8", 8, false},         {"1,000", 1000, false}, {"5.0", 5, false},     {"5.00", 5, false},
        {"2147483647", 2147483647, false}, {"-2147483648", INT32_MIN, false},
        {"5.5", -1, true},        {"1e3", -1, true},    {"2147483648", -1, true}, {"abc", -1, true},
        {"", -1, true},           {",5", -1, true},     {"1 000", -1, true},     {"--5", -1, true},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.Text);
        // Without this, errors of earlier cases would be counted in the check below.
        _log.Clear();
        EXPECT_EQ(Read<std::int32_t>(c.Text, -1), c.Expected);
        EXPECT_EQ(_log.Errors().size(), c.Fails ? 1u : 0u);
    }

    // The largest 64-bit value is read even with grouping commas; one more overflows and gives the
    // default 0.
    EXPECT_EQ(Read<std::int64_t>("9,223,372,036,854,775,807", 0), INT64_MAX);
    EXPECT_EQ(Read<std::int64_t>("9223372036854775808", 0), 0);

    EXPECT_FLOAT_EQ(Read<float>("0.5", 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(Read<float>("1,000.25", 0.0f), 1000.25f);
    EXPECT_FLOAT_EQ(Read<float>("0,5", -1.0f), 5.0f);  // ',' only groups digits
    EXPECT_FLOAT_EQ(Read<float>("1e3", -1.0f), -1.0f);
    EXPECT_DOUBLE_EQ(Read<double>("-0.125", 0.0), -0.125);
    EXPECT_DOUBLE_EQ(Read<double>("0.1", 0.0), 0.1);
    EXPECT_DOUBLE_EQ(Read<double>(".5", 0.0), 0.5);

    // Comparing the text shows that the trailing zero survives the parse. The next check compares
    // by value, where only the number matters.
    EXPECT_EQ(Read<Decimal>("2.50", Decimal::Zero).ToString(), "2.50");
    EXPECT_EQ(Read<Decimal>("1,234.5", Decimal::Zero), Decimal::Parse("1234.5"));
    EXPECT_EQ(Read<Decimal>("1e3", Decimal::MinusOne), Decimal::MinusOne);

    // The default is the opposite of the expected value in both reads, so they pass only if letter
    // case and outer blanks are really ignored.
    EXPECT_TRUE(Read<bool>("True", false));
    EXPECT_FALSE(Read<bool>(" FALSE ", true));
    _log.Clear();
    EXPECT_TRUE(Read<bool>("yes", true));
    ASSERT_EQ(_log.Errors().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The reason after the colon is left open.
    EXPECT_EQ(_log.Errors()[0].rfind("Failed to parse property 'obj.v = yes' as Boolean : ", 0), 0u) << _log.Errors()[0];

    EXPECT_EQ(Read<std::string>("two words", std::string("x")), "two words");
    EXPECT_EQ(Read<std::string>("", std::string("x")), "");
}

TEST_P(TypedReads, ListsAndNestedLists) {
    using Ints = std::vector<std::int32_t>;
    using Strings = std::vector<std::string>;
    // Empty items are dropped, so the doubled comma yields three elements rather than a failure or
    // a zero.
    EXPECT_EQ(Read<Ints>("[1, 2,,3]", {}), (Ints{1, 2, 3}));
    // An empty list is a successful parse, so the default {9} must not come back.
    EXPECT_EQ(Read<Ints>("[]", {9}), Ints{});
    // The scalar reads take "1,000" as one thousand; here the text splits into "1" and "000", and
    // the latter reads as 0.
    EXPECT_EQ(Read<Ints>("[1,000]", {}), (Ints{1, 0}));  // inside a list the comma separates
    // Only the part between the brackets counts, so text on either side does no harm.
    EXPECT_EQ(Read<Ints>("ignored[4,5]ignored", {}), (Ints{4, 5}));
    EXPECT_EQ(Read<Strings>("[ a , b c ]", {}), (Strings{"a", "b c"}));
    EXPECT_EQ(Read<std::vector<float>>("[0.5, 1.25]", {}), (std::vector<float>{0.5f, 1.25f}));
    EXPECT_EQ(Read<std::vector<double>>("[0.5]", {}), (std::vector<double>{0.5}));
    EXPECT_EQ(Read<std::vector<Decimal>>("[0.1, 2]", {}), (std::vector<Decimal>{Decimal::Parse("0.1"), Decimal(2)}));
    EXPECT_EQ(Read<std::vector<std::int64_t>>("[5000000000]", {}), (std::vector<std::int64_t>{5000000000}));

    struct Failure {
        const char* Text;
        const char* Description;
    };
    // Both brackets must be there and in the right order, which "]1,2[" breaks. In the last case
    // one bad element fails the whole list: the result is the default {7}, not the {1} read before
    // it.
    const Failure failures[] = {
        {"1,2", "Unable to parse array"},
        {"]1,2[", "Unable to parse array"},
        {"[1,2", "Unable to parse array"},
        {"[1,x]", "Input string was not in a correct format."},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.Text);
        _log.Clear();
        EXPECT_EQ(Read<Ints>(f.Text, Ints{7}), Ints{7});
        ASSERT_EQ(_log.Errors().size(), 1u);
        EXPECT_EQ(_log.Errors()[0], std::string("Failed to parse property 'obj.v = ") + f.Text + "' as List<Int32> : " +
                                        f.Description);
    }

    using Nested = std::vector<std::vector<std::string>>;
    // The bar separates the inner lists and the comma their elements. Empty parts vanish at both
    // levels, so the next text, with its doubled bar and trailing comma, gives the same result.
    EXPECT_EQ(Read<Nested>("[a,b|c]", {}), (Nested{{"a", "b"}, {"c"}}));
    EXPECT_EQ(Read<Nested>("[a,,b||c,]", {}), (Nested{{"a", "b"}, {"c"}}));
    using NestedInts = std::vector<std::vector<std::int32_t>>;
    EXPECT_EQ(Read<NestedInts>("[1,2|3]", {}), (NestedInts{{1, 2}, {3}}));
    _log.Clear();
    // The default is itself empty, so the value alone would not tell a failure from an empty list;
    // the logged error does.
    EXPECT_EQ(Read<Nested>("a,b|c", {}), Nested{});
    ASSERT_EQ(_log.Errors().size(), 1u);
    EXPECT_NE(_log.Errors()[0].find("Unable to parse nested array"), std::string::npos);
}

TEST_P(TypedReads, MissingKeysAndUnsupportedTypes) {
    auto dict = Config("obj.type=test\nobj.flags=[true,false]\nobj.n=3\n", "obj.n=4\nobj.extra=1\n");
    BaseProperties props(dict, "obj");
    EXPECT_EQ(props.Type(), "test");
    EXPECT_EQ(props.BaseKey(), "obj");
    EXPECT_TRUE(props.HasProperty("n"));
    EXPECT_FALSE(props.HasProperty("extra"));  // overrides never add keys

    // A missing key: the default, silently, whatever `optional` says.
    EXPECT_EQ(props.GetProperty("missing", std::string("fallback"), false), "fallback");
    // This key stands only in the overrides, so it counts as missing and its 1 is not read.
    EXPECT_EQ(props.GetProperty("extra", 11, true), 11);
    EXPECT_TRUE(_log.Errors().empty());

    // The server's value is the one read.
    EXPECT_EQ(props.GetProperty("n", 0), 4);
    // A repeated read must give the same value as the first.
    EXPECT_EQ(props.GetProperty("n", 0), 4);

    // A type no reader supports fails on a present key, every time it is read.
    EXPECT_EQ(props.GetProperty("flags", std::vector<bool>{true}), std::vector<bool>{true});
    EXPECT_EQ(props.GetProperty("flags", std::vector<bool>{true}), std::vector<bool>{true});
    // One error for each of the two reads. The log was checked to be empty above and the reads of
    // n succeed, so no Clear is needed.
    ASSERT_EQ(_log.Errors().size(), 2u);
    EXPECT_NE(_log.Errors()[0].find("is not a supported property type"), std::string::npos) << _log.Errors()[0];

    // An object without entries can still be wrapped; its type is then empty instead of an error.
    BaseProperties untyped(dict, "nothing");
    EXPECT_EQ(untyped.Type(), "");
}

TEST_P(TypedReads, StaticParsers) {
    EXPECT_EQ(BaseProperties::ParseInt(" 12 "), 12);
    EXPECT_EQ(BaseProperties::ParseLong("-5,000"), -5000);
    EXPECT_FLOAT_EQ(BaseProperties::ParseFloat("2.5"), 2.5f);
    EXPECT_DOUBLE_EQ(BaseProperties::ParseDouble("2.5"), 2.5);
    EXPECT_EQ(BaseProperties::ParseDecimal("2.5"), Decimal::Parse("2.5"));
    // The static parsers take no default, so bad text surfaces as an exception that the caller has
    // to handle.
    EXPECT_THROW(BaseProperties::ParseInt("x"), std::exception);
    EXPECT_EQ(BaseProperties::Parse<std::int32_t>("3"), 3);
    EXPECT_THROW(BaseProperties::Parse<char16_t>("3"), PropertyParseError);

    // Elements keep their blanks here, as " a " shows, while a typed read of a string list trims
    // them. Empty elements are dropped in both.
    EXPECT_EQ(BaseProperties::ParseStringList("[ a ;b;;c]", ";"), (std::vector<std::string>{" a ", "b", "c"}));
    // The callback turns each element's text into a value, so "[1, 2]" becomes 2*1 and 2*2. The
    // second text may carry the blank after the comma, which ParseInt accepts.
    auto doubled = BaseProperties::ParseList<int>("[1, 2]", [](std::string_view t) { return 2 * BaseProperties::ParseInt(t); });
    EXPECT_EQ(doubled, (std::vector<int>{2, 4}));
    auto jagged = BaseProperties::ParseJaggedList<int>("[1|2, 3]", [](std::string_view t) { return BaseProperties::ParseInt(t); });
    EXPECT_EQ(jagged, (std::vector<std::vector<int>>{{1}, {2, 3}}));
}

// TryParse accepts exactly the texts Parse accepts, with the same values, and refuses the others
// without throwing.
template <class T>
void ExpectTryParseAgrees(std::string_view text) {
    // Stays empty when Parse throws, which turns the exception into a state that can be compared
    // with the result of TryParse.
    std::optional<T> thrown;
    try {
        thrown = BaseProperties::Parse<T>(text);
    } catch (const std::exception&) {
    }
    std::optional<T> quiet;
    EXPECT_NO_THROW(quiet = BaseProperties::TryParse<T>(text)) << text;
    EXPECT_EQ(quiet.has_value(), thrown.has_value()) << PropertyType<T>::Name() << " of '" << text << "'";
    // When just one of them has a value, the check above has already reported it, and reading the
    // empty one would be undefined.
    if (quiet && thrown) {
        EXPECT_EQ(*quiet, *thrown) << PropertyType<T>::Name() << " of '" << text << "'";
    }
}

TEST_P(TypedReads, TryParseAgreesWithParse) {
    // Each text is tried as every type below, so one text can be good for some and bad for others:
    // "2147483648" overflows 32 bits but fits 64, and "[1|2, 3]" is a nested list but no scalar
    // number.
    for (std::string_view text : {"12", " -5,000 ", "7-", "5.0", "5.5", "2147483648", "9223372036854775808", "1e3", "",
                                  "  ", "TRUE", " false ", "yes", "[1, 2,3]", "[1,,2]", "[1|2, 3]", "[]", "[1, x]", "1, 2]",
                                  "]1[", "[a ; b]", "0.0000001", "-79228162514264337593543950336", "1,000.25"}) {
        ExpectTryParseAgrees<bool>(text);
        ExpectTryParseAgrees<std::int32_t>(text);
        ExpectTryParseAgrees<std::int64_t>(text);
        ExpectTryParseAgrees<float>(text);
        ExpectTryParseAgrees<double>(text);
        ExpectTryParseAgrees<Decimal>(text);
        ExpectTryParseAgrees<std::string>(text);
        ExpectTryParseAgrees<std::vector<std::int32_t>>(text);
        ExpectTryParseAgrees<std::vector<Decimal>>(text);
        ExpectTryParseAgrees<std::vector<std::string>>(text);
        ExpectTryParseAgrees<std::vector<std::vector<std::int32_t>>>(text);
    }
    EXPECT_FALSE(BaseProperties::TryParse<char16_t>("3").has_value()) << "an unsupported type parses nothing";
}

TEST_P(TypedReads, KeyValueLists) {
    auto tryDecimal = [](std::string_view text, Decimal& value) { return Decimal::TryParse(text, value); };
    // The list alternates names and values. The callback reports a bad value by returning false,
    // so one bad entry need not end the whole conversion.
    auto pairs = BaseProperties::ParseKeyValue<Decimal>({"SilverKey", "100", "Gold", "0.5"}, tryDecimal);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, "SilverKey");
    EXPECT_EQ(pairs[0].second, Decimal(100));
    EXPECT_EQ(pairs[1].second, Decimal::Parse("0.5"));
    EXPECT_TRUE(_log.Errors().empty());

    // An odd count rejects the whole list, including the complete pair "a", "1".
    EXPECT_TRUE(BaseProperties::ParseKeyValue<Decimal>({"a", "1", "b"}, tryDecimal).empty());
    ASSERT_EQ(_log.Errors().size(), 1u);
    EXPECT_EQ(_log.Errors()[0], "Cannot parse to Key-Value as the list contains an uneven amount of elements.");

    _log.Clear();
    // The pair with "x" is skipped and logged. The second "b" replaces the value 2 with 3 instead
    // of adding an entry, and it accounts for the second error.
    auto skipped = BaseProperties::ParseKeyValue<Decimal>({"a", "x", "b", "2", "b", "3"}, tryDecimal);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].first, "b");
    EXPECT_EQ(skipped[0].second, Decimal(3));
    ASSERT_EQ(_log.Errors().size(), 2u);
    EXPECT_EQ(_log.Errors()[0], "Cannot parse value 'x' to 'Decimal'");
}

TEST_P(TypedReads, FeatureFlags) {
    // The text holds no flag entries, so both getters must fall back to their own defaults, which
    // differ: one is off and the other on.
    auto empty = Config("other.type=x\n");
    FeatureFlagProperties defaults(empty, FeatureFlagProperties::BaseKeyName);
    EXPECT_FALSE(defaults.LandmarkIAPsEnabled());
    EXPECT_TRUE(defaults.CashBuildingsForGoldAfterMaxEnabled());

    // Each flag is set to the opposite of its default, so a getter that ignored the text would
    // fail.
    auto set = Config("featureFlags.landmarkIAPsEnabled=TRUE\nfeatureFlags.cashBuildingsForGoldAfterMaxEnabled=false\n");
    FeatureFlagProperties flags(set, "featureFlags");
    EXPECT_TRUE(flags.LandmarkIAPsEnabled());
    EXPECT_FALSE(flags.CashBuildingsForGoldAfterMaxEnabled());
    EXPECT_TRUE(_log.Errors().empty());
}

// The TEST_P bodies above run only through this line, once for each device culture.
KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(TypedReads);

}  // namespace
}  // namespace kor
