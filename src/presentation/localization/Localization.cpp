#include "presentation/localization/Localization.h"

#include <memory>

#include "engine/core/Log.h"

namespace kor {

ILocalizedStringPtr Localization::Key(std::string key) { return std::make_shared<RawKeyString>(std::move(key)); }

std::string Localization::TranslateInternal(const std::string& key) {
    if (auto found = Translations().find(key); found != Translations().end()) return found->second;
    if (auto found = FallbackTranslations().find(key); found != FallbackTranslations().end()) {
        engine::Log::Warning("MIRVO Localization: No translation found for '" + key + "'; falling back to " +
                             std::string(FallbackCultureIdentifier));
        return found->second;
    }
    engine::Log::Error("MIRVO Localization: Not even " + std::string(FallbackCultureIdentifier) +
                       " has a translation for " + key);
    return key;
}

Localization::TranslationTable& Localization::Translations() {
    static TranslationTable table;
    return table;
}

Localization::TranslationTable& Localization::FallbackTranslations() {
    static TranslationTable table;
    return table;
}

}  // namespace kor
