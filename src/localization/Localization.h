// The game's languages and translations: the three available cultures, the current culture's
// key-to-text table and the Farsi table behind every missing translation, the look-up of plain and
// plural keys, the pick of a default culture from the device's preferred languages, and the factories
// of translatable texts.
//
// Process-wide and static; the tables are read on first use (the fallback table) and on every switch
// of the current culture. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Culture.h"
#include "engine/render/Color.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/Decimal.h"
#include "foundation/values/TimeSpan.h"
#include "foundation/messaging/Event.h"
#include "localization/ILocalizedString.h"

namespace kor {

class Localization {
public:
    using TranslationTable = std::unordered_map<std::string, std::string>;

    // One language of the game. Instances exist only in AvailableCultures and never change.
    class Culture {
    public:
        Culture(std::string identifier, std::string nativeName, std::vector<std::string> names,
                std::string_view infoName, std::string textAssetName);
        Culture(const Culture&) = delete;
        Culture& operator=(const Culture&) = delete;

        // Stored in the settings and compared everywhere: "Farsi", "Chinese_Simplified", "English".
        const std::string& Identifier() const { return _identifier; }
        // The language's name in its own script (a literal, never translated).
        const ILocalizedStringPtr& NativeName() const { return _nativeName; }
        // Locale names the culture answers to ("fa-IR").
        const std::vector<std::string>& Names() const { return _names; }
        // Number formats of the culture's locale.
        const engine::CultureInfo& Info() const { return _info; }
        // "fa", "zh", "en".
        std::string TwoLetterISOLanguageName() const;
        // Resource path of the translation text ("localization/Farsi").
        const std::string& TextAssetName() const { return _textAssetName; }

        // Diagnostics only.
        std::string ToString() const;

    private:
        std::string _identifier;
        ILocalizedStringPtr _nativeName;
        std::vector<std::string> _names;
        engine::CultureInfo _info;
        std::string _textAssetName;
    };

    using CultureEventHandler = Callback<void(const Culture& culture)>;

    static constexpr std::string_view ArabicTwoLetterISOIdentifier = "ar";
    static constexpr std::string_view FarsiTwoLetterISOIdentifier = "fa";

    Localization() = delete;

    // ---- Cultures
    // Farsi, Chinese_Simplified, English, in this order (the first is the default of last resort).
    static const std::vector<const Culture*>& AvailableCultures();
    // None until the device settings set one.
    static const Culture* CurrentCulture();
    // The same culture again does nothing. Otherwise the culture's table is read and
    // CurrentCultureChangedEvent raised. Null fails with std::invalid_argument, a culture that is not
    // one of AvailableCultures with std::invalid_argument too (callers check ContainsCulture first).
    static void SetCurrentCulture(const Culture* culture);
    // Farsi (and Arabic) read right to left.
    static bool IsCurrentCultureArabic();
    static bool ContainsCulture(std::string_view identifier);
    // By identity.
    static bool ContainsCulture(const Culture* culture);
    // The available culture that best matches SystemLocale::DefaultLanguages.
    static const Culture& GetSystemDefaultCulture();
    // At the first "-", else the first "_": "zh-TW" gives "zh" and "TW"; "zh" gives no country code.
    static void SplitLocale(std::string_view languageLocale, std::string& languageCode,
                            std::optional<std::string>& countryCode);
    static Event<void(const Culture& culture)>& CurrentCultureChangedEvent();

    // ---- Look-up
    // The key's translation: the current table, else the fallback table (with a warning), else the
    // key itself (with an error).
    static std::string TranslateInternal(const std::string& key);
    // key$count, key$n, then the key itself, first in the current table, then in the fallback table.
    static std::string TranslatePluralInternal(const std::string& key, std::int64_t count);
    // Clears the table and fills it from the translation text of that resource.
    static void ReadTranslations(std::string_view textAssetName, TranslationTable& table);

    // ---- Translatable texts
    // A text that is the key's translation in the current language when shown; building it never
    // looks anything up and never fails.
    static ILocalizedStringPtr Key(std::string key);
    static ILocalizedStringPtr PluralKey(std::string key, std::int64_t count);
    // The text unchanged.
    static ILocalizedStringPtr Literal(std::string literal);
    // The translated format with its numbered placeholders ("{0}", "{1}") filled with the translated
    // arguments; "{{" and "}}" stand for one brace.
    static ILocalizedStringPtr Format(ILocalizedStringPtr format, std::vector<ILocalizedStringPtr> args);
    static ILocalizedStringPtr Format(std::string literal, std::vector<ILocalizedStringPtr> args);
    // The texts joined without and with a separator (a missing separator joins with nothing).
    static ILocalizedStringPtr Concat(std::vector<ILocalizedStringPtr> args);
    static ILocalizedStringPtr Join(ILocalizedStringPtr seperator, std::vector<ILocalizedStringPtr> args);

