/*
 * Checks currency amounts from text to storage. The parameterised tests parse text and calculate
 * once under each device culture in the instantiation at the end, so an amount that depends on the
 * decimal separator fails there. The plain tests run once: they map names to types and write a
 * currency to a storage dictionary and back. Expected amounts are built from text, so no binary
 * floating-point rounding enters the comparisons.
 */
#include <string>

#include <gtest/gtest.h>

#include "currency/Currency.h"
#include "currency/CurrenciesEarnedReason.h"
#include "currency/CurrenciesSpentReason.h"
#include "foundation/config/ConfigTestSupport.h"

namespace kor {
namespace {

// Keeps the scale of the text: "2.50" and "2.5" are equal as values but print differently, and the
// ToString checks rely on that.
Decimal D(const char* text) { return Decimal::Parse(text); }

class CurrencyTest : public testing::UnderDeviceCulture {};

TEST_P(CurrencyTest, TextFormIsInvariantOnEveryDevice) {
    struct Case {
        const char* Text;
        const char* Name;
        const char* Amount;
    };
    const Case cases[] = {
        {"Gold,2.5", "Gold", "2.5"},   // never Gold 25 under a decimal-comma culture
        {"Cash, 100 ", "Cash", "100"}, {"Cash,-5", "Cash", "-5"}, {"Cash,5-", "Cash", "-5"},
        {" Gold,1", " Gold", "1"},     // the name is taken untrimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Currency currency = Currency::Parse(c.Text);
        EXPECT_EQ(currency.Name(), c.Name);
        EXPECT_EQ(currency.Value(), D(c.Amount));
    }
    EXPECT_EQ(Currency::Parse(""), Currency::Invalid);
    EXPECT_EQ(Currency::Parse("empty"), Currency::Invalid);
    EXPECT_FALSE(Currency::Parse("empty").IsValid());

    struct Failure {
        const char* Text;
        const char* Message;
    };
    // The number of entries is checked before the amount is read. "Gold,2,5" splits into three
    // entries and fails on the count, while "Gold,1e3" has two and fails on the number, since
    // exponents are refused.
    const Failure failures[] = {
        {"Gold", "currencyString does not contain two entries."},
        {"Gold,1,Cash,2", "currencyString does not contain two entries."},
        {"Gold,2,5", "currencyString does not contain two entries."},
        {"Gold,1e3", "1e3 could not be parsed to decimal."},
        {"Gold,", " could not be parsed to decimal."},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.Text);
        try {
            Currency::Parse(f.Text);
            // Reached only when Parse returns. ADD_FAILURE does not leave the loop, so the
            // remaining rows are still tried.
            ADD_FAILURE() << "parsed";
        } catch (const FormatError& error) {
            EXPECT_EQ(std::string(error.what()), f.Message);
        }
    }
}

TEST_P(CurrencyTest, ValueOperations) {
    Currency gold = Currency::GoldCurrency(D("2.5"));
    EXPECT_EQ(gold.Multiply(D("3")), Currency("Gold", D("7.5")));
    EXPECT_EQ(gold.Multiply(D("3"), RoundingMethod::Nearest, 0), Currency("Gold", 8));  // 7.5 -> 8 (even)
    EXPECT_EQ(gold.Multiply(D("1"), RoundingMethod::Nearest, 0), Currency("Gold", 2));  // 2.5 -> 2 (even)
    EXPECT_EQ(gold.Multiply(D("1"), RoundingMethod::Ceiling, 0), Currency("Gold", 3));
    EXPECT_EQ(gold + D("0.5"), Currency("Gold", 3));
    EXPECT_EQ(-gold, Currency("Gold", D("-2.5")));
    // Equality ignores the scale of the amount but not the case of the name, which is why 2.50
    // matches here and "gold" differs on the next line.
    EXPECT_EQ(gold, Currency("Gold", D("2.50")));
    EXPECT_NE(gold, Currency("gold", D("2.5")));
    EXPECT_TRUE(gold.IsMatchingName("Gold"));
    EXPECT_FALSE(gold.IsMatchingName("GOLD"));
    EXPECT_EQ(Currency("Gold", D("2.50")).ToString(), "Gold:2.50");
    EXPECT_EQ(Currency::CashCurrency(100).ToString(), "Cash:100");
    EXPECT_EQ(Currency::LevelUpCurrency(1).Name(), "LevelUp");
    EXPECT_EQ(Currency::Invalid.Name(), "Invalid");
    EXPECT_EQ(Currency::Invalid.Value(), Decimal::Zero);
}

TEST(CurrencyTypeTest, NamesMapToTypesWithLevelUpAsExperience) {
    struct Case {
        const char* Name;
        CurrencyType Type;
    };
    // LevelUp is listed under XP although the enum has its own LevelUp member, which the ToString
    // check below still prints by name. The lookup is case-sensitive, so "cash" ends as Unknown.
    const Case cases[] = {
        {"Cash", CurrencyType::Cash},           {"Gold", CurrencyType::Gold},
        {"XP", CurrencyType::XP},               {"LevelUp", CurrencyType::XP},
        {"SilverKey", CurrencyType::SilverKey}, {"GoldKey", CurrencyType::GoldKey},
        {"Token", CurrencyType::Token},         {"Crane", CurrencyType::Crane},
        {"FishingRod", CurrencyType::FishingRod}, {"Fish", CurrencyType::Fish},
        {"Building", CurrencyType::Building},   {"Invalid", CurrencyType::Unknown},
        {"cash", CurrencyType::Unknown},        {"Diamonds", CurrencyType::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Currency(c.Name, 1).ToCurrencyType(), c.Type);
    }
    EXPECT_EQ(ToString(CurrencyType::Unknown), "Unknown");
    EXPECT_EQ(ToString(CurrencyType::LevelUp), "LevelUp");
    EXPECT_EQ(ToString(CurrenciesEarnedReason::FlyingStartDeal), "FlyingStartDeal");
    EXPECT_EQ(static_cast<int>(CurrenciesEarnedReason::FriendGift), 17);
    EXPECT_EQ(ToString(CurrenciesSpentReason::CheatMenu), "CheatMenu");
    // The numbers matter as well as the names: the conversion process saves its spent reason as an
    // integer, so renumbering would change what existing saves mean.
    EXPECT_EQ(static_cast<int>(CurrenciesSpentReason::CraneOffer), 23);
}

TEST(CurrencyStorageTest, StorageFormWithDefaults) {
    StorageDictionary stored = Currency("Gold", D("2.50")).Serialize();
    EXPECT_EQ(stored.Get<std::string>("Name", std::string()), "Gold");
    EXPECT_EQ(stored.Get<Decimal>("Value", Decimal::Zero).ToString(), "2.50");
    EXPECT_EQ(Currency(stored), Currency("Gold", D("2.5")));

    // Absent keys fall back to defaults instead of throwing. The default name is "unknown", not
    // the "Invalid" of Currency::Invalid. With parentheses in place of the braces this would
    // declare a function.
    Currency missing{StorageDictionary()};
    EXPECT_EQ(missing.Name(), "unknown");
    EXPECT_EQ(missing.Value(), Decimal::Zero);

    StorageDictionary wrong;
    // A double where a Decimal is expected. A value of the wrong type throws; it is not treated
    // like a missing one, which would give zero.
    wrong.Set("Value", 2.5);
    EXPECT_THROW(Currency{wrong}, std::exception);
}

// Without an instantiation the TEST_P bodies above would not run at all.
KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(CurrencyTest);

}  // namespace
}  // namespace kor
