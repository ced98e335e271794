// The game's translations: factories of translatable texts and the look-up of their keys in the
// current culture's table, falling back to the Farsi table.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "presentation/localization/ILocalizedString.h"

namespace kor {

class Localization {
public:
    Localization() = delete;

    // A text that is the key's translation in the current language when shown; building it never
    // looks anything up and never fails.
    static ILocalizedStringPtr Key(std::string key);

    // The key's translation: the current table, else the fallback table (with a warning), else the
    // key itself (with an error).
    static std::string TranslateInternal(const std::string& key);

    class RawKeyString final : public ILocalizedString {
    public:
        explicit RawKeyString(std::string key) : _key(std::move(key)) {}

        std::string Translate() const override { return TranslateInternal(_key); }
        std::string ToString() const override { return "[KeyString=" + _key + "]"; }

    private:
        std::string _key;
    };

private:
    using TranslationTable = std::unordered_map<std::string, std::string>;

    // Identifier of the culture whose table backs every missing translation.
    static constexpr std::string_view FallbackCultureIdentifier = "Farsi";

    static TranslationTable& Translations();
    static TranslationTable& FallbackTranslations();
};

}  // namespace kor
