/*
 * Checks how typed lookups in a string dictionary turn stored text into integers, bools, doubles,
 * decimals and strings, and when they hand back the caller's default. The type of the default
 * picks the conversion, so one stored text can parse under one type and fall back under another.
 * The suite runs once per device culture, and the expected values stay the same for each.
 */
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>

#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/ParsingUtility.h"

namespace kor {
namespace {

class ParsingUtilityTest : public testing::UnderDeviceCulture {};

TEST_P(ParsingUtilityTest, ReadsServerValuesInvariantlyWithDefaults) {
    testing::LogCapture log;
    OrderedStringDictionary answer{{"int", " 42 "},    {"neg", "-7"},      {"point", "4.0"},    {"exp", "1e3"},
                                   {"big", "2147483648"}, {"flag", "TRUE"}, {"digit", "1"},     {"half", "0.5"},
                                   {"groups", "1,000.5"}, {"sci", "2.5e-1"}, {"trail", "5-"},   {"empty", ""},
                                   {"text", "hello"}};
    EXPECT_EQ(ParsingUtility::Get(answer, "int", 0), 42);
    EXPECT_EQ(ParsingUtility::Get(answer, "neg", 0), -7);
    // Integer reads refuse a point or an exponent even when the number is whole, so "4.0" and
    // "1e3" give -1.
    EXPECT_EQ(ParsingUtility::Get(answer, "point", -1), -1);
    EXPECT_EQ(ParsingUtility::Get(answer, "exp", -1), -1);
    // One above the 32-bit maximum: the int read falls back, the 64-bit read below returns it.
    EXPECT_EQ(ParsingUtility::Get(answer, "big", -1), -1);
    EXPECT_EQ(ParsingUtility::Get(answer, "missing", -1), -1);
    EXPECT_EQ(ParsingUtility::Get(answer, "big", std::int64_t{-1}), 2147483648);
    EXPECT_EQ(ParsingUtility::Get(answer, "trail", -1), -1);

    EXPECT_TRUE(ParsingUtility::Get(answer, "flag", false));
    EXPECT_FALSE(ParsingUtility::Get(answer, "digit", false));

    EXPECT_DOUBLE_EQ(ParsingUtility::Get(answer, "half", 0.0), 0.5);
    EXPECT_DOUBLE_EQ(ParsingUtility::Get(answer, "groups", 0.0), 1000.5);
    EXPECT_DOUBLE_EQ(ParsingUtility::Get(answer, "sci", 0.0), 0.25);
    EXPECT_DOUBLE_EQ(ParsingUtility::Get(answer, "text", 9.0), 9.0);

    EXPECT_EQ(ParsingUtility::Get(answer, "half", Decimal::Zero), Decimal::Parse("0.5"));
    // A trailing minus is accepted for decimals but not for integers.
    EXPECT_EQ(ParsingUtility::Get(answer, "trail", Decimal::Zero), Decimal(-5));
    EXPECT_EQ(ParsingUtility::Get(answer, "sci", Decimal::One), Decimal::One);

    EXPECT_EQ(ParsingUtility::Get(answer, "text", "x"), "hello");
    // An empty text is a value; only an absent key yields the default.
    EXPECT_EQ(ParsingUtility::Get(answer, "empty", "x"), "");
    EXPECT_EQ(ParsingUtility::Get(answer, "missing", "x"), "x");

    std::map<std::string, std::string> ordered{{"n", "3"}};
    std::unordered_map<std::string, std::string> hashed{{"n", "0.25"}};
    EXPECT_EQ(ParsingUtility::Get(ordered, "n", 0), 3);
    EXPECT_EQ(ParsingUtility::Get(hashed, "n", Decimal::Zero), Decimal::Parse("0.25"));

    // Falling back is silent, for bad text as for missing keys.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Warnings().empty());
}

KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(ParsingUtilityTest);

}  // namespace
}  // namespace kor
