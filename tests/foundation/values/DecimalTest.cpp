/*
 * Checks Decimal arithmetic, rounding, conversion, parsing and formatting, first against a
 * tab-separated reference table and then with hand-written cases. Operands are mostly built by
 * Exact straight from coefficient and scale, so a parsing fault cannot hide an arithmetic one.
 * Results are turned into text by Show, Outcome, Hex or Integer and compared as strings, which
 * makes trailing zeros, the sign of zero and the kind of failure part of what is checked. The
 * tests share no mutable data of their own.
 */
#include "foundation/values/Decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/ProcessLocale.h"
#include "engine/platform/Culture.h"

namespace kor {
namespace {

using u128 = unsigned __int128;

// The exact notation of the reference table: digits with the scale kept, '-' whenever the sign bit
// is set (so "-0.00" is a negative zero with two places). Built from bits, not through Parse.
Decimal Exact(std::string_view text) {
    // Expects well-formed input: one optional leading minus, digits and at most one point, with
    // nothing verified here. "-2.50" gives negative, coefficient 250 and scale 2.
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // MaxValue fills 96 bits, so the digits are gathered in 128 bits and then cut into three
    // 32-bit words. Bits above the 96th would be dropped by the casts, so callers must keep the
    // digits within MaxValue.
    u128 coef = 0;
    int scale = 0;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        coef = coef * 10 + static_cast<unsigned>(c - '0');
        // Trailing zeros count too: this is what keeps "2.50" (250, scale 2) distinct in
        // representation from "2.5" (25, scale 1).
        if (fraction) ++scale;
    }
    return Decimal::FromBits(static_cast<uint32_t>(coef), static_cast<uint32_t>(coef >> 32), static_cast<uint32_t>(coef >> 64),
                             negative, scale);
}

// Inverse of Exact: shows the sign bit of zeros too.
std::string Show(const Decimal& d) { return (d.IsNegative() ? "-" : "") + Decimal::Abs(d).ToString(); }

// The operation runs inside the try, so whatever the callable builds or computes is covered,
// operands included. Each expected failure becomes a fixed word that can stand in a table next to
// ordinary results; an exception of another type escapes and fails the test.
template <typename F>
std::string Outcome(F f) {
    try {
        return Show(f());
    } catch (const DecimalOverflowError&) {
        return "OVERFLOW";
    } catch (const DivideByZeroError&) {
        return "DIVZERO";
    } catch (const FormatError&) {
        return "FORMAT";
    }
}

std::string Unquote(const std::string& quoted) {
    std::string out;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] != '\\') {
            out += quoted[i];
            continue;
        }
        if (quoted[i + 1] == 'u') {
            const unsigned v = static_cast<unsigned>(std::stoul(quoted.substr(i + 2, 4), nullptr, 16));
            if (v < 0x80) {
                out += static_cast<char>(v);
            } else {  // UTF-8, as a caller would hand such text over
                // Two bytes suffice below 0x800: 00E9 becomes C3 A9. From there on three are
                // needed: 202F becomes E2 (0x202F >> 12 is 2), 80 (the middle six bits are zero)
                // and AF (the low six bits are 0x2F).
                if (v < 0x800) {
                    out += static_cast<char>(0xC0 | (v >> 6));
                } else {
                    out += static_cast<char>(0xE0 | (v >> 12));
                    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
                }
                out += static_cast<char>(0x80 | (v & 0x3F));
            }
            // Moves from the backslash to the last hex digit; the loop's own increment then steps
            // past it.
            i += 5;
        } else {
            out += quoted[++i];
        }
    }
    return out;
}

// Prints a fixed width with leading zeros, 8 digits for a four-byte type and 16 otherwise, so
// floating-point results can be compared as bit patterns in text form. Callers pass unsigned
// values, so the widening cast adds no sign bits.
template <typename T>
std::string Hex(T value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, sizeof(T) == 4 ? "%08llX" : "%016llX", static_cast<unsigned long long>(value));
    return buffer;
}

