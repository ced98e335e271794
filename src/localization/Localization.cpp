/*
 * Turns translation text into key-to-text tables, keeps one process-wide state with the current
 * culture, and answers every look-up from it. Switching the culture checks the argument, refills
 * the current table and then raises the change event, while the Farsi table is loaded once, when
 * the state is first used. The factories look nothing up: they wrap their arguments in immutable
 * objects, and a key object calls back into the look-ups when it is translated. That is why a text
 * built before a language switch shows the new language afterwards.
 */
#include "localization/Localization.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "localization/LocalizedStrings.h"
#include "localization/StylizedString.h"
#include "localization/SystemLocale.h"

namespace kor {

namespace {

std::string LineText(std::string_view textAssetName, int line) {
    return std::string(textAssetName) + " at line " + std::to_string(line) + ")";
}

// The result is a view into the same characters, so it lives no longer than the text passed in.
// Text of nothing but whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
    const char* const whitespace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(whitespace);
    return text.substr(first, last - first + 1);
}

// Backslash-backslash, backslash-n and backslash-t; any other pair stays as written (with a warning),
// as does a backslash at the very end.
std::string Unescape(std::string_view value, std::string_view textAssetName, int line) {
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash in last place has no partner to read, so the bounds test sends it down the
        // plain-character path.
        if (value[i] != '\\' || i + 1 >= value.size()) {
            result += value[i];
            continue;
        }
        const char next = value[i + 1];
        if (next == '\\') {
            result += '\\';
        } else if (next == 'n') {
            result += '\n';
        } else if (next == 't') {
            result += '\t';
        } else {
            engine::Log::Warning("MIRVO Localization: Found unknown escape sequence \\" + std::string(1, next) + " (" +
                                 LineText(textAssetName, line));
            result += '\\';
            result += next;
        }
        // Steps over the second character of the pair, which must not be read again. Written as
        // two backslashes and an n, the value becomes one backslash and a plain n; without this
        // step the second backslash would start a new pair and add a line feed.
        ++i;
    }
    return result;
}

// Adds to the table without clearing it; ReadTranslations does that beforehand. Bad lines are
// logged and skipped, so one mistake in the text costs one entry and not the whole language.
void ParseTranslations(std::string_view text, std::string_view textAssetName, Localization::TranslationTable& table) {
    int line = 0;
    std::size_t position = 0;
    while (position <= text.size()) {
        // A line feed, a carriage return or both end a line.
        std::size_t end = text.find_first_of("\r\n", position);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view content = text.substr(position, end - position);
        ++line;
        // Moves to the line feed of a CR LF pair so that the pair counts as one line end. For
        // "a=1\r\nb=2", end goes from 3 to 4 and the next line starts at 5; otherwise an empty
        // line would be counted in between and the line numbers in the warnings would drift.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        position = end + 1;

        // Empty lines are skipped silently but still counted. A line of blanks is not empty here,
        // as nothing has been trimmed yet, so it ends in the warning about the missing equals
        // character.
        if (content.empty()) {
            if (position > text.size()) break;
            continue;
        }
        // Only the first equals character separates: "a=b=c" gives the key "a" and the value
        // "b=c". A value may therefore contain the character, a key may not.
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            engine::Log::Warning("MIRVO Localization: No equals character found in translation (" +
                                 LineText(textAssetName, line));
            continue;
        }
        std::string key(Trim(content.substr(0, equals)));
        // Trimming comes before unescaping, so a \n or \t written at the edge of a value survives
        // as a real line feed or tab, while the blanks around the equals character go.
        std::string value = Unescape(Trim(content.substr(equals + 1)), textAssetName, line);
        // A duplicate is reported, yet the assignment below still replaces the earlier text: the
        // last line with a key wins.
        if (table.contains(key)) {
            engine::Log::Warning("MIRVO Localization: Duplicate translation found for '" + key + "' (" +
                                 LineText(textAssetName, line));
        }
        table[std::move(key)] = std::move(value);
    }
}

// Used in the log lines of GetSystemDefaultCulture, to show which preferences led to the choice.
std::string JoinedDeviceLanguages() {
    std::string joined;
    for (const std::string& language : SystemLocale::DefaultLanguages()) {
        if (!joined.empty()) joined += ", ";
        joined += language;
    }
    return joined;
}

}  // namespace

// ---- Culture ----------------------------------------------------------------------------------

Localization::Culture::Culture(std::string identifier, std::string nativeName, std::vector<std::string> names,
                               std::string_view infoName, std::string textAssetName)
    : _identifier(std::move(identifier)),
      _nativeName(std::make_shared<RawLiteralString>(std::move(nativeName))),
      _names(std::move(names)),
      _info(engine::CultureInfo::ByName(infoName)),
      _textAssetName(std::move(textAssetName)) {}

