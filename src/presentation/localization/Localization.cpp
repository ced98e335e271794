/*
 * Turns translation keys, literals, numbers and formats into text for the current culture. One
 * lazily built State holds the cultures, the current table and a fallback table read once at
 * construction. SetCurrentCulture replaces the current table from its text asset and then tells
 * the listeners. Look-ups try the current table, then the fallback table, and at last return the
 * key itself. The literal, number and format objects build their text anew at each Translate call,
 * so numbers and formats held across a culture change follow the new culture.
 */
#include "presentation/localization/Localization.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "presentation/localization/SystemLocale.h"

namespace kor {

namespace {

// Text that is the same in every culture; it also serves for the cultures' native names and the
// shared empty and blank strings.
class RawLiteralString final : public ILocalizedString {
public:
    explicit RawLiteralString(std::string text) : _string(std::move(text)) {}
    std::string Translate() const override { return _string; }
    std::string ToString() const override { return "[Literal=" + _string + "]"; }

private:
    std::string _string;
};

// Composite formatting: "{n}" (also "{n,width}" or "{n:format}", whose extras are ignored) takes the
// n-th argument; "{{" and "}}" are single braces. A placeholder without an argument stays as written.
std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& args) {
    std::string result;
    result.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and is not
        // filled. The extra step skips the second brace of the pair.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            result += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            std::size_t digitsEnd = i + 1;
            while (digitsEnd < format.size() && format[digitsEnd] >= '0' && format[digitsEnd] <= '9') ++digitsEnd;
            // A placeholder needs a closing brace, at least one digit, and a brace, comma or colon
            // right after the digits. "{0:N0}" takes argument 0, while "{x}" and "{ 0}" fail the
            // test and are copied as text.
            if (close != std::string::npos && digitsEnd > i + 1 && digitsEnd <= close &&
                (digitsEnd == close || format[digitsEnd] == ',' || format[digitsEnd] == ':')) {
                // Read the index digit by digit: a translation text comes from a file and its index
                // may be longer than any number, which then simply names no argument.
                // (The index stays below the argument count while it is read, so it cannot overflow.)
                std::size_t index = 0;
                bool fits = true;
                for (std::size_t d = i + 1; d < digitsEnd && fits; ++d) {
                    index = index * 10 + static_cast<std::size_t>(format[d] - '0');
                    // Checked after each digit, and the loop stops at the first index out of
                    // range. With 3 arguments "{12}" passes 1, fails at 12 and stays as written.
                    fits = index < args.size();
                }
                if (fits && index < args.size()) {
                    result += args[index];
                    // The loop's own step then moves past the closing brace. The inserted argument
                    // is not scanned again, so braces inside it stay as they are.
                    i = close;
                    continue;
                }
            }
        }
        // For a brace that opens no valid placeholder only the brace is copied here; the
        // characters after it go through the loop like any others.
        result += c;
    }
    return result;
}

class FormatString final : public ILocalizedString {
public:
    // The format must not be null, as both methods use it unchecked; Localization::Format makes
    // sure of that. Single arguments may be null.
    FormatString(ILocalizedStringPtr format, std::vector<ILocalizedStringPtr> args)
        : _format(std::move(format)), _args(std::move(args)) {}

    std::string Translate() const override {
        std::vector<std::string> args;
        args.reserve(_args.size());
        // A null argument becomes an empty text instead of being left out, so the arguments after
        // it keep their numbers.
        for (const auto& arg : _args) args.push_back(arg ? arg->Translate() : std::string());
        return FillPlaceholders(_format->Translate(), args);
    }
    std::string ToString() const override {
        std::string text = "[FormatString=" + _format->ToString() + ",Args=[";
        for (std::size_t i = 0; i < _args.size(); ++i) {
            if (i > 0) text += ";";
            text += _args[i] ? _args[i]->ToString() : std::string();
        }
        return text + "]]";
    }

private:
    ILocalizedStringPtr _format;
    std::vector<ILocalizedStringPtr> _args;
};