// Counterpart of Outcome for conversions to integers: the number is printed in decimal, and only
// overflow is translated to a word.
std::string Integer(auto f) {
    try {
        return std::to_string(f());
    } catch (const DecimalOverflowError&) {
        return "OVERFLOW";
    }
}

// Every decimal line of the reference table (see tools/decimal-reference): the operation, its
// operands and the result the independent implementation gave, checked bit for bit.
// The table is read under a decimal-comma C and C++ locale: parsing and formatting must not follow it.
TEST(DecimalReferenceTest, EveryLineMatchesTheReferenceImplementation) {
    engine::test::ProcessLocale locale(engine::test::DecimalCommaLocale);
    // Running on without this locale would show nothing about locale independence, so a missing
    // one ends the test as a failure rather than being ignored.
    ASSERT_TRUE(locale.Active()) << engine::test::DecimalCommaLocale << " is not installed (tools/setup generates it)";
    const std::string path = std::string(KOR5_SOURCE_DIR) + "/tests/foundation/data/decimal/reference.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    // Counts the compared lines per operation, which the minimum check after the loop relies on.
    std::map<std::string, int> checked;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        // The operation name comes first and the expected result last, with the operands between
        // them, which is why the comparison below can use f.back() whatever the number of
        // operands.
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        const std::string& op = f[0];
        std::string got;
        // Picks the operation by name. Operations that may legitimately fail go through Outcome or
        // Integer; rounding, comparison and formatting do not, so an exception there fails the
        // test. Floating-point inputs are read as hex bit patterns and bit_cast, which avoids any
        // decimal conversion on the way in, and floating-point results go back through Hex so that
        // even the last bit must agree.
        if (op == "add") got = Outcome([&] { return Exact(f[1]) + Exact(f[2]); });
        else if (op == "sub") got = Outcome([&] { return Exact(f[1]) - Exact(f[2]); });
        else if (op == "mul") got = Outcome([&] { return Exact(f[1]) * Exact(f[2]); });
        else if (op == "div") got = Outcome([&] { return Exact(f[1]) / Exact(f[2]); });
        else if (op == "mod") got = Outcome([&] { return Exact(f[1]) % Exact(f[2]); });
        else if (op == "cmp") got = std::to_string(Decimal::Compare(Exact(f[1]), Exact(f[2])));
        else if (op == "round")
            got = Show(Decimal::Round(Exact(f[1]), std::stoi(f[2]), f[3] == "even" ? MidpointRounding::ToEven : MidpointRounding::AwayFromZero));
        else if (op == "floor") got = Show(Decimal::Floor(Exact(f[1])));
        else if (op == "ceiling") got = Show(Decimal::Ceiling(Exact(f[1])));
        else if (op == "truncate") got = Show(Decimal::Truncate(Exact(f[1])));
        else if (op == "tostring") got = Exact(f[1]).ToString();
        else if (op == "parse") got = Outcome([&] { return Decimal::Parse(Unquote(f[1])); });
        else if (op == "fromfloat") got = Outcome([&] { return Decimal::FromFloat(std::bit_cast<float>(static_cast<uint32_t>(std::stoul(f[1], nullptr, 16)))); });
        else if (op == "fromdouble") got = Outcome([&] { return Decimal::FromDouble(std::bit_cast<double>(static_cast<uint64_t>(std::stoull(f[1], nullptr, 16)))); });
        else if (op == "todouble") got = Hex(std::bit_cast<uint64_t>(Exact(f[1]).ToDouble()));
        else if (op == "tofloat") got = Hex(std::bit_cast<uint32_t>(Exact(f[1]).ToFloat()));
        else if (op == "toint32") got = Integer([&] { return Exact(f[1]).ToInt32(); });
        else if (op == "toint64") got = Integer([&] { return Exact(f[1]).ToInt64(); });
        else continue;  // date-time lines
        // Reached only for operations handled above, since the final branch skips the rest of the
        // loop body. Unknown names are therefore neither compared nor counted, and a misspelt one
        // shows up only if its count falls too low.
        ++checked[op];
        EXPECT_EQ(got, f.back()) << "line " << lineNumber << ": " << line;
    }
    // The table holds thousands of arithmetic cases: a truncated file must not pass quietly.
    for (const char* op : {"add", "sub", "mul", "div", "mod", "round", "parse", "fromfloat", "fromdouble", "tostring"})
        EXPECT_GT(checked[op], 400) << op;
}