// Cuts the locale name at its first hyphen, so "fa-IR" gives "fa". Without a hyphen, find returns
// npos and the whole name comes back; the length of two is not enforced.
std::string Localization::Culture::TwoLetterISOLanguageName() const {
    const std::string& name = _info.Name();
    return name.substr(0, name.find('-'));
}

std::string Localization::Culture::ToString() const {
    return "[Culture: Name=\"" + _info.Name() + "\", TextAssetName=\"" + _textAssetName + "\", Identifier=\"" +
           _identifier + "\", NativeName=\"" + _nativeName->Translate() + "\"]";
}

// ---- State ------------------------------------------------------------------------------------

struct Localization::State {
    // IsNullOrEmpty compares with this very object, so it has to stay the same one for the whole
    // run.
    ILocalizedStringPtr empty = std::make_shared<RawLiteralString>("");
    ILocalizedStringPtr whiteSpace = std::make_shared<RawLiteralString>(" ");
    ILocalizedStringPtr newLine = std::make_shared<RawLiteralString>("\n");
    ILocalizedStringPtr doubleNewLine = std::make_shared<RawLiteralString>("\n\n");
    ILocalizedStringPtr semiColonSpace = std::make_shared<RawLiteralString>(": ");
    TranslationTable translations;
    // Filled once by the constructor and kept through culture switches, apart from the table of
    // the current culture.
    TranslationTable fallbackTranslations;
    Culture farsi{"Farsi", "\u0641\u0627\u0631\u0633\u06CC", {"fa-IR"}, "fa-IR", "localization/Farsi"};
    Culture chinese{"Chinese_Simplified", "\u7B80\u4F53\u4E2D\u6587", {"zh-CN"}, "zh-CN",
                    "localization/Chinese_Simplified"};
    Culture english{"English", "English", {"en-US"}, "en-US", "localization/English"};
    // Points at the three members above, so a State must stay where it was built; Culture's
    // deleted copy operations keep it from being copied. The order matters as well, since the
    // front entry is the last resort of GetSystemDefaultCulture.
    std::vector<const Culture*> cultures{&farsi, &chinese, &english};
    const Culture* current = nullptr;
    // Worked out once per switch in SetCurrentCulture, and false until a culture is set.
    bool isArabic = false;
    Event<void(const Culture& culture)> currentCultureChanged;

    // Runs while the static in Instance is still being initialised, when calling Instance again
    // would be undefined behaviour. ReadTranslations is therefore handed its table as an argument
    // and does not fetch it from the state.
    State() {
        for (const Culture* culture : cultures) {
            if (culture->Identifier() == FallbackCultureIdentifier) {
                ReadTranslations(culture->TextAssetName(), fallbackTranslations);
                break;
            }
        }
    }
};

// The state is built on the first call, fallback table included, so whichever method is used first
// pays for that load.
Localization::State& Localization::Instance() {
    static State state;
    return state;
}

// The cultures, the shared literals and the fallback table stay, so Culture pointers taken earlier
// remain valid. With no current culture left, setting the same one again reads its table anew.
void Localization::ResetForTesting() {
    State& state = Instance();
    state.current = nullptr;
    state.isArabic = false;
    state.translations.clear();
    state.currentCultureChanged.Clear();
}

// ---- Cultures ---------------------------------------------------------------------------------

const std::vector<const Localization::Culture*>& Localization::AvailableCultures() { return Instance().cultures; }

const Localization::Culture* Localization::CurrentCulture() { return Instance().current; }

void Localization::SetCurrentCulture(const Culture* culture) {
    State& state = Instance();
    // The null test is needed here: before the first switch the current culture is null too, and a
    // null argument would pass as "the same culture" instead of reaching the exception below.
    if (culture != nullptr && culture == state.current) return;
    if (culture == nullptr) throw std::invalid_argument("MIRVO Localization: value");
    if (!ContainsCulture(culture)) {
        throw std::invalid_argument("MIRVO Localization: The specified Culture is not in the list of available cultures");
    }
    // Both checks are done by now, so a rejected argument leaves the previous culture, flag and
    // table untouched.
    state.current = culture;
    const std::string iso = culture->TwoLetterISOLanguageName();
    state.isArabic = iso == ArabicTwoLetterISOIdentifier || iso == FarsiTwoLetterISOIdentifier;
    ReadTranslations(culture->TextAssetName(), state.translations);
    // Comes last so that handlers that translate or ask for the current culture already get the
    // new one. It is raised even if the translation text could not be loaded.
    state.currentCultureChanged.Invoke(*culture);
}

