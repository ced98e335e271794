#include "localization/SystemLocale.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/platform/PlatformServices.h"
#include "localization/AndroidLocale.h"

namespace kor {

namespace {

// "en_US.UTF-8@euro" -> "en_US"; the C and POSIX locales name no language.
std::optional<std::string> LanguageOf(std::string_view locale) {
    const std::size_t end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
    return std::string(locale);
}

std::vector<std::string> ReadEnvironmentLanguages() {
    std::vector<std::string> languages;
    // LANGUAGE is a colon-separated priority list; it only counts with a real locale set.
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr && *list != '\0') {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (auto language = LanguageOf(rest.substr(0, colon))) languages.push_back(*language);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        if (auto language = LanguageOf(value)) languages.push_back(*language);
        break;  // the first one set decides, as for the C library
    }
    return languages;
}

std::vector<std::string> ReadPlatformLanguages() {
#if defined(__ANDROID__)
    return AndroidLocale::GetLanguages();
#else
    // The platform's list (SDL asks the desktop), else the POSIX locale environment.
    std::vector<std::string> languages = engine::PlatformServices::Current().PreferredLanguages();
    if (!languages.empty()) return languages;
    return ReadEnvironmentLanguages();
#endif
}

std::optional<std::vector<std::string>>& Languages() {
    static std::optional<std::vector<std::string>> languages;
    return languages;
}

}  // namespace

const std::vector<std::string>& SystemLocale::DefaultLanguages() {
    if (!Languages()) Languages() = ReadPlatformLanguages();
    return *Languages();
}

void SystemLocale::SetDefaultLanguages(std::vector<std::string> languages) { Languages() = std::move(languages); }

void SystemLocale::ResetForTesting() { Languages().reset(); }

}  // namespace kor