// "N0": grouped by three with the culture's group separator, to the nearest whole number with halves
// away from zero; Farsi writes the minus sign after the number.
class RawDecimalString final : public ILocalizedString {
public:
    explicit RawDecimalString(Decimal value) : _decimal(value) {}

    std::string Translate() const override {
        const Localization::Culture* culture = Localization::CurrentCulture();
        // Until a culture is chosen, numbers are grouped with a comma.
        const char group = culture != nullptr ? culture->Info().NumberFormat().GroupSeparator : ',';
        const bool signAfter = culture != nullptr && culture->Identifier() == "Farsi";
        std::string digits = Decimal::Round(_decimal, 0, MidpointRounding::AwayFromZero).ToString();
        const bool negative = !digits.empty() && digits[0] == '-';
        // The sign is taken off before grouping, because it would count as a digit: "-123456" has
        // 7 characters and would become "-,123,456".
        if (negative) digits.erase(0, 1);
        std::string grouped;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // A separator goes in wherever the number of digits still to come is a multiple of
            // three. For "1234567" that is before index 1 (6 left) and index 4 (3 left), giving
            // 1,234,567.
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += group;
            grouped += digits[i];
        }
        if (!negative) return grouped;
        return signAfter ? grouped + "-" : "-" + grouped;
    }
    std::string ToString() const override { return "[DecimalString=" + _decimal.ToString() + ",Format=N0]"; }

private:
    Decimal _decimal;
};

// Ends with a closing parenthesis that the callers open in their own message.
std::string LineText(std::string_view textAssetName, int line) {
    return std::string(textAssetName) + " at line " + std::to_string(line) + ")";
}

// Returns a view into the given text, which has to outlive it; a text of nothing but whitespace
// gives an empty view.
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
        // A backslash in last position has no partner to read, so it is copied like an ordinary
        // character.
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
        // Both characters of the pair are used up, so the second backslash of an escaped one
        // cannot start another escape: two backslashes followed by n give a backslash and the
        // letter n, not a line feed.
        ++i;
    }
    return result;
}

// Reads one "key=value" pair per line into the table. Lines that cannot be used are warned about
// with their number and skipped, so one bad line does not cost the rest of the text.
void ParseTranslations(std::string_view text, std::string_view textAssetName, Localization::TranslationTable& table) {
    int line = 0;
    std::size_t position = 0;
    while (position <= text.size()) {
        // A line feed, a carriage return or both end a line.
        std::size_t end = text.find_first_of("\r\n", position);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view content = text.substr(position, end - position);
        ++line;
        // A carriage return with its line feed is stepped over as one ending; otherwise each such
        // line would count twice and the warnings would name wrong line numbers.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        position = end + 1;

        if (content.empty()) {
            if (position > text.size()) break;
            continue;
        }
        // The first equals sign splits the line, so a value may contain more of them but a key
        // cannot: "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            engine::Log::Warning("MIRVO Localization: No equals character found in translation (" +
                                 LineText(textAssetName, line));
            continue;
        }
        std::string key(Trim(content.substr(0, equals)));
        // Trimmed before unescaping, so that a line feed or tab written as an escape at either end
        // of the value survives.
        std::string value = Unescape(Trim(content.substr(equals + 1)), textAssetName, line);
        if (table.contains(key)) {
            engine::Log::Warning("MIRVO Localization: Duplicate translation found for '" + key + "' (" +
                                 LineText(textAssetName, line));
        }
        // A repeated key overwrites the earlier value, so the last one in the text wins.
        table[std::move(key)] = std::move(value);
    }
}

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

