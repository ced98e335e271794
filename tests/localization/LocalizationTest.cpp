// The translation tables: the text format, the look-up with its fallback, plural keys, the cultures
// and the pick of the default culture from the device's languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/PlatformServices.h"
#include "localization/AndroidLocale.h"
#include "localization/Localization.h"
#include "localization/SystemLocale.h"

namespace kor {
namespace {

// Collects the log texts sent while it is in scope. The callback registered with the log holds
// this object's address, so the object must stay where it was built until the destructor takes the
// callback out again; a copy would remove the same id a second time. Tests declare it just before
// the calls they check, so that messages from their setup are not counted.
class Messages {
public:
    Messages() {
        // Warnings and plain log lines have lists of their own, and whatever other type arrives
        // counts as an error.
        _id = engine::Log::AddLogReceived([this](const std::string& text, const std::string&, engine::LogType type) {
            (type == engine::LogType::Warning ? _warnings : type == engine::LogType::Log ? _infos : _errors)
                .push_back(text);
        });
    }
    ~Messages() { engine::Log::RemoveLogReceived(_id); }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Infos() const { return _infos; }

private:
    int _id = 0;
    std::vector<std::string> _warnings, _errors, _infos;
};

// Searches by exact identifier and throws when there is none, so a mistyped name ends the test at
// once instead of handing on a null culture. The result refers to the listed object itself, which
// lets callers pass its address to SetCurrentCulture.
const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

// Translation texts written into a content folder of the test's own.
class TranslationTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Farsi fallback table is read from the game's own texts on first use.
        Localization::AvailableCultures();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _root = std::filesystem::temp_directory_path() / ("kor5-localization-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "localization");
        // From here on "localization/..." is looked up below _root. This has to come after the
        // fallback table is loaded, since the test's folder holds no Farsi text.
        engine::Resources::SetContentRoot(_root);
    }
    // The content root is moved away before the folder it names is deleted.
    void TearDown() override {
        engine::Resources::SetContentRoot({});
        std::filesystem::remove_all(_root);
    }
    // Binary mode keeps "\r\n" and "\n" exactly as the test gives them. The stream is a temporary,
    // so the file is closed and complete when this returns, and writing a name again replaces its
    // earlier text.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root / "localization" / name, std::ios::binary) << text;
    }
    // The table starts with an entry that no test text contains. The size and emptiness checks
    // therefore also prove that ReadTranslations drops what the table held before, even when the
    // text cannot be found.
    Localization::TranslationTable Read(const std::string& name) {
        Localization::TranslationTable table{{"stale", "entry"}};
        Localization::ReadTranslations("localization/" + name, table);
        return table;
    }

    std::filesystem::path _root;
};

TEST_F(TranslationTextTest, SplitsAtTheFirstEqualsSignAndTrimsKeyAndValue) {
    Write("T", "  title  =  Hello  world = again \r\n\n# no equals here\r\nsecond=x");
    Messages messages;
    const auto table = Read("T");
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("title"), "Hello  world = again");
    EXPECT_EQ(table.at("second"), "x");
    ASSERT_EQ(messages.Warnings().size(), 1u);
    EXPECT_EQ(messages.Warnings()[0],
              "MIRVO Localization: No equals character found in translation (localization/T at line 3)");
}