bool Localization::IsCurrentCultureArabic() { return Instance().isArabic; }

// An exact, case-sensitive comparison: "farsi" is not found.
bool Localization::ContainsCulture(std::string_view identifier) {
    for (const Culture* culture : AvailableCultures())
        if (culture->Identifier() == identifier) return true;
    return false;
}

// Null gives false, as the list holds no null entry.
bool Localization::ContainsCulture(const Culture* culture) {
    for (const Culture* available : AvailableCultures())
        if (available == culture) return true;
    return false;
}

void Localization::SplitLocale(std::string_view languageLocale, std::string& languageCode,
                               std::optional<std::string>& countryCode) {
    // A hyphen anywhere takes precedence over an earlier underscore: "zh_Hans-CN" gives "zh_Hans"
    // and "CN". A trailing separator, as in "en-", gives a country code that is present but empty,
    // which is not the same as none.
    std::size_t separator = languageLocale.find('-');
    if (separator == std::string_view::npos) separator = languageLocale.find('_');
    if (separator == std::string_view::npos) {
        languageCode = std::string(languageLocale);
        countryCode.reset();
        return;
    }
    languageCode = std::string(languageLocale.substr(0, separator));
    countryCode = std::string(languageLocale.substr(separator + 1));
}

// Walks the device's languages in order of preference and returns at the first perfect match,
// keeping the first language-only match in reserve. A later perfect match thus beats an earlier
// partial one: "zh-TW", "en-US" gives English, while "zh-TW", "fr-FR" gives Chinese. The Android
// entry "Chinese_Simplified" splits into "Chinese" and "Simplified", matches no locale name and
// ends at the front culture, Farsi. The culture is only returned, not set.
const Localization::Culture& Localization::GetSystemDefaultCulture() {
    const Culture* partial = nullptr;
    for (const std::string& entry : SystemLocale::DefaultLanguages()) {
        if (entry.empty()) continue;
        std::string language;
        std::optional<std::string> country;
        SplitLocale(entry, language, country);
        for (const Culture* culture : AvailableCultures()) {
            for (const std::string& name : culture->Names()) {
                std::string cultureLanguage;
                std::optional<std::string> cultureCountry;
                SplitLocale(name, cultureLanguage, cultureCountry);
                if (cultureLanguage != language) continue;
                // An entry without a country, such as "en", accepts the language in any country.
                // With one, both codes must agree, case included.
                const bool perfect = !country || country == cultureCountry;
                if (country && partial == nullptr) partial = culture;
                if (perfect) {
                    engine::Log::Info("MIRVO Localization: Found perfect lang-locale match: " + entry);
                    return *culture;
                }
            }
        }
    }
    if (partial != nullptr) {
        engine::Log::Info("MIRVO Localization: Found partial lang-locale match: " + partial->Identifier() +
                          " (user's preferred languages: " + JoinedDeviceLanguages() + ")");
        return *partial;
    }
    const Culture& fallback = *AvailableCultures().front();
    engine::Log::Info("MIRVO Localization: No lang-locale match; falling back to " + fallback.Identifier() +
                      ". (user's preferred languages: " + JoinedDeviceLanguages() + ")");
    return fallback;
}

Event<void(const Localization::Culture& culture)>& Localization::CurrentCultureChangedEvent() {
    return Instance().currentCultureChanged;
}

// ---- Look-up ----------------------------------------------------------------------------------

std::string Localization::TranslateInternal(const std::string& key) {
    State& state = Instance();
    // An entry with an empty value counts as found and is returned as it is, without trying the
    // fallback. Before a culture is set this table is empty, so each hit comes from the fallback
    // table with a warning.
    if (auto found = state.translations.find(key); found != state.translations.end()) return found->second;
    if (auto found = state.fallbackTranslations.find(key); found != state.fallbackTranslations.end()) {
        engine::Log::Warning("MIRVO Localization: No translation found for '" + key + "'; falling back to " +
                             std::string(FallbackCultureIdentifier));
        return found->second;
    }
    engine::Log::Error("MIRVO Localization: Not even " + std::string(FallbackCultureIdentifier) +
                       " has a translation for " + key);
    // The key itself keeps the missing text visible on screen and spares callers a failure path.
    return key;
}