// Takes the part before the hyphen, "fa" from "fa-IR". Without a hyphen, find gives npos and
// substr returns the whole name.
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
    ILocalizedStringPtr empty = std::make_shared<RawLiteralString>("");
    ILocalizedStringPtr whiteSpace = std::make_shared<RawLiteralString>(" ");
    TranslationTable translations;
    TranslationTable fallbackTranslations;
    Culture farsi{"Farsi", "\u0641\u0627\u0631\u0633\u06CC", {"fa-IR"}, "fa-IR", "localization/Farsi"};
    Culture chinese{"Chinese_Simplified", "\u7B80\u4F53\u4E2D\u6587", {"zh-CN"}, "zh-CN",
                    "localization/Chinese_Simplified"};
    Culture english{"English", "English", {"en-US"}, "en-US", "localization/English"};
    // The order matters: GetSystemDefaultCulture takes the first entry when no device language
    // matches.
    std::vector<const Culture*> cultures{&farsi, &chinese, &english};
    const Culture* current = nullptr;
    bool isArabic = false;
    Event<void(const Culture& culture)> currentCultureChanged;

    State() {
        for (const Culture* culture : cultures) {
            if (culture->Identifier() == FallbackCultureIdentifier) {
                // Runs while the static in Instance is still being built, so nothing called from
                // here may use Instance; ReadTranslations gets its table passed in for that reason
                // too.
                ReadTranslations(culture->TextAssetName(), fallbackTranslations);
                break;
            }
        }
    }
};

// Built at the first call, which is also when the fallback table is read.
Localization::State& Localization::Instance() {
    static State state;
    return state;
}

// The fallback table is kept, because only the constructor reads it and it would stay empty after
// a reset.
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
    // Choosing the current culture again neither reads the table nor tells the listeners. Null is
    // left out of this test, so it reaches the exception below even while no culture is set.
    if (culture != nullptr && culture == state.current) return;
    if (culture == nullptr) throw std::invalid_argument("MIRVO Localization: value");
    // Compared by address, so the culture has to come from AvailableCultures; a copy with the same
    // identifier is refused. Both checks come before any change, so a refused call leaves the
    // state as it was.
    if (!ContainsCulture(culture)) {
        throw std::invalid_argument("MIRVO Localization: The specified Culture is not in the list of available cultures");
    }
    state.current = culture;
    const std::string iso = culture->TwoLetterISOLanguageName();
    // Farsi counts as Arabic here, so the flag stands for either language.
    state.isArabic = iso == ArabicTwoLetterISOIdentifier || iso == FarsiTwoLetterISOIdentifier;
    ReadTranslations(culture->TextAssetName(), state.translations);
    // Raised last, so that a listener translating its texts already gets the new culture and
    // table.
    state.currentCultureChanged.Invoke(*culture);
}

bool Localization::IsCurrentCultureArabic() { return Instance().isArabic; }

bool Localization::ContainsCulture(std::string_view identifier) {
    for (const Culture* culture : AvailableCultures())
        if (culture->Identifier() == identifier) return true;
    return false;
}

bool Localization::ContainsCulture(const Culture* culture) {
    for (const Culture* available : AvailableCultures())
        if (available == culture) return true;
    return false;
}

// Splits at the first hyphen, or at the first underscore if there is no hyphen: "en_US" gives "en"
// and "US", and "en" gives no country. Everything after the separator is the country, so
// "zh-Hans-CN" gives "Hans-CN".
void Localization::SplitLocale(std::string_view languageLocale, std::string& languageCode,
                               std::optional<std::string>& countryCode) {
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

// Goes through the device languages in order and returns at the first perfect match, even if an
// earlier language matched in part. For "en-GB" then "fa-IR", English is kept as partial, but
// Farsi is returned. A partial match counts only when no entry matches perfectly.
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
                // A device language without a country accepts any country, so plain "en" is a
                // perfect match for "en-US".
                const bool perfect = !country || country == cultureCountry;
                // Only the first partial match is kept, as it belongs to the language that stands
                // highest in the device's list.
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
    if (auto found = state.translations.find(key); found != state.translations.end()) return found->second;
    if (auto found = state.fallbackTranslations.find(key); found != state.fallbackTranslations.end()) {
        engine::Log::Warning("MIRVO Localization: No translation found for '" + key + "'; falling back to " +
                             std::string(FallbackCultureIdentifier));
        return found->second;
    }
    engine::Log::Error("MIRVO Localization: Not even " + std::string(FallbackCultureIdentifier) +
                       " has a translation for " + key);
    return key;
}