TEST_F(TranslationTextTest, ProcessesEscapesInValuesOnly) {
    struct Case {
        std::string line;
        std::string value;
        bool warns;
    };
    // The C++ literals double each backslash, so "k=\\\\n" is written to the file as k=\\n. The
    // pair is used up first and gives one backslash followed by a plain n, not a line break. An
    // unknown escape keeps its backslash and warns; a lone backslash at the end is kept silently.
    const std::vector<Case> cases = {
        {"k=a\\nb", "a\nb", false},          {"k=a\\tb", "a\tb", false},     {"k=back\\\\slash", "back\\slash", false},
        {"k=100\\%", "100\\%", true},         {"k=ends\\", "ends\\", false}, {"k=\\\\n", "\\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Write("E", c.line + "\n");
        // Built anew for each case, so the count below covers one line of text only.
        Messages messages;
        EXPECT_EQ(Read("E").at("k"), c.value);
        EXPECT_EQ(messages.Warnings().size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(messages.Warnings()[0], "MIRVO Localization: Found unknown escape sequence \\% (localization/E at line 1)");
        }
    }
}

TEST_F(TranslationTextTest, ALaterDuplicateWinsWithAWarningNamingItsLine) {
    Write("D", "k=first\n\nk=second\n");
    Messages messages;
    EXPECT_EQ(Read("D").at("k"), "second");
    ASSERT_EQ(messages.Warnings().size(), 1u);
    EXPECT_EQ(messages.Warnings()[0], "MIRVO Localization: Duplicate translation found for 'k' (localization/D at line 3)");
}

TEST_F(TranslationTextTest, AMissingTextLeavesTheTableEmptyWithAWarning) {
    Messages messages;
    EXPECT_TRUE(Read("Missing").empty());
    ASSERT_EQ(messages.Warnings().size(), 1u);
    EXPECT_EQ(messages.Warnings()[0], "MIRVO Localization: Could not find translations at \"localization/Missing\"");
    Localization::TranslationTable table{{"a", "b"}};
    // An empty name must clear the table just as a missing text does.
    Localization::ReadTranslations("", table);
    EXPECT_TRUE(table.empty());
}

TEST_F(TranslationTextTest, PluralKeysPreferTheCountThenTheGeneralFormThenTheKeyBeforeTheFallback) {
    // Stands in for the game's English text. It has no "cash", so that key has to come from the
    // fallback.
    Write("English", "fish$1=one fish\nfish$n=many fish\nfish=a fish\nboat=a boat\nplay=Go\n");
    // Drops the culture an earlier test may have left, so that the switch below reads the English
    // text from this test's folder.
    Localization::ResetForTesting();
    Localization::SetCurrentCulture(&CultureNamed("English"));
    Messages messages;
    // "fish" with 1 finds "fish$1". With 7 there is no "fish$7", so "fish$n" is used. "boat" has
    // neither form and ends at the plain key, still without a warning.
    EXPECT_EQ(Localization::PluralKey("fish", 1)->Translate(), "one fish");
    EXPECT_EQ(Localization::PluralKey("fish", 7)->Translate(), "many fish");
    EXPECT_EQ(Localization::PluralKey("boat", 1)->Translate(), "a boat");
    EXPECT_EQ(Localization::PluralKey("fish", 1)->ToString(), "[KeyString=fish,Count=1]");
    EXPECT_TRUE(messages.Warnings().empty());
    // A key only the Farsi table has comes from there, with a warning.
    EXPECT_EQ(Localization::PluralKey("cash", 2)->Translate(), "\u067E\u0648\u0644 \u0646\u0642\u062F");
    // The list was empty before the "cash" look-up, so this one warning belongs to it. The Farsi
    // table was loaded before the content root moved and has to survive ResetForTesting for the
    // look-up to succeed.
    ASSERT_EQ(messages.Warnings().size(), 1u);
    EXPECT_EQ(messages.Warnings()[0], "MIRVO Localization: No plural translation found for 'cash'; falling back to Farsi");
    // This fixture's TearDown does not reset the culture, so the table read from the temporary
    // folder is dropped here, before later tests use the game's texts.
    Localization::ResetForTesting();
}

// The game's own texts in content/.
class LocalizationTest : public ::testing::Test {
protected:
    // The current culture and the device's languages are shared by the whole process, so both are
    // put back after each test.
    void TearDown() override {
        Localization::ResetForTesting();
        SystemLocale::SetDefaultLanguages({});
    }
};

TEST_F(LocalizationTest, OffersTheThreeCulturesInTheirFixedOrder) {
    // Other code here relies on this order: the key comparison below takes the first table, Farsi,
    // as its reference.
    const auto& cultures = Localization::AvailableCultures();
    ASSERT_EQ(cultures.size(), 3u);
    EXPECT_EQ(cultures[0]->Identifier(), "Farsi");
    EXPECT_EQ(cultures[1]->Identifier(), "Chinese_Simplified");
    EXPECT_EQ(cultures[2]->Identifier(), "English");
    EXPECT_EQ(cultures[0]->TextAssetName(), "localization/Farsi");
    // The test selects no culture, so a native name must translate without one.
    EXPECT_EQ(cultures[1]->NativeName()->Translate(), "\u7B80\u4F53\u4E2D\u6587");
    EXPECT_EQ(cultures[0]->TwoLetterISOLanguageName(), "fa");
    EXPECT_EQ(cultures[2]->ToString(),
              "[Culture: Name=\"en-US\", TextAssetName=\"localization/English\", Identifier=\"English\", "
              "NativeName=\"English\"]");
    EXPECT_TRUE(Localization::ContainsCulture("English"));
    // Identifiers are compared with case.
    EXPECT_FALSE(Localization::ContainsCulture("english"));
    EXPECT_TRUE(Localization::ContainsCulture(cultures[1]));
}

TEST_F(LocalizationTest, SwitchingTheCultureReadsItsTableAndRaisesTheEventOnce) {
    int raised = 0;
    Localization::CurrentCultureChangedEvent().Add([&raised](const Localization::Culture&) { ++raised; });
    EXPECT_EQ(Localization::CurrentCulture(), nullptr);

    Localization::SetCurrentCulture(&CultureNamed("English"));
    EXPECT_EQ(Localization::Key("play")->Translate(), "Play");
    EXPECT_FALSE(Localization::IsCurrentCultureArabic());
    // Selecting the culture that is already current raises nothing, so the count stays at 1; the
    // switches to Chinese and Farsi below bring it to 3.
    Localization::SetCurrentCulture(&CultureNamed("English"));
    EXPECT_EQ(raised, 1);

    Localization::SetCurrentCulture(&CultureNamed("Chinese_Simplified"));
    EXPECT_EQ(Localization::Key("play")->Translate(), "\u5F00\u59CB\u6E38\u620F");
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    EXPECT_TRUE(Localization::IsCurrentCultureArabic());
    EXPECT_EQ(Localization::Key("play")->Translate(), "\u0628\u0627\u0632\u06CC");
    EXPECT_EQ(raised, 3);

    EXPECT_THROW(Localization::SetCurrentCulture(nullptr), std::invalid_argument);
}

TEST_F(LocalizationTest, EveryCultureTranslatesTheSameKeys) {
    std::vector<Localization::TranslationTable> tables;
    for (const auto* culture : Localization::AvailableCultures()) {
        // One collector per culture: a malformed or duplicate line in a text raises a warning and
        // fails the check under that culture's name.
        Messages messages;
        Localization::TranslationTable table;
        Localization::ReadTranslations(culture->TextAssetName(), table);
        EXPECT_TRUE(messages.Warnings().empty()) << culture->Identifier();
        EXPECT_FALSE(table.empty()) << culture->Identifier();
        tables.push_back(std::move(table));
    }
    // Finding each Farsi key in the other table, together with equal sizes, proves that the key
    // sets are the same; an extra key in the other table shows up only in the size.
    for (std::size_t i = 1; i < tables.size(); ++i) {
        for (const auto& [key, value] : tables[0]) {
            EXPECT_TRUE(tables[i].contains(key)) << key << " in " << Localization::AvailableCultures()[i]->Identifier();
            EXPECT_FALSE(value.empty()) << key;
        }
        EXPECT_EQ(tables[i].size(), tables[0].size());
    }
}

TEST_F(LocalizationTest, AMissingKeyFallsBackToFarsiThenToTheKeyItself) {
    Localization::SetCurrentCulture(&CultureNamed("English"));
    Messages messages;
    EXPECT_EQ(Localization::TranslateInternal("no.such.key"), "no.such.key");
    // Once the fallback fails too, the message is logged as an error, not as a warning, and the
    // key itself is returned as the text.
    ASSERT_EQ(messages.Errors().size(), 1u);
    EXPECT_EQ(messages.Errors()[0], "MIRVO Localization: Not even Farsi has a translation for no.such.key");
}

TEST_F(LocalizationTest, FormatsFillPlaceholdersWithTranslatedArguments) {
    Localization::SetCurrentCulture(&CultureNamed("English"));
    EXPECT_EQ(Localization::Format(Localization::Key("your_game_version"), {Localization::Literal("1.0.1")})->Translate(),
              "Version 1.0.1");
    // Arguments are picked by index, so {1} gives "b" and {0} gives "a". Doubled braces become
    // single ones, and {2}, which has no argument, stays as written.
    EXPECT_EQ(Localization::Format("{1}-{0} {{x}} {2}", {Localization::Literal("a"), Localization::Literal("b")})
                  ->Translate(),
              "b-a {x} {2}");
    // An index longer than any number names no argument and stays as written.
    EXPECT_EQ(Localization::Format("{99999999999999999990}{01}", {Localization::Literal("a"), Localization::Literal("b")})
                  ->Translate(),
              "{99999999999999999990}b");
    EXPECT_EQ(Localization::Integer(Decimal::Parse("1234567.5"))->Translate(), "1,234,568");
    EXPECT_EQ(Localization::Integer(std::int64_t{-1234})->Translate(), "-1,234");
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    // Farsi groups the digits in the same way but puts the minus sign after the number.
    EXPECT_EQ(Localization::Integer(std::int64_t{-1234})->Translate(), "1,234-");
    EXPECT_EQ(Localization::Integer(Decimal::Parse("999"))->Translate(), "999");
}

TEST_F(LocalizationTest, PicksTheDefaultCultureFromTheDevicesLanguages) {
    struct Case {
        std::vector<std::string> languages;
        std::string expected;
    };
    // A perfect match anywhere in the list wins over partial ones; otherwise the first partial
    // match counts, and Farsi is the last resort. In the list that starts with an empty name, ""
    // and "de-DE" match nothing, "en-GB" matches English by language only, and "zh-CN" then
    // matches Chinese fully and wins.
    const std::vector<Case> cases = {
        {{"zh-TW"}, "Chinese_Simplified"},          // partial: language only
        {{"zh"}, "Chinese_Simplified"},             // perfect: no country given
        {{"pt-BR"}, "Farsi"},                       // nothing matches
        {{}, "Farsi"},                              // no languages at all
        {{"Chinese_Simplified"}, "Farsi"},          // the Android list: language "Chinese" matches nothing
        {{"en_US"}, "English"},                     // an underscore separates too
        {{"", "de-DE", "en-GB", "zh-CN"}, "Chinese_Simplified"},  // a later perfect match beats a partial one
        {{"en-GB", "fa-AF"}, "English"},            // the first partial match wins
    };
    for (const Case& c : cases) {
        SystemLocale::SetDefaultLanguages(c.languages);
        EXPECT_EQ(Localization::GetSystemDefaultCulture().Identifier(), c.expected) << ::testing::PrintToString(c.languages);
    }
}

// The device's languages come from the platform's services, then the environment; the Android list
// names no locale and so picks Farsi.
TEST_F(LocalizationTest, TheDevicesLanguagesComeFromThePlatform) {
    class Desktop final : public engine::PlatformServices {
    public:
        std::string ClipboardText() override { return {}; }
        void SetClipboardText(const std::string&) override {}
        bool OpenURL(const std::string&) override { return false; }
        std::vector<std::string> PreferredLanguages() override { return {"zh-TW", "en-GB"}; }
    } desktop;
    // The installed object lives on this function's stack, so it must be uninstalled before the
    // test returns. The checks in between are EXPECTs, which carry on after a failure and so still
    // reach that step.
    engine::PlatformServices::Install(&desktop);
    // Makes the next query ask the newly installed services rather than use languages set or read
    // earlier. The second reset, after the uninstall, does the same for the stub's list.
    SystemLocale::ResetForTesting();
    EXPECT_EQ(SystemLocale::DefaultLanguages(), (std::vector<std::string>{"zh-TW", "en-GB"}));
    EXPECT_EQ(Localization::GetSystemDefaultCulture().Identifier(), "Chinese_Simplified");
    engine::PlatformServices::Install(nullptr);
    SystemLocale::ResetForTesting();

    SystemLocale::SetDefaultLanguages(AndroidLocale::GetLanguages());
    EXPECT_EQ(Localization::GetSystemDefaultCulture().Identifier(), "Farsi");
}

TEST(LocalizationSplitLocale, SplitsAtTheFirstHyphenElseTheFirstUnderscore) {
    std::string language;
    std::optional<std::string> country;
    // The hyphen is looked for first, so the underscore stays inside the country part.
    Localization::SplitLocale("zh-Hans_CN", language, country);
    EXPECT_EQ(language, "zh");
    EXPECT_EQ(country, "Hans_CN");
    Localization::SplitLocale("en_", language, country);
    EXPECT_EQ(language, "en");
    // A separator with nothing after it gives an empty country, which is distinct from no country
    // at all.
    EXPECT_EQ(country, "");
    Localization::SplitLocale("fa", language, country);
    EXPECT_EQ(language, "fa");
    // The previous call left an empty string in the variable, so this also shows that a locale
    // without a separator clears it.
    EXPECT_FALSE(country.has_value());
}

}  // namespace
}  // namespace kor