std::string Localization::TranslatePluralInternal(const std::string& key, std::int64_t count) {
    State& state = Instance();
    // For the key "apple" and the count 1 these are "apple$1", "apple$n" and "apple", from the
    // most specific to the most general. The count only selects an entry; it is not inserted into
    // the text.
    const std::string candidates[] = {key + "$" + std::to_string(count), key + "$n", key};
    // All forms are tried in the current table before the fallback is touched, so a general form
    // in the player's language wins over an exact one in Farsi.
    for (const std::string& candidate : candidates)
        if (auto found = state.translations.find(candidate); found != state.translations.end()) return found->second;
    for (const std::string& candidate : candidates) {
        if (auto found = state.fallbackTranslations.find(candidate); found != state.fallbackTranslations.end()) {
            engine::Log::Warning("MIRVO Localization: No plural translation found for '" + key + "'; falling back to " +
                                 std::string(FallbackCultureIdentifier));
            return found->second;
        }
    }
    engine::Log::Error("MIRVO Localization: Not even " + std::string(FallbackCultureIdentifier) +
                       " has a plural translation for " + key);
    return key;
}

void Localization::ReadTranslations(std::string_view textAssetName, TranslationTable& table) {
    // Cleared before anything can fail, so no text of the previous language stays behind. After a
    // failed load the table is empty and look-ups go on to the fallback.
    table.clear();
    if (textAssetName.empty()) return;
    const std::optional<std::string> text = engine::Resources::LoadText(textAssetName);
    if (!text) {
        engine::Log::Warning("MIRVO Localization: Could not find translations at \"" + std::string(textAssetName) +
                             "\"");
        return;
    }
    // An exception ends the parsing but not the culture switch; entries stored before it stay in
    // the table.
    try {
        ParseTranslations(*text, textAssetName, table);
    } catch (const std::exception& error) {
        engine::Log::Exception(error.what());
    }
}

// ---- Translatable texts -----------------------------------------------------------------------

std::string Localization::RawKeyString::ToString() const {
    if (_count == NoCount) return "[KeyString=" + _key + "]";
    return "[KeyString=" + _key + ",Count=" + std::to_string(_count) + "]";
}

ILocalizedStringPtr Localization::Key(std::string key) { return std::make_shared<RawKeyString>(std::move(key)); }

// A count equal to RawKeyString::NoCount, the lowest 64-bit value, makes this a plain key without
// plural forms.
ILocalizedStringPtr Localization::PluralKey(std::string key, std::int64_t count) {
    return std::make_shared<RawKeyString>(std::move(key), count);
}

ILocalizedStringPtr Localization::Literal(std::string literal) {
    return std::make_shared<RawLiteralString>(std::move(literal));
}

ILocalizedStringPtr Localization::Format(ILocalizedStringPtr format, std::vector<ILocalizedStringPtr> args) {
    // Fails when the text is built, where the faulty caller is still on the stack, and not later
    // when it is shown.
    if (!format) throw std::invalid_argument("MIRVO Localization: format");
    return std::make_shared<FormatString>(std::move(format), std::move(args));
}

// The format is taken literally and only the arguments are translated. Literal never returns null,
// so the check in the other overload always passes.
ILocalizedStringPtr Localization::Format(std::string literal, std::vector<ILocalizedStringPtr> args) {
    return Format(Literal(std::move(literal)), std::move(args));
}

ILocalizedStringPtr Localization::Concat(std::vector<ILocalizedStringPtr> args) {
    return std::make_shared<LocalizedConcat>(std::move(args));
}

ILocalizedStringPtr Localization::Join(ILocalizedStringPtr seperator, std::vector<ILocalizedStringPtr> args) {
    if (!seperator) seperator = EmptyLocalizedString();
    return std::make_shared<LocalizedJoin>(std::move(seperator), std::move(args));
}

ILocalizedStringPtr Localization::Integer(std::int32_t value) { return std::make_shared<RawIntegerString>(value); }
ILocalizedStringPtr Localization::Integer(std::int64_t value) { return std::make_shared<RawLongString>(value); }
ILocalizedStringPtr Localization::Integer(const Decimal& value) { return std::make_shared<RawDecimalString>(value, "N0"); }

namespace {

// "N2" with trailing zeroes, "0.##" without.
std::string NumberFormatFor(int decimals, bool showTrailingZeroes) {
    // Two decimals give "N2" here and "0.##" below; a negative count gives a bare "N", which
    // leaves the number of places to the culture.
    if (showTrailingZeroes) return decimals < 0 ? std::string("N") : "N" + std::to_string(decimals);
    // Must come before the cast below, which would turn -1 into an enormous length.
    if (decimals < 0) throw std::invalid_argument("MIRVO Localization: decimals");
    return "0." + std::string(static_cast<std::size_t>(decimals), '#');
}

}  // namespace