    // Numbers in the current culture's separators, grouping and negative form, digits 0-9.
    // Whole numbers grouped ("N0", halves away from zero).
    static ILocalizedStringPtr Integer(std::int32_t value);
    static ILocalizedStringPtr Integer(std::int64_t value);
    static ILocalizedStringPtr Integer(const Decimal& value);
    // With trailing zeroes: grouped, exactly `decimals` places (a negative count: the culture's
    // default). Without: ungrouped, at most `decimals` places; a negative count fails with
    // std::invalid_argument.
    static ILocalizedStringPtr Float(float value, int decimals, bool showTrailingZeroes);
    static ILocalizedStringPtr Float(double value, int decimals, bool showTrailingZeroes);
    static ILocalizedStringPtr Float(const Decimal& value, int decimals, bool showTrailingZeroes);
    // Through the "percentage" key: a whole percentage, or a fraction (0.25 shows as 25).
    static ILocalizedStringPtr Percentage(std::int32_t percentage);
    static ILocalizedStringPtr Percentage(float fraction, int decimals);

    // Dates in the current culture's calendar: the short time, "dd-MM-yyyy", "dd MMMM yyyy H:mm".
    static ILocalizedStringPtr ShortDateTime(DateTime dateTime);
    static ILocalizedStringPtr Date(DateTime dateTime);
    static ILocalizedStringPtr LongDateTime(DateTime dateTime);
    // Time spans by unit ("day_symbol", "hour_symbol", ...): the leading unit only; two units; four.
    static ILocalizedStringPtr ShortTimeSpan(kor::TimeSpan span);
    static ILocalizedStringPtr TimeSpan(kor::TimeSpan span, bool hideSecondPartWhenZero);
    static ILocalizedStringPtr FullTimeSpan(kor::TimeSpan span, bool hidePartWhenZero);

    // Casing by the current culture's rules.
    static ILocalizedStringPtr ToUpper(ILocalizedStringPtr original);
    static ILocalizedStringPtr ToLower(ILocalizedStringPtr original);
    static ILocalizedStringPtr FirstCharToUpper(ILocalizedStringPtr original);

    // Rich-text tags (mirrored in right-to-left cultures).
    static ILocalizedStringPtr Colored(ILocalizedStringPtr original, engine::Color color);
    static ILocalizedStringPtr FontSize(ILocalizedStringPtr original, int fontSize);
    static ILocalizedStringPtr Bold(ILocalizedStringPtr original);
    static ILocalizedStringPtr Italic(ILocalizedStringPtr original);

    // Missing, or the very EmptyLocalizedString object (another empty literal is not empty).
    static bool IsNullOrEmpty(const ILocalizedStringPtr& text);

    // Shared literals for joining: "", " ", a line feed, two line feeds, ": ".
    static const ILocalizedStringPtr& EmptyLocalizedString();
    static const ILocalizedStringPtr& LiteralWhiteSpace();
    static const ILocalizedStringPtr& LiteralNewLineString();
    static const ILocalizedStringPtr& LiteralDoubleNewLineString();
    static const ILocalizedStringPtr& LiteralSemiColonSpaceString();

    class RawKeyString final : public ILocalizedString {
    public:
        static constexpr std::int64_t NoCount = INT64_MIN;

        explicit RawKeyString(std::string key, std::int64_t count = NoCount) : _key(std::move(key)), _count(count) {}

        std::string Translate() const override {
            return _count == NoCount ? TranslateInternal(_key) : TranslatePluralInternal(_key, _count);
        }
        std::string ToString() const override;

    private:
        std::string _key;
        std::int64_t _count;
    };

    // Forgets the current culture and its table (tests that play several application runs).
    static void ResetForTesting();

private:
    // Identifier of the culture whose table backs every missing translation.
    static constexpr std::string_view FallbackCultureIdentifier = "Farsi";

    struct State;
    static State& Instance();
};

}  // namespace kor