// One row of the table below. The expected text uses the notation of Show, so scale and the sign
// of zero matter, or one of the failure words from Outcome.
struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;
};

// Covers the edges of the 96-bit coefficient and of scale 28. A result that needs more digits
// loses decimals, with ties going to the even neighbour, and overflows only if the integer part
// still does not fit.
TEST(DecimalTest, RangeLimitsOverflowAndDivisionByZero) {
    const std::string max = Decimal::MaxValue.ToString();
    const std::string min = Decimal::MinValue.ToString();
    // Some rows worked through: MaxValue ends in 5, so adding 0.5 is a tie that goes up to the
    // even 6 and overflows, while subtracting 0.5 is a tie between 4 and 5 that goes down to 4.
    // 10^28 + 1.5 has no room for a decimal, so the tie between 1 and 2 becomes 2. At scale 28,
    // half a unit becomes 0 and one and a half units become 2. Division subtracts scales where it
    // can, so 6.0 / 2.0 is 3, and a remainder takes the sign of the dividend.
    const ArithmeticCase cases[] = {
        {"79228162514264337593543950335", '+', "1", "OVERFLOW"},
        {"79228162514264337593543950335", '+', "0.4", "79228162514264337593543950335"},
        {"79228162514264337593543950335", '+', "0.5", "OVERFLOW"},  // rounds to the even neighbour above
        {"79228162514264337593543950335", '-', "0.5", "79228162514264337593543950334"},
        {"-79228162514264337593543950335", '-', "1", "OVERFLOW"},
        {"79228162514264337593543950335", '*', "2", "OVERFLOW"},
        {"79228162514264337593543950335", '*', "1.0", "79228162514264337593543950335"},
        {"79228162514264337593543950335", '*', "0.1", "7922816251426433759354395033.5"},
        {"79228162514264337593543950335", '*', "79228162514264337593543950335", "OVERFLOW"},
        {"-79228162514264337593543950335", '*', "79228162514264337593543950335", "OVERFLOW"},
        {"79228162514264337593543950335", '*', "1.0000000000000000000000000001", "OVERFLOW"},
        {"79228162514264337593543950335", '/', "0.1", "OVERFLOW"},
        {"79228162514264337593543950335", '/', "79228162514264337593543950335", "1"},
        {"79228162514264337593543950335", '/', "10", "7922816251426433759354395033.5"},
        {"79228162514264337593543950335", '+', "0.0000000000000000000000000001", "79228162514264337593543950335"},
        {"10000000000000000000000000000", '+', "0.5", "10000000000000000000000000000"},
        {"10000000000000000000000000000", '+', "1.5", "10000000000000000000000000002"},
        {"1", '/', "0", "DIVZERO"},
        {"0", '/', "0", "DIVZERO"},
        {"1", '%', "0", "DIVZERO"},
        {"0.0000000000000000000000000001", '/', "10", "0"},
        {"0.0000000000000000000000000001", '*', "0.1", "0.0000000000000000000000000000"},
        {"0.0000000000000000000000000005", '*', "0.1", "0.0000000000000000000000000000"},
        {"0.0000000000000000000000000015", '*', "0.1", "0.0000000000000000000000000002"},
        {"0.00000000000001", '*', "0.00000000000001", "0.0000000000000000000000000001"},
        {"1", '-', "0.0000000000000000000000000001", "0.9999999999999999999999999999"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "4", "2.5"},
        {"1.000", '/', "1", "1.000"},
        {"6.0", '/', "2.0", "3"},
        {"-1", '+', "1", "-0"},
        {"7.5", '%', "2", "1.5"},
        {"-7.5", '%', "2.00", "-1.50"},
        {"79228162514264337593543950335", '%', "1.0000000000000000000000000000", "0.0000000000000000000000000000"},
    };
    // The table spells the limits out as literals; these two checks tie those literals to the real
    // constants.
    EXPECT_EQ(max, "79228162514264337593543950335");
    EXPECT_EQ(min, "-79228162514264337593543950335");
    for (const auto& c : cases) {
        const Decimal a = Exact(c.a), b = Exact(c.b);
        const std::string got = Outcome([&] {
            // The remainder is the default branch, so a row with a mistyped operator would
            // silently be computed as one.
            switch (c.op) {
                case '+': return a + b;
                case '-': return a - b;
                case '*': return a * b;
                case '/': return a / b;
                default: return a % b;
            }
        });
        EXPECT_EQ(got, c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
    // The error types are the standard families callers catch.
    EXPECT_THROW(Decimal::MaxValue + Decimal::One, std::overflow_error);
    EXPECT_THROW(Decimal::One / Decimal::Zero, std::domain_error);
    EXPECT_THROW(Decimal::Parse("x"), std::invalid_argument);
}

// Equal values may differ in scale or in the sign of zero. Comparison and hash must ignore both,
// while ToString still shows the scale.
TEST(DecimalTest, EqualityAndOrderingCompareValuesNotRepresentations) {
    EXPECT_EQ(Exact("2.50"), Exact("2.5"));
    EXPECT_EQ(Exact("2.50").Hash(), Exact("2.5").Hash());
    EXPECT_EQ(Exact("2.50").ToString(), "2.50");
    EXPECT_EQ(Exact("-0"), Decimal::Zero);
    EXPECT_EQ(Exact("-0.000"), Exact("0"));
    EXPECT_EQ(Exact("-0.000").Hash(), Decimal::Zero.Hash());
    EXPECT_EQ(Exact("-0.00").ToString(), "0.00");  // a negative zero prints without a sign
    // The coefficients are far apart here, so both equality and hash have to cancel the scale
    // before looking at the digits.
    EXPECT_EQ(Exact("100"), Exact("100.0000000000000000000000000"));
    EXPECT_EQ(Exact("100").Hash(), Exact("100.0000000000000000000000000").Hash());
    EXPECT_NE(Exact("0.1"), Exact("0.01"));
    EXPECT_LT(Exact("-0.0001"), Exact("-0"));
    EXPECT_LT(Exact("-2"), Exact("-1.99999"));
    EXPECT_GT(Exact("0.0000000000000000000000000001"), Exact("0"));
    // Both sides have the same coefficient and differ only in scale, so comparing coefficients
    // alone would call them equal.
    EXPECT_LT(Exact("7922816251426433759354395033.5"), Decimal::MaxValue);
    EXPECT_LT(Decimal::MinValue, Decimal::MaxValue);
    EXPECT_TRUE(Exact("1.10") <= Exact("1.1") && Exact("1.10") >= Exact("1.1"));

    // Needs hash and equality to agree: the three spellings of 2.5 collapse into one element and
    // the two zeros into another, leaving two.
    std::unordered_set<Decimal> set{Exact("2.5"), Exact("2.50"), Exact("2.500"), Exact("0"), Exact("-0.0")};
    EXPECT_EQ(set.size(), 2u);

    // Min and Max pick an operand, so ties keep the representation of a fixed side.
    EXPECT_EQ(Decimal::Max(Exact("2.5"), Exact("2.50")).ToString(), "2.5");
    // On this tie Max gave back its first argument and Min gives back its second. Exchanging the
    // operands inside either function would change the printed zeros though the value stays equal.
    EXPECT_EQ(Decimal::Min(Exact("2.5"), Exact("2.50")).ToString(), "2.50");
}

TEST(DecimalTest, ConstructionBitsAndConstants) {
    // The magnitude of INT64_MIN is 2^63, which no int64_t can hold, so the constructor cannot
    // simply negate the signed value. The next check needs all 64 unsigned bits.
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(UINT64_MAX).ToString(), "18446744073709551615");
    EXPECT_EQ(Decimal(-5).ToString(), "-5");
    EXPECT_EQ(Decimal(0u).ToString(), "0");
    EXPECT_EQ(Decimal(int64_t{42}) + Decimal(uint64_t{8}), Decimal(50));
    EXPECT_EQ(Decimal().ToString(), "0");
    EXPECT_EQ(Decimal::One.ToString(), "1");
    EXPECT_EQ(Decimal::MinusOne.ToString(), "-1");

    // The arguments are the low, middle and high words, the sign and the scale: 15 with scale 1
    // and the sign set is -1.5.
    const Decimal d = Decimal::FromBits(15, 0, 0, true, 1);
    EXPECT_EQ(d.ToString(), "-1.5");
    EXPECT_EQ(d.Lo(), 15u);
    EXPECT_EQ(d.Scale(), 1);
    EXPECT_TRUE(d.IsNegative());
    // The sign sits in bit 31 and the scale starts at bit 16, so negative with scale 1 gives
    // 0x80000000 + 0x00010000.
    EXPECT_EQ(d.Flags(), 0x80010000u);
    EXPECT_EQ(Decimal::MaxValue.Lo(), 0xFFFFFFFFu);
    EXPECT_EQ(Decimal::MaxValue.Mid(), 0xFFFFFFFFu);
    EXPECT_EQ(Decimal::MaxValue.Hi(), 0xFFFFFFFFu);
    EXPECT_EQ(Decimal::FromBits(1, 0, 0, false, 28).ToString(), "0.0000000000000000000000000001");
    // Valid scales run from 0 to 28; the neighbours on both sides are refused, not clamped.
    EXPECT_THROW(Decimal::FromBits(1, 0, 0, false, 29), std::invalid_argument);
    EXPECT_THROW(Decimal::FromBits(1, 0, 0, false, -1), std::invalid_argument);

    // The longest texts fit the documented buffer.
    char buffer[Decimal::MaxTextLength];
    // With scale 28 both values need a sign, one digit before the point, the point and 28
    // decimals, 31 characters in all.
    EXPECT_LE(Decimal::FromBits(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, true, 28).FormatTo(buffer, engine::CultureInfo::Invariant().NumberFormat()),
              Decimal::MaxTextLength);
    EXPECT_LE(Decimal::FromBits(1, 0, 0, true, 28).FormatTo(buffer, engine::CultureInfo::Invariant().NumberFormat()), Decimal::MaxTextLength);
}

TEST(DecimalTest, CompoundAssignmentAndUnaryOperators) {
    // Each step works on the result of the one before, so the scale carries through: 9.75 * 2
    // keeps two places as 19.50, and 39.0 % 5 keeps one as 4.0. Inserting a step changes all later
    // expectations.
    Decimal d = Exact("10.5");
    d += Exact("0.25");
    EXPECT_EQ(d.ToString(), "10.75");
    d -= Decimal(1);
    EXPECT_EQ(d.ToString(), "9.75");
    d *= Decimal(2);
    EXPECT_EQ(d.ToString(), "19.50");
    d /= Exact("0.5");
    EXPECT_EQ(d.ToString(), "39.0");  // an exact quotient keeps the natural scale 2 - 1
    d %= Decimal(5);
    EXPECT_EQ(d.ToString(), "4.0");
    EXPECT_EQ((-d).ToString(), "-4.0");
    // Negation flips the sign bit even for zero. ToString would hide that, so the bit is asked for
    // directly.
    EXPECT_EQ(Decimal::Negate(Decimal::Zero).IsNegative(), true);
    EXPECT_EQ(Decimal::Abs(Exact("-3.0")).ToString(), "3.0");
}

TEST(DecimalTest, RoundingModesAndArgumentLimits) {
    struct Case {
        const char* value;
        int decimals;
        MidpointRounding mode;
        const char* expected;
    };
    // 2.345 lies midway between 2.34 and 2.35 and goes to the even 4, while 2.355 goes up to the
    // even 6. Rounding only ever removes places: 2.5000 to two places is 2.50, but 2.5 to three
    // stays 2.5. 2.50001 is past the midpoint, so ToEven still gives 3, and -0.4 keeps its sign as
    // a negative zero.
    const Case cases[] = {
        {"2.5", 0, MidpointRounding::ToEven, "2"},       {"3.5", 0, MidpointRounding::ToEven, "4"},
        {"-2.5", 0, MidpointRounding::ToEven, "-2"},     {"-2.5", 0, MidpointRounding::AwayFromZero, "-3"},
        {"2.345", 2, MidpointRounding::ToEven, "2.34"},  {"2.355", 2, MidpointRounding::ToEven, "2.36"},
        {"2.5000", 2, MidpointRounding::ToEven, "2.50"}, {"2.5", 3, MidpointRounding::ToEven, "2.5"},
        {"-0.4", 0, MidpointRounding::ToEven, "-0"},     {"2.50001", 0, MidpointRounding::ToEven, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Show(Decimal::Round(Exact(c.value), c.decimals, c.mode)), c.expected) << c.value;
    // Without arguments Round goes to a whole number and sends ties to even; passing only a mode
    // changes the tie rule.
    EXPECT_EQ(Decimal::Round(Exact("12.5")).ToString(), "12");
    EXPECT_EQ(Decimal::Round(Exact("12.5"), MidpointRounding::AwayFromZero).ToString(), "13");
    // Floor goes towards negative infinity, Ceiling towards positive infinity and Truncate towards
    // zero. Show is used because Ceiling turns -0.5 into a negative zero, which ToString would
    // print as plain 0.
    EXPECT_EQ(Show(Decimal::Floor(Exact("-0.5"))), "-1");
    EXPECT_EQ(Show(Decimal::Ceiling(Exact("-0.5"))), "-0");
    EXPECT_EQ(Show(Decimal::Ceiling(Exact("2.1"))), "3");
    EXPECT_EQ(Show(Decimal::Truncate(Exact("-7.9"))), "-7");
    EXPECT_THROW(Decimal::Round(Decimal::One, 29), std::out_of_range);
    EXPECT_THROW(Decimal::Round(Decimal::One, -1), std::out_of_range);
}

TEST(DecimalTest, SinglePrecisionKeepsSevenSignificantDigits) {
    // The value the old level formula produces for level 46 in single precision.
    const float m = 46.0f * 0.175f + 0.1f;
    EXPECT_EQ(Decimal::FromFloat(m).ToString(), "8.150001");
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    // The literal is 2^24 + 1, which a float cannot hold, so it is already 16777216 before the
    // call; seven significant digits then make it 16777220.
    EXPECT_EQ(Decimal::FromFloat(16777217.0f).ToString(), "16777220");
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    // Doubles keep fifteen significant digits instead of seven, hence fifteen threes.
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0).ToString(), "0.333333333333333");
    // NaN and infinity are reported as overflow, like a number that is too large. Too small is no
    // error: 1e-30 lies below the last of the 28 places and becomes zero.
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()), DecimalOverflowError);
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::infinity()), DecimalOverflowError);
    EXPECT_THROW(Decimal::FromDouble(1e29), DecimalOverflowError);
    EXPECT_EQ(Decimal::FromDouble(1e-30), Decimal::Zero);
    EXPECT_EQ(Exact("2.5").ToDouble(), 2.5);
    EXPECT_EQ(Exact("-2.5").ToFloat(), -2.5f);
    EXPECT_EQ(Exact("-7.99").ToInt32(), -7);
    EXPECT_THROW(Exact("2147483648").ToInt32(), DecimalOverflowError);
    // The fraction is cut off before the range is judged, so a value slightly below INT64_MIN
    // still converts. Checking the range first would reject it.
    EXPECT_EQ(Exact("-9223372036854775808.9").ToInt64(), INT64_MIN);
    EXPECT_THROW(Exact("9223372036854775808").ToInt64(), DecimalOverflowError);
}