ILocalizedStringPtr Localization::Float(float value, int decimals, bool showTrailingZeroes) {
    return std::make_shared<RawFloatString>(value, NumberFormatFor(decimals, showTrailingZeroes));
}

ILocalizedStringPtr Localization::Float(double value, int decimals, bool showTrailingZeroes) {
    return std::make_shared<RawDoubleString>(value, NumberFormatFor(decimals, showTrailingZeroes));
}

ILocalizedStringPtr Localization::Float(const Decimal& value, int decimals, bool showTrailingZeroes) {
    return std::make_shared<RawDecimalString>(value, NumberFormatFor(decimals, showTrailingZeroes));
}

// Takes a value that is already in percent, so 25 means 25 %, whereas the overload below takes
// 0.25 for the same and multiplies it by 100.
ILocalizedStringPtr Localization::Percentage(std::int32_t percentage) {
    return std::make_shared<RawPercentageString>(static_cast<float>(percentage), 0);
}

ILocalizedStringPtr Localization::Percentage(float fraction, int decimals) {
    return std::make_shared<RawPercentageString>(fraction * 100.0f, decimals);
}

ILocalizedStringPtr Localization::ShortDateTime(DateTime dateTime) {
    return std::make_shared<RawDateTimeString>(dateTime, "t");
}

ILocalizedStringPtr Localization::Date(DateTime dateTime) {
    return std::make_shared<RawDateTimeString>(dateTime, "dd-MM-yyyy");
}

ILocalizedStringPtr Localization::LongDateTime(DateTime dateTime) {
    return std::make_shared<RawDateTimeString>(dateTime, "dd MMMM yyyy H:mm");
}

// With a single unit there is no second part to hide, hence the fixed false.
ILocalizedStringPtr Localization::ShortTimeSpan(kor::TimeSpan span) {
    return std::make_shared<RawTimeSpanString>(span, false, 1);
}

// The type is written kor::TimeSpan because inside Localization the plain name finds this method
// instead.
ILocalizedStringPtr Localization::TimeSpan(kor::TimeSpan span, bool hideSecondPartWhenZero) {
    return std::make_shared<RawTimeSpanString>(span, hideSecondPartWhenZero, 2);
}

ILocalizedStringPtr Localization::FullTimeSpan(kor::TimeSpan span, bool hidePartWhenZero) {
    return std::make_shared<RawTimeSpanString>(span, hidePartWhenZero, 4);
}

// Wraps the original instead of converting its text now, so the casing follows a later language
// switch; the next two methods do the same.
ILocalizedStringPtr Localization::ToUpper(ILocalizedStringPtr original) {
    return std::make_shared<RawCapitalizedString>(std::move(original));
}

ILocalizedStringPtr Localization::ToLower(ILocalizedStringPtr original) {
    return std::make_shared<RawLowercasedString>(std::move(original));
}

ILocalizedStringPtr Localization::FirstCharToUpper(ILocalizedStringPtr original) {
    return std::make_shared<RawFirstCharCapitalizedString>(std::move(original));
}

// This and the three methods after it leave the tags to StylizedString and return a new text
// around the original, so they can be nested, as in Bold(Colored(text, color)).
ILocalizedStringPtr Localization::Colored(ILocalizedStringPtr original, engine::Color color) {
    return StylizedString::Color(std::move(original), color);
}

ILocalizedStringPtr Localization::FontSize(ILocalizedStringPtr original, int fontSize) {
    return StylizedString::FontSize(std::move(original), fontSize);
}

ILocalizedStringPtr Localization::Bold(ILocalizedStringPtr original) { return StylizedString::Bold(std::move(original)); }

ILocalizedStringPtr Localization::Italic(ILocalizedStringPtr original) {
    return StylizedString::Italic(std::move(original));
}

// Compares pointers and translates nothing, so a key whose translation is empty counts as not
// empty.
bool Localization::IsNullOrEmpty(const ILocalizedStringPtr& text) { return !text || text == EmptyLocalizedString(); }

// These return references to pointers held by the state, which keep their value until the program
// ends; ResetForTesting does not replace them.
const ILocalizedStringPtr& Localization::EmptyLocalizedString() { return Instance().empty; }
const ILocalizedStringPtr& Localization::LiteralWhiteSpace() { return Instance().whiteSpace; }
const ILocalizedStringPtr& Localization::LiteralNewLineString() { return Instance().newLine; }
const ILocalizedStringPtr& Localization::LiteralDoubleNewLineString() { return Instance().doubleNewLine; }
const ILocalizedStringPtr& Localization::LiteralSemiColonSpaceString() { return Instance().semiColonSpace; }

}  // namespace kor
