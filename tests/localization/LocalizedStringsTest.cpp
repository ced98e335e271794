// The translatable texts of the three cultures: numbers (separators, grouping, the Farsi minus sign
// after the number, digits 0-9 everywhere), dates in each culture's calendar, time spans by unit,
// percentages, casing, rich-text tags (mirrored right to left) and the shared literals.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/DateTime.h"
#include "foundation/values/Decimal.h"
#include "foundation/values/TimeSpan.h"
#include "localization/Localization.h"
#include "localization/LocalizedStrings.h"

namespace kor {
namespace {

// Throws for an unknown identifier, so a typing error in a test stops it there. The unnamed
// namespace keeps this function local to its source file, so a function of the same name in
// another test file does not clash at link time.
const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

class LocalizedStringsTest : public ::testing::Test {
protected:
    // The tests leave a culture selected, and that choice is shared by the whole process.
    void TearDown() override { Localization::ResetForTesting(); }

    // The text in each culture: Farsi, Chinese, English.
    static std::vector<std::string> InEveryCulture(const ILocalizedStringPtr& text) {
        // The text is built once by the caller and translated after each switch, so it must pick
        // its form when Translate runs, not when it is created. English stays selected afterwards.
        std::vector<std::string> shown;
        // This order has to match the order of the expected texts in the case tables.
        for (const char* culture : {"Farsi", "Chinese_Simplified", "English"}) {
            Localization::SetCurrentCulture(&CultureNamed(culture));
            shown.push_back(text->Translate());
        }
        return shown;
    }
};

using Texts = std::vector<std::string>;

TEST_F(LocalizedStringsTest, NumbersInTheThreeCultures) {
    struct Case {
        const char* what;
        ILocalizedStringPtr text;
        Texts shown;  // Farsi, Chinese, English
    };
    // With true as the last argument, Float groups the digits and pads to the given decimals; with
    // false it does neither, and in Farsi the minus then leads. Halves round away from zero: -1.25
    // with one decimal gives -1.3, and -2.5 as a whole number gives -3. When rounding leaves zero,
    // as with -0.001, the sign is dropped. A count of -1 takes the culture's default, two decimals
    // in all three. Percentage takes an int as whole percent but a float as a fraction, so 0.125f
    // shows as 12.5.
    const Case cases[] = {
        {"grouped int", Localization::Integer(1234567), {"1,234,567", "1,234,567", "1,234,567"}},
        {"negative long", Localization::Integer(std::int64_t{-1234}), {"1,234-", "-1,234", "-1,234"}},
        {"decimal to whole", Localization::Integer(Decimal::Parse("-2.5")), {"3-", "-3", "-3"}},
        {"zero", Localization::Integer(0), {"0", "0", "0"}},
        {"trailing zeroes", Localization::Float(3.0, 2, true), {"3/00", "3.00", "3.00"}},
        {"no trailing zeroes", Localization::Float(3.0, 2, false), {"3", "3", "3"}},
        {"grouped decimals", Localization::Float(12345.678, 2, true), {"12,345/68", "12,345.68", "12,345.68"}},
        {"half away from zero", Localization::Float(Decimal::Parse("0.125"), 2, true), {"0/13", "0.13", "0.13"}},
        {"ungrouped fraction", Localization::Float(12345.5f, 2, false), {"12345/5", "12345.5", "12345.5"}},
        {"custom form leads with the sign", Localization::Float(-1.25, 1, false), {"-1/3", "-1.3", "-1.3"}},
        {"negative grouped", Localization::Float(-1234.5, 1, true), {"1,234/5-", "-1,234.5", "-1,234.5"}},
        {"culture's default decimals", Localization::Float(2.5f, -1, true), {"2/50", "2.50", "2.50"}},
        {"a rounded-away minus", Localization::Float(-0.001, 2, true), {"0/00", "0.00", "0.00"}},
        {"whole percentage", Localization::Percentage(40), {"40\u066A", "40%", "40%"}},
        {"fraction percentage", Localization::Percentage(0.125f, 1), {"12/5\u066A", "12.5%", "12.5%"}},
        {"percentage without trailing zeroes", Localization::Percentage(0.5f, 2), {"50\u066A", "50%", "50%"}},
    };
    // The case's label is printed on failure, since the compared lists alone do not say which
    // input they came from.
    for (const Case& c : cases) EXPECT_EQ(InEveryCulture(c.text), c.shown) << c.what;

    // A negative count of decimals has no form without trailing zeroes.
    EXPECT_THROW(Localization::Float(1.0, -1, false), std::invalid_argument);
}

TEST_F(LocalizedStringsTest, DatesInEachCulturesCalendar) {
    // 5 March 2024 is 15 Esfand 1402 in the Persian solar calendar.
    const DateTime moment(2024, 3, 5, 14, 7, 9);
    struct Case {
        const char* what;
        ILocalizedStringPtr text;
        Texts shown;
    };
    // The numeric form is day-month-year in all three cultures. Esfand is the twelfth Persian
    // month, which gives 15-12-1402, and 20 March 2024 is the day on which the year 1403 begins.
    // English short time uses the 12-hour clock, with a narrow no-break space (U+202F) before PM.
    // The moment's 9 seconds appear in none of the forms.
    const Case cases[] = {
        {"date", Localization::Date(moment), {"15-12-1402", "05-03-2024", "05-03-2024"}},
        {"long", Localization::LongDateTime(moment),
         {"15 \u0627\u0633\u0641\u0646\u062F 1402 14:07", "05 \u4E09\u6708 2024 14:07", "05 March 2024 14:07"}},
        {"short time", Localization::ShortDateTime(moment), {"14:07", "14:07", "2:07\u202FPM"}},
        {"first day of the Persian year", Localization::Date(DateTime(2024, 3, 20, 9, 0, 0)),
         {"01-01-1403", "20-03-2024", "20-03-2024"}},
    };
    for (const Case& c : cases) EXPECT_EQ(InEveryCulture(c.text), c.shown) << c.what;

    // Month names of each culture's calendar come from the locale data.
    const auto farsiMonths = CultureNamed("Farsi").Info().MonthNames();
    // An ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(farsiMonths.size(), 12u);
    EXPECT_EQ(farsiMonths[0], "\u0641\u0631\u0648\u0631\u062F\u06CC\u0646");  // Farvardin
    EXPECT_EQ(CultureNamed("English").Info().MonthNames()[11], "December");
    EXPECT_EQ(CultureNamed("Chinese_Simplified").Info().MonthNames()[0], "\u4E00\u6708");
}

TEST_F(LocalizedStringsTest, TimeSpansShowTheLeadingUnitAndThoseAfterIt) {
    auto span = [](int days, int hours, int minutes, int seconds) { return TimeSpan(days, hours, minutes, seconds); };
    struct Case {
        const char* what;
        ILocalizedStringPtr text;
        Texts shown;
    };
    // The text starts at the largest unit that is not zero. FullTimeSpan may run down to the
    // seconds, TimeSpan shows at most two units and ShortTimeSpan one, cut off rather than
    // rounded: 1 h 59 min is "1h". With true, the text ends at the first zero unit, so 1 day 0
    // hours 5 minutes is just "1d" and the minutes are lost too. With false, the zero is written
    // out, as in "1d 0h".
    const Case cases[] = {
        {"full, a zero hour hides what follows", Localization::FullTimeSpan(span(1, 0, 5, 0), true),
         {"1 \u0631\u0648\u0632", "1\u5929", "1d"}},
        {"two parts, a zero hour shown", Localization::TimeSpan(span(1, 0, 0, 0), false),
         {"1 \u0631\u0648\u0632 0 \u0633\u0627\u0639\u062A", "1\u5929 0\u5C0F\u65F6", "1d 0h"}},
        {"full from the hours", Localization::FullTimeSpan(span(0, 2, 3, 4), true),
         {"2 \u0633\u0627\u0639\u062A 3 \u062F\u0642\u06CC\u0642\u0647 4 \u062B\u0627\u0646\u06CC\u0647",
          "2\u5C0F\u65F6 3\u5206 4\u79D2", "2h 3m 4s"}},
        {"short, seconds only", Localization::ShortTimeSpan(span(0, 0, 0, 45)), {"45 \u062B\u0627\u0646\u06CC\u0647", "45\u79D2", "45s"}},
        {"short, the hour alone", Localization::ShortTimeSpan(span(0, 1, 59, 0)), {"1 \u0633\u0627\u0639\u062A", "1\u5C0F\u65F6", "1h"}},
        {"zero hidden", Localization::TimeSpan(span(0, 0, 0, 0), true), {"", "", ""}},
        {"zero shown after a space", Localization::TimeSpan(span(0, 0, 0, 0), false),
         {" 0 \u062B\u0627\u0646\u06CC\u0647", " 0\u79D2", " 0s"}},
        {"minutes and seconds", Localization::TimeSpan(span(0, 0, 12, 0), false),
         {"12 \u062F\u0642\u06CC\u0642\u0647 0 \u062B\u0627\u0646\u06CC\u0647", "12\u5206 0\u79D2", "12m 0s"}},
    };
    for (const Case& c : cases) EXPECT_EQ(InEveryCulture(c.text), c.shown) << c.what;
    // The description lists the settings behind the short form: one part, with zeroes not hidden.
    EXPECT_EQ(Localization::ShortTimeSpan(span(0, 0, 0, 45))->ToString(), "[TimeSpan=00:00:45,HideZero=False,#Parts=1]");
}

TEST_F(LocalizedStringsTest, CasingFollowsTheCulture) {
    Localization::SetCurrentCulture(&CultureNamed("English"));
    EXPECT_EQ(Localization::ToUpper(Localization::Key("cash"))->Translate(), "CASH");
    EXPECT_EQ(Localization::ToLower(Localization::Literal("Stra\u00DFE"))->Translate(), "stra\u00DFe");
    EXPECT_EQ(Localization::ToUpper(Localization::Literal("stra\u00DFe"))->Translate(), "STRASSE");
    // The first letter takes two bytes in UTF-8, so a whole character has to be converted, not the
    // first byte.
    EXPECT_EQ(Localization::FirstCharToUpper(Localization::Literal("\u00E9t\u00E9"))->Translate(), "\u00C9t\u00E9");
    // An empty translation stays empty.
    EXPECT_EQ(Localization::FirstCharToUpper(Localization::Literal(""))->Translate(), "");
    // Scripts without case are unchanged.
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    EXPECT_EQ(Localization::ToUpper(Localization::Key("cash"))->Translate(), "\u067E\u0648\u0644 \u0646\u0642\u062F");
}

TEST_F(LocalizedStringsTest, RichTextTagsAreMirroredRightToLeft) {
    // Two spaces in front and one behind make the handling of outer spaces visible. The same
    // object is translated under both cultures.
    const ILocalizedStringPtr spaced = Localization::Literal("  hi there ");
    Localization::SetCurrentCulture(&CultureNamed("English"));
    EXPECT_EQ(Localization::Bold(spaced)->Translate(), "<b>  hi there </b>");
    // Only red, green and blue are written; the alpha of 0.2 is left out. The green part is 0.5 *
    // 255 = 127.5, rounded up to 128, which is 80 in hexadecimal.
    EXPECT_EQ(Localization::Colored(Localization::Literal("x"), engine::Color(1, 0.5f, 0, 0.2f))->Translate(),
              "<color=FF8000>x</color>");
    EXPECT_EQ(Localization::FontSize(Localization::Literal("x"), 24)->Translate(), "<size=24>x</size>");
    EXPECT_EQ(Localization::Italic(Localization::Literal("x"))->Translate(), "<i>x</i>");
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    // The closing tag comes first and the angle brackets are turned round. The two leading spaces
    // come out as one here, while English keeps both.
    EXPECT_EQ(Localization::Bold(spaced)->Translate(), ">/b< hi there >b<");
}

TEST_F(LocalizedStringsTest, CombinatorsAndSharedLiterals) {
    Localization::SetCurrentCulture(&CultureNamed("English"));
    const auto a = Localization::Literal("a");
    const auto b = Localization::Key("cash");
    EXPECT_EQ(Localization::Concat({a, b})->Translate(), "aCash");
    // This literal is a colon and a space, whatever its name suggests. The separator goes between
    // the parts only, not after the last one.
    EXPECT_EQ(Localization::Join(Localization::LiteralSemiColonSpaceString(), {a, b})->Translate(), "a: Cash");
    // A null separator is allowed and joins the parts directly, just as Concat does.
    EXPECT_EQ(Localization::Join(nullptr, {a, b})->Translate(), "aCash");
    EXPECT_EQ(Localization::Concat({a, Localization::LiteralDoubleNewLineString(), Localization::LiteralNewLineString()})
                  ->Translate(),
              "a\n\n\n");
    // The description nests those of the parts, split by semicolons, and shows the key itself
    // rather than its translation.
    EXPECT_EQ(Localization::Concat({a, b})->ToString(), "[Concat=[Literal=a];[KeyString=cash]]");

    EXPECT_TRUE(Localization::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(Localization::IsNullOrEmpty(Localization::EmptyLocalizedString()));
    // A literal with no characters does not count as empty although it translates to "", so the
    // check must not be read as a test of the translated text.
    EXPECT_FALSE(Localization::IsNullOrEmpty(Localization::Literal("")));
}

}  // namespace
}  // namespace kor
