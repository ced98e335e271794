/*
 * Checks a collection of named decimal amounts: its queries, arithmetic, text and storage forms,
 * and the text shown to players. Most tests are tables whose operands are parsed from short texts
 * and whose results are dumped back to text, since equality overlooks zero entries and order. The
 * table results are computed before the loops run, so the later checks of the operands also prove
 * that no operation changed them. The parameterised tests run under device cultures, whose number
 * formats must not affect parsing or printing. The last fixture instead switches the shared
 * culture of the localization and puts it back after each test.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "currency/Currencies.h"
#include "currency/CurrenciesText.h"
#include "foundation/utilities/KorUtilities.h"
#include "localization/Localization.h"
#include "foundation/config/ConfigTestSupport.h"

namespace kor {
namespace {

// A decimal keeps the digits after its point as written: "0.50" prints as 0.50, not 0.5, and the
// expected dumps rely on this.
Decimal D(const char* text) { return Decimal::Parse(text); }
Currencies C(const char* text) { return Currencies::Parse(text); }

// The entries in order with their amounts as written ("Cash 100, Gold 0"), so that a table row
// checks names, order and zero entries, which equality ignores.
std::string Dump(const Currencies& currencies) {
    std::string text;
    for (const auto& entry : currencies) {
        // The separator goes before every entry but the first, so an empty collection dumps as an
        // empty text.
        if (!text.empty()) text += ", ";
        text += entry.Name + " " + entry.Value.ToString();
    }
    return text;
}

// The tests of this class get their parameters from the instantiation further down; without it
// they would have no culture to run under.
class CurrenciesTest : public testing::UnderDeviceCulture {};

TEST_P(CurrenciesTest, Queries) {
    Currencies c = C("Cash,100,Gold,-2,XP,0");
    struct Case {
        const char* Name;
        const char* Value;
        // Contains is true even for a zero amount and Positive needs one above zero, while
        // Approximate accepts -2 and rejects 0.
        bool Contains, Positive, Approximate;
    };
    // Names are case-sensitive, so "cash" is absent. Queries answer 0 and false for absent and
    // empty names; only writing an empty name throws.
    const Case cases[] = {
        {"Cash", "100", true, true, true},  {"Gold", "-2", true, false, true}, {"XP", "0", true, false, false},
        {"Token", "0", false, false, false}, {"", "0", false, false, false},  {"cash", "0", false, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        EXPECT_EQ(c.GetValue(k.Name), D(k.Value));
        EXPECT_EQ(c.Contains(k.Name), k.Contains);
        EXPECT_EQ(c.ContainsPositive(k.Name), k.Positive);
        EXPECT_EQ(c.ContainsApproximate(k.Name), k.Approximate);
    }
    EXPECT_EQ(c.KeyCount(), 3);
    EXPECT_TRUE(c.ContainsNegative());
    EXPECT_EQ(c.SumValues(), Decimal(98));
    EXPECT_EQ(Currencies().SumValues(), Decimal::Zero);
    // The balance is Gold -2, which is below even a price of 0, so the currency counts as missing.
    // Having exactly the price, as with Cash 100, is enough.
    EXPECT_TRUE(c.MissingCurrency(Currency::GoldCurrency(0)));
    EXPECT_FALSE(c.MissingCurrency(Currency::CashCurrency(100)));
    EXPECT_TRUE(c.MissingCurrency(Currency::CashCurrency(101)));

    Currencies zero;
    zero.SetValue("Gold", 0);
    EXPECT_TRUE(zero.Contains("Gold"));
    // IsEmpty goes by the amounts and not by the entries: a collection holding just Gold 0 is
    // empty, although its KeyCount is 1.
    EXPECT_TRUE(zero.IsEmpty());
    EXPECT_EQ(zero.KeyCount(), 1);
    EXPECT_TRUE(Currencies().IsEmpty());
    EXPECT_FALSE(C("Cash,1").IsEmpty());
}

TEST_P(CurrenciesTest, PositionsSetRemoveAndConstruction) {
    Currencies c = C("Cash,1,Gold,2,Token,3");
    c.Remove("Cash");
    // Removing an absent name does nothing. Removing Cash closed the gap, so Gold is now at
    // position 0 and Token at 1.
    c.Remove("Absent");
    EXPECT_EQ(c.KeyCount(), 2);
    EXPECT_EQ(c.GetCurrency(0), Currency("Gold", 2));
    EXPECT_EQ(c.GetCurrency(1), Currency("Token", 3));
    // A position past the end or below zero gives Currency::Invalid instead of throwing, as does
    // an absent or empty name.
    EXPECT_EQ(c.GetCurrency(2), Currency::Invalid);
    EXPECT_EQ(c.GetCurrency(-1), Currency::Invalid);
    EXPECT_EQ(c.GetCurrency("Token"), Currency("Token", 3));
    EXPECT_EQ(c.GetCurrency("Cash"), Currency::Invalid);
    EXPECT_EQ(c.GetCurrency(""), Currency::Invalid);

    c.SetValue("Gold", 7);   // keeps its place
    c.SetValue("Cash", 9);   // goes to the end
    EXPECT_EQ(Dump(c), "Gold 7, Token 3, Cash 9");

    // Caught by hand because the message is checked too. The search is case-sensitive, so the
    // lower-case "currency" must appear in addition to the sentence that begins with "Currency".
    try {
        c.SetValue("", 1);
        ADD_FAILURE() << "an empty name was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Currency can't be null or empty."), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("currency"), std::string::npos);
    }
    // The refused write left the entries as they were.
    EXPECT_EQ(Dump(c), "Gold 7, Token 3, Cash 9");
    EXPECT_THROW(Currencies("", 1), std::invalid_argument);
    EXPECT_THROW(Currencies() + Currency("", 1), std::invalid_argument);

    // A repeated name in a list is added up at its first place, 5 + 7 = 12, whereas in a parsed
    // text the later amount replaces the earlier one.
    std::vector<Currency> array{Currency("Cash", 5), Currency("Gold", 1), Currency("Cash", 7)};
    EXPECT_EQ(Dump(Currencies(array)), "Cash 12, Gold 1");
    EXPECT_EQ(Dump(Currencies{{"XP", 3}}), "XP 3");
    EXPECT_EQ(Dump(Currencies("Gold", D("0.50"))), "Gold 0.50");

    // More names than fit inside the object: same behaviour, same order.
    Currencies many;
    for (int i = 0; i < 12; ++i) many.SetValue("C" + std::to_string(i), i);
    Currencies copy = many;
    // The copy has its own entries: removing C0 from it leaves all 12 in the source.
    copy.Remove("C0");
    EXPECT_EQ(many.KeyCount(), 12);
    EXPECT_EQ(copy.KeyCount(), 11);
    // Without C0 the eleven remaining names take positions 0 to 10, so C11 is the last.
    EXPECT_EQ(copy.GetCurrency(10), Currency("C11", 11));
    Currencies moved = std::move(copy);
    EXPECT_EQ(moved.GetCurrency(0), Currency("C1", 1));
    // Each operand holds C11 with 11, which adds up to 22; the moved-from copy is not read again.
    EXPECT_EQ((many + moved).GetValue("C11"), Decimal(22));
}

TEST_P(CurrenciesTest, DerivedCollections) {
    struct Case {
        const char* Name;
        Currencies Result;
        const char* Expected;
    };
    // One zero, one negative and one positive amount: WithoutNegative drops the zero as well and
    // keeps XP alone, while WithoutEmpty keeps the negative Gold.
    Currencies mixed = C("Cash,0,Gold,-1,XP,2");
    // Against this balance a price of Gold 7, Token 1 and Cash 100 lacks 2 Gold and the whole
    // Token. Cash is covered exactly and gets no entry.
    Currencies balance = C("Cash,100,Gold,5");
    // Cap takes the smaller of the wanted and the own amount, in the order of its argument: Gold
    // 10 against 5 gives 5, and XP, which is not owned, stays as a zero entry. The flag matters
    // when the own amount is negative: with true, Gold -2 counts as 0; with false it sets no limit
    // and the wanted 10 stays.
    const Case cases[] = {
        {"WithoutNegative", mixed.WithoutNegative(), "XP 2"},
        {"WithoutEmpty", mixed.WithoutEmpty(), "Gold -1, XP 2"},
        {"Filter", C("Cash,1,Gold,2,Token,3").Filter({"Gold", "Absent"}), "Cash 1, Token 3"},
        {"Filter list", C("Cash,1,Gold,2").Filter(std::vector<std::string>{"Cash", "Gold"}), ""},
        {"Missing", C("Cash,10").MissingCurrencies(C("Cash,25,Gold,0")), "Cash 15"},
        {"Missing several", balance.MissingCurrencies(C("Gold,7,Token,1,Cash,100")), "Gold 2, Token 1"},
        {"Missing none", balance.MissingCurrencies(C("Cash,50")), ""},
        {"Cap", balance.Cap(C("Gold,10,XP,3"), true), "Gold 5, XP 0"},
        {"Cap keep flag", balance.Cap(C("Gold,10,XP,3"), false), "Gold 5, XP 0"},
        {"Cap negative own zero", C("Gold,-2").Cap(C("Gold,10"), true), "Gold 0"},
        {"Cap negative own kept", C("Gold,-2").Cap(C("Gold,10"), false), "Gold 10"},
        {"Cap negative wanted", Currencies().Cap(C("Gold,-4"), true), "Gold -4"},
        {"Cap below own", balance.Cap(C("Cash,30"), true), "Cash 30"},
        {"Round", C("Cash,2.5,Gold,3.5").Round(), "Cash 2, Gold 4"},
        {"Round ceiling", C("Cash,2.1").Round(RoundingMethod::Ceiling), "Cash 3"},
        {"Round floor", C("Cash,-1.5").Round(RoundingMethod::Floor), "Cash -2"},
        {"Round precision", C("Cash,1.234").Round(RoundingMethod::Ceiling, 2), "Cash 1.24"},
        {"Round nearest precision", C("Cash,1.245").Round(2), "Cash 1.24"},
    };
    // Round without a method takes halves to the even digit: 2.5 becomes 2, 3.5 becomes 4, and
    // 1.245 to two places becomes 1.24. Floor goes towards the lower number, so -1.5 becomes -2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Dump(c.Result), c.Expected);
    }
    EXPECT_EQ(Dump(mixed), "Cash 0, Gold -1, XP 2");  // operands unchanged
}

TEST_P(CurrenciesTest, Arithmetic) {
    Currencies a = C("Cash,100,Gold,5");
    Currencies b = C("Gold,2,XP,10");
    struct Case {
        const char* Name;
        Currencies Result;
        const char* Expected;
    };
    // A result lists the left operand's entries first and then the names found only on the right,
    // so a + b and b + a differ in order. A name absent on the left counts as 0, which makes XP
    // -10 in a - b. Multiplying adds up the decimal places: 100 times 1.5 prints as 150.0.
    const Case cases[] = {
        {"a + b", a + b, "Cash 100, Gold 7, XP 10"},
        {"b + a", b + a, "Gold 7, XP 10, Cash 100"},
        {"a - b", a - b, "Cash 100, Gold 3, XP -10"},
        {"a + c", a + Currency::XPCurrency(4), "Cash 100, Gold 5, XP 4"},
        {"a - c", a - Currency::CashCurrency(40), "Cash 60, Gold 5"},
        {"-a", -a, "Cash -100, Gold -5"},
        {"a * m", a * D("1.5"), "Cash 150.0, Gold 7.5"},
        {"m * a", D("2") * a, "Cash 200, Gold 10"},
        {"a / m", a / D("4"), "Cash 25, Gold 1.25"},
        {"empty + b", Currencies() + b, "Gold 2, XP 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Dump(c.Result), c.Expected);
    }
    EXPECT_EQ(Dump(a), "Cash 100, Gold 5");
    EXPECT_EQ(Dump(b), "Gold 2, XP 10");

    EXPECT_THROW(a / Decimal::Zero, DivideByZeroError);
    // Doubling this amount exceeds the range of the decimal, which throws instead of wrapping
    // round or stopping at the limit.
    EXPECT_THROW(C("Cash,79228162514264337593543950335") * D("2"), DecimalOverflowError);
}

TEST_P(CurrenciesTest, EqualityIgnoresZeroEntriesAndOrder) {
    struct Case {
        const char* A;
        const char* B;
        bool Equal;
    };
    // An absent name equals a zero amount, and decimals compare by value, so 1 equals 1.0. Names
    // still have to match in case.
    const Case cases[] = {
        {"Cash,1,Gold,0", "Cash,1.0", true}, {"Cash,1", "Cash,1,Gold,1", false}, {"Cash,1,Gold,2", "Gold,2,Cash,1", true},
        {"", "Gold,0,XP,0", true},           {"Cash,1", "Cash,2", false},        {"Cash,1", "cash,1", false},
        {"Cash,1,Gold,0", "Cash,1,XP,0", true}, {"Gold,-1", "Gold,-1.00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " vs " + c.B);
        EXPECT_EQ(C(c.A) == C(c.B), c.Equal);
        // The operands are swapped and the other form of comparison is used, so an extra non-zero
        // entry must be noticed on either side.
        EXPECT_EQ(C(c.B).Equals(C(c.A)), c.Equal);
    }
    std::optional<Currencies> none;
    std::optional<Currencies> some = C("Cash,1");
    EXPECT_TRUE(none == std::optional<Currencies>());
    // An absent collection never equals a present one here; two present ones compare by the rules
    // above, zero entries included.
    EXPECT_FALSE(some == none);
    EXPECT_TRUE(some != none);
    EXPECT_TRUE(some == std::optional<Currencies>(C("Cash,1,Gold,0")));
}

TEST_P(CurrenciesTest, AbsentOperandsGiveCopiesNeverSharedObjects) {
    // A configured price shared by every user of a property object.
    const std::optional<Currencies> configured = C("Gold,5");
    const std::optional<Currencies> none;

    std::optional<Currencies> sum = none + configured;
    ASSERT_TRUE(sum);
    EXPECT_NE(&*sum, &*configured);
    // Writing to the result would change the configured price if the two shared their entries, so
    // the 5 must survive the 999.
    sum->SetValue("Gold", 999);
    EXPECT_EQ(configured->GetValue("Gold"), Decimal(5));

    std::optional<Currencies> left = configured + none;
    left->SetValue("Gold", 1);
    std::optional<Currencies> difference = configured - none;
    difference->SetValue("Gold", 2);
    EXPECT_EQ(Dump(*configured), "Gold 5");

    // An absent left operand counts as an empty collection, so subtracting Gold 5 from it gives
    // Gold -5.
    EXPECT_EQ(Dump(*(none - configured)), "Gold -5");
    // With both operands absent the result is absent too, not an empty collection.
    EXPECT_FALSE(none - none);
    EXPECT_FALSE(none + none);
    EXPECT_EQ(Dump(*(none + Currency::GoldCurrency(3))), "Gold 3");
    EXPECT_EQ(Dump(*(none - Currency::GoldCurrency(3))), "Gold -3");
    // The name is checked even when there is no collection to add it to.
    EXPECT_THROW(none + Currency("", 3), std::invalid_argument);
    // Negating or scaling an absent collection leaves it absent.
    EXPECT_FALSE(-none);
    EXPECT_FALSE(none * D("2"));
    EXPECT_FALSE(D("2") * none);
    EXPECT_FALSE(none / D("2"));
    EXPECT_EQ(Dump(*(configured * D("2"))), "Gold 10");
    EXPECT_EQ(Dump(*(configured + configured)), "Gold 10");
    EXPECT_EQ(Dump(*(-configured)), "Gold -5");
}

TEST_P(CurrenciesTest, TextForm) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // Spaces around names and amounts are dropped, and a minus sign may follow the number. A
    // repeated name keeps its first place but takes the last amount, so Gold 5 becomes Gold 6 and
    // stays before Cash. The word "empty" gives no entries, although any other single part fails.
    const Case cases[] = {
        {"Cash,100,Gold,5", "Cash 100, Gold 5"},
        {" Gold , 2.5", "Gold 2.5"},  // invariant on every device: never Gold 25
        {"Cash,100,Cash,50", "Cash 50"},
        {"Gold,5,Cash,1,Gold,6", "Gold 6, Cash 1"},
        {"Cash,-5", "Cash -5"},
        {"Cash,5-", "Cash -5"},
        {"Cash,0.50", "Cash 0.50"},
        {"Diamonds,3", "Diamonds 3"},
        {"LevelUp,1", "LevelUp 1"},
        {"empty", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Dump(Currencies::Parse(c.Text)), c.Expected);
    }

    struct Failure {
        const char* Text;
        const char* Message;
    };
    // The number of parts is checked first: "Cash,100," has three and fails for that, while
    // "Cash," has two and fails for its empty amount. In "Cash,1,," the second pair lacks both
    // name and amount, and the amount is the one reported.
    const Failure failures[] = {
        {"Cash,100,", "currenciesString 'Cash,100,' does not contains an even amount of entries."},
        {"Cash", "currenciesString 'Cash' does not contains an even amount of entries."},
        {"Cash,1e3", "The second value of an entry could not be parsed to long: 1e3."},
        {"Cash,", "The second value of an entry could not be parsed to long: ."},
        {"Cash,$5", "The second value of an entry could not be parsed to long: $5."},
        {"Cash,1,,", "The second value of an entry could not be parsed to long: ."},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.Text);
        try {
            Currencies::Parse(f.Text);
            ADD_FAILURE() << "parsed";
        } catch (const FormatError& error) {
            EXPECT_EQ(std::string(error.what()), f.Message);
        }
    }
    // The amount is readable here, so the name, empty once its space is dropped, causes the
    // failure, and with another exception type than a malformed text.
    EXPECT_THROW(Currencies::Parse(" ,5"), std::invalid_argument);

    EXPECT_EQ(C("Cash,100,Gold,2.50").ToString(), "{[Cash, 100],[Gold, 2.50]}");
    EXPECT_EQ(Currencies().ToString(), "{}");
}

TEST_P(CurrenciesTest, StorageForm) {
    Currencies c = C("Gold,5,Cash,0");
    StorageDictionary stored = c.Serialize();
    // The zero entry is stored too, so a collection read back has the same names and not just an
    // equal value.
    ASSERT_EQ(stored.InternalDictionary()->Size(), 2u);
    std::vector<std::string> keys;
    for (const auto& entry : *stored.InternalDictionary()) {
        keys.emplace_back(entry.Key());
        // TryGet gives null when the value has another type, so this proves that amounts are
        // stored as decimals.
        EXPECT_NE(entry.Value.TryGet<Decimal>(), nullptr);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Gold", "Cash"}));

    Currencies back(stored);
    EXPECT_EQ(Dump(back), "Gold 5, Cash 0");
    EXPECT_TRUE(back.Contains("Cash"));

    StorageDictionary wrong;
    wrong.Set("Gold", Decimal(5));
    // An integer is not converted to a decimal when read; one such entry makes the whole
    // construction throw.
    wrong.Set("Cash", std::int32_t{3});
    EXPECT_THROW(Currencies{wrong}, std::exception);
    EXPECT_TRUE(Currencies(StorageDictionary()).IsEmpty());
}

KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(CurrenciesTest);

}  // namespace
}  // namespace kor

namespace kor {
namespace {

// The display text of an amount in the English culture; restores the culture it found.
class CurrenciesDisplayTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the switch below, or TearDown would restore the wrong culture. If no
        // available culture is named English, the current one stays in force.
        _previous = Localization::CurrentCulture();
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
    }
    void TearDown() override {
        if (_previous != nullptr) Localization::SetCurrentCulture(_previous);
    }

private:
    // Points to a culture owned elsewhere; null means that there is nothing to restore.
    const Localization::Culture* _previous = nullptr;
};

TEST_F(CurrenciesDisplayTextTest, ShowsCashGoldAndExperienceRoundedInThatOrder) {
    struct Row {
        const char* amount;
        const char* text;
    };
    // Amounts are rounded before it is decided what to show: Cash 0.4 becomes 0 and disappears,
    // while XP 1.5 becomes 2. The order is fixed whatever the order of the entries, and "0" stands
    // in when nothing is left to show, even if other currencies such as SilverKey are held.
    const Row rows[] = {
        {"XP,5,Cash,100", "100 Cash, 5 Experience"},
        {"Gold,0,SilverKey,3", "0"},
        {"", "0"},
        {"Gold,2.5,Cash,1234.5,Token,9", "1,234 Cash, 2 Gold"},  // halves to even, tokens not shown
        {"Cash,0.4,XP,1.5", "2 Experience"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CurrenciesText::LocalizedString(Currencies::Parse(row.amount))->Translate(), row.text) << row.amount;
    }
}

}  // namespace
}  // namespace kor