std::string Localization::TranslatePluralInternal(const std::string& key, std::int64_t count) {
    State& state = Instance();
    // From the exact count to the general form: the key "apples" with count 3 tries "apples$3",
    // "apples$n" and "apples".
    const std::string candidates[] = {key + "$" + std::to_string(count), key + "$n", key};
    for (const std::string& candidate : candidates)
        if (auto found = state.translations.find(candidate); found != state.translations.end()) return found->second;
    // Starts only after all three forms failed in the current table, so a general form in the
    // user's language is preferred to an exact one in the fallback language.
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
    // Cleared before anything can fail, so entries of the previous culture never remain. If the
    // asset is missing, the table stays empty and look-ups go to the fallback table.
    table.clear();
    if (textAssetName.empty()) return;
    const std::optional<std::string> text = engine::Resources::LoadText(textAssetName);
    if (!text) {
        engine::Log::Warning("MIRVO Localization: Could not find translations at \"" + std::string(textAssetName) +
                             "\"");
        return;
    }
    try {
        ParseTranslations(*text, textAssetName, table);
    } catch (const std::exception& error) {
        // The error is logged and goes no further, so a culture change still completes and tells
        // its listeners. Entries read before the error stay in the table.
        engine::Log::Exception(error.what());
    }
}

// ---- Translatable texts -----------------------------------------------------------------------

std::string Localization::RawKeyString::ToString() const {
    // NoCount marks a key without a plural count, so it is left out of the description.
    if (_count == NoCount) return "[KeyString=" + _key + "]";
    return "[KeyString=" + _key + ",Count=" + std::to_string(_count) + "]";
}

ILocalizedStringPtr Localization::Key(std::string key) { return std::make_shared<RawKeyString>(std::move(key)); }

ILocalizedStringPtr Localization::PluralKey(std::string key, std::int64_t count) {
    return std::make_shared<RawKeyString>(std::move(key), count);
}

ILocalizedStringPtr Localization::Literal(std::string literal) {
    return std::make_shared<RawLiteralString>(std::move(literal));
}

ILocalizedStringPtr Localization::Format(ILocalizedStringPtr format, std::vector<ILocalizedStringPtr> args) {
    // Refused here, when the object is made, since FormatString would otherwise fail much later,
    // in Translate.
    if (!format) throw std::invalid_argument("MIRVO Localization: format");
    return std::make_shared<FormatString>(std::move(format), std::move(args));
}

// The format text itself is not looked up as a key, but the arguments are still translated one by
// one.
ILocalizedStringPtr Localization::Format(std::string literal, std::vector<ILocalizedStringPtr> args) {
    return Format(Literal(std::move(literal)), std::move(args));
}

// Fractions are rounded when the text is made, not here: 2.5 is shown as 3 and -2.5 as -3.
ILocalizedStringPtr Localization::Integer(const Decimal& value) { return std::make_shared<RawDecimalString>(value); }

ILocalizedStringPtr Localization::Integer(std::int64_t value) {
    // std::int64_t is long on some platforms and long long on others; the cast gives Decimal the
    // same type on all of them.
    return std::make_shared<RawDecimalString>(Decimal(static_cast<long long>(value)));
}

// A reference to the one shared object, so asking for an empty text allocates nothing.
const ILocalizedStringPtr& Localization::EmptyLocalizedString() { return Instance().empty; }

const ILocalizedStringPtr& Localization::LiteralWhiteSpace() { return Instance().whiteSpace; }

}  // namespace kor
