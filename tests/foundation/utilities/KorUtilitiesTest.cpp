/*
 * Checks the choice of a text key by quantity, decimal rounding, and the copying of a collider's
 * outline. The first two are plain functions run over tables of cases, and a failing row prints
 * its inputs. Only the collider test works on scene objects and therefore sets up a harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/utilities/KorUtilities.h"

using kor::Decimal;
using kor::RoundingMethod;

namespace {

struct QuantityCase {
    float quantity;
    const char* expected;
};

TEST(KorUtilities, QuantityKeyPicksTheSingularOrPluralForm) {
    const std::vector<QuantityCase> cases{
        {1.0f, "fish$1"},   {0.0f, "fish$1"},  {0.5f, "fish$1"}, {0.9999999f, "fish$1"}, {1.0000001f, "fish$1"},
        {2.0f, "fish$n"},   {1.5f, "fish$n"},  {1.01f, "fish$n"}, {-0.5f, "fish$n"},      {-1.0f, "fish$n"},
        {-1e-44f, "fish$1"},  // within eight times the smallest float of 0
    };
    for (const QuantityCase& c : cases) {
        EXPECT_EQ(kor::KorUtilities::QuantityKey(c.quantity, "fish"), c.expected) << c.quantity;
    }
}

// Value and expectation are texts so that they reach Decimal exactly; as binary floats, 0.15 or
// 1.245 would not be true halves.
struct RoundCase {
    const char* value;
    RoundingMethod method;
    int precision;
    const char* expected;
};

TEST(KorUtilities, RoundByMethodAndPrecision) {
    // A value that matches none of the rounding methods used in the table.
    const auto other = static_cast<RoundingMethod>(7);
    // For halves the last kept digit decides: 1.235 lies between 1.23 and 1.24 and goes up to the
    // even 4, while 1.245 goes down to that same 4. Ceiling and Floor go by direction and not by
    // size, so -1.239 rises to -1.23 and -0.01 falls to -0.1.
    const std::vector<RoundCase> cases{
        // Nearest: halves to the even neighbour.
        {"2.5", RoundingMethod::Nearest, 0, "2"},
        {"3.5", RoundingMethod::Nearest, 0, "4"},
        {"-2.5", RoundingMethod::Nearest, 0, "-2"},
        {"2.51", RoundingMethod::Nearest, 0, "3"},
        {"0.15", RoundingMethod::Nearest, 1, "0.2"},
        {"0.25", RoundingMethod::Nearest, 1, "0.2"},
        {"1.235", RoundingMethod::Nearest, 2, "1.24"},
        {"1.245", RoundingMethod::Nearest, 2, "1.24"},
        {"1.2345678", RoundingMethod::Nearest, 5, "1.23457"},
        // Ceiling and Floor.
        {"1.234", RoundingMethod::Ceiling, 2, "1.24"},
        {"1.230", RoundingMethod::Ceiling, 2, "1.23"},
        {"-1.239", RoundingMethod::Ceiling, 2, "-1.23"},
        {"1.1", RoundingMethod::Ceiling, 0, "2"},
        {"-1.5", RoundingMethod::Floor, 0, "-2"},
        {"1.239", RoundingMethod::Floor, 2, "1.23"},
        {"-0.01", RoundingMethod::Floor, 1, "-0.1"},
        {"7.99", RoundingMethod::Floor, 0, "7"},
        // A precision of 0 or below rounds to whole numbers.
        {"2.5", RoundingMethod::Nearest, -3, "2"},
        {"1.1", RoundingMethod::Ceiling, -1, "2"},
        {"-1.1", RoundingMethod::Floor, -2, "-2"},
        // Any other method leaves the value as it is.
        {"1.234", other, 2, "1.234"},
        {"2.5", other, 0, "2.5"},
        // Large precisions: the power still fits a decimal.
        {"0.123456789012345678", RoundingMethod::Floor, 15, "0.123456789012345"},
    };
    for (const RoundCase& c : cases) {
        const Decimal result = kor::KorUtilities::Round(Decimal::Parse(c.value), c.method, c.precision);
        EXPECT_EQ(result, Decimal::Parse(c.expected))
            << c.value << " method " << static_cast<int>(c.method) << " precision " << c.precision << " gave "
            << result.ToString();
    }
}

// Two ways to overflow: with precision 29 the power of ten itself no longer fits, and with
// MaxValue a factor of 10 is already too much. Both must throw instead of returning a wrong
// number.
TEST(KorUtilities, RoundBeyondTheDecimalRangeIsAnError) {
    EXPECT_THROW(kor::KorUtilities::Round(Decimal::One, RoundingMethod::Nearest, 29), kor::DecimalOverflowError);
    EXPECT_THROW(kor::KorUtilities::Round(Decimal::MaxValue, RoundingMethod::Floor, 1), kor::DecimalOverflowError);
}

TEST(KorUtilities, CopyPathsFromCopiesTheOutline) {
    engine::testing::Harness harness;
    auto& from = engine::GameObject::Create("from").AddComponent<engine::PolygonCollider2D>();
    auto& to = engine::GameObject::Create("to").AddComponent<engine::PolygonCollider2D>();
    // The target starts with more points than the source, so leftover or appended points would
    // show up in the size check.
    to.SetPoints({{9, 9}, {8, 8}, {7, 7}, {6, 6}});
    from.SetPoints({{0, 0}, {2, 0}, {1, 3}});
    kor::KorUtilities::CopyPathsFrom(to, from);
    ASSERT_EQ(to.Points().size(), 3u);
    EXPECT_EQ(to.Points()[2].x, 1.0f);
    EXPECT_EQ(to.Points()[2].y, 3.0f);
    // The source must keep its outline: the points are copied, not moved.
    EXPECT_EQ(from.Points().size(), 3u);
}

}  // namespace