TEST(DecimalTest, ParseAndFormatWithTheDeviceNumberFormat) {
    // The three formats differ in their separators: German uses a decimal comma with points for
    // grouping, Farsi a slash as decimal separator, and French a decimal comma with spaces for
    // grouping.
    const engine::NumberFormatInfo german = engine::CultureInfo::ByName("de-DE").NumberFormat();
    const engine::NumberFormatInfo farsi = engine::CultureInfo::ByName("fa-IR").NumberFormat();
    const engine::NumberFormatInfo french = engine::CultureInfo::ByName("fr-FR").NumberFormat();

    EXPECT_EQ(Exact("2.50").ToString(german), "2,50");
    EXPECT_EQ(Exact("-2.50").ToString(farsi), "-2/50");
    EXPECT_EQ(Decimal::Parse("1.234,5", german).ToString(), "1234.5");
    // A point is a group separator in this format: the documented surprise of device-format reads.
    EXPECT_EQ(Decimal::Parse("2.5", german).ToString(), "25");
    EXPECT_EQ(Decimal::Parse("2/5", farsi).ToString(), "2.5");
    EXPECT_EQ(Decimal::Parse("1 234,5", french).ToString(), "1234.5");
    // With no format given, the point is the decimal separator, commas group digits and spaces
    // around the number are accepted.
    EXPECT_EQ(Decimal::Parse(" 1,234.5 ").ToString(), "1234.5");

    // Starts at One, which none of the failing texts below spells, so an accidental write to the
    // target would be noticed.
    Decimal out = Decimal::One;
    EXPECT_FALSE(Decimal::TryParse("2,5,", german, out));
    EXPECT_FALSE(Decimal::TryParse("1e3", out));
    // One above MaxValue. TryParse folds this into false like bad syntax, whereas Parse, further
    // down, keeps overflow and bad format apart as different exceptions.
    EXPECT_FALSE(Decimal::TryParse("79228162514264337593543950336", out));
    EXPECT_EQ(out, Decimal::One);  // a failed read leaves the target alone
    EXPECT_TRUE(Decimal::TryParse("-0.50", out));
    EXPECT_EQ(out.ToString(), "-0.50");
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950336"), DecimalOverflowError);
    EXPECT_THROW(Decimal::Parse(""), FormatError);
    EXPECT_THROW(Decimal::Parse("12 34"), FormatError);
    // The point is neither a decimal nor a group separator in the French format, so unlike the
    // German "2.5" above this is refused.
    EXPECT_THROW(Decimal::Parse("1.5", french), FormatError);

    // Text written in one format reads back the same value in that format.
    for (const char* text : {"0", "-1.5", "123456789.000", "0.0000000000000000000000000001", "-79228162514264337593543950335"}) {
        // Comparing through Show demands that the scale survives as well: 123456789.000 must come
        // back with its three zeros, not merely as an equal value.
        const Decimal d = Exact(text);
        EXPECT_EQ(Show(Decimal::Parse(d.ToString(german), german)), Show(d)) << text;
        EXPECT_EQ(Show(Decimal::Parse(d.ToString())), Show(d)) << text;
    }
}

}  // namespace
}  // namespace kor
