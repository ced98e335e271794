/*
 * Compares texts through an ICU collator made from a culture's name. Of keeps one collator per
 * name in a map, and Compare falls back to plain byte order whenever ICU cannot do the work, so
 * callers get an order in every case.
 */
#include "engine/platform/TextCollator.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <map>

#include "engine/platform/Culture.h"

namespace engine {

struct TextCollator::Impl {
    std::unique_ptr<icu::Collator> Collator;
};

const TextCollator& TextCollator::Of(const CultureInfo& culture) {
    static std::map<std::string, std::unique_ptr<TextCollator>, std::less<>> collators;
    auto it = collators.find(culture.Name());
    // Entries are not removed, so the returned reference stays good while the map exists.
    if (it == collators.end()) it = collators.emplace(culture.Name(), std::make_unique<TextCollator>(culture.Name())).first;
    return *it->second;
}

TextCollator::TextCollator(const std::string& cultureName) {
    // The invariant culture (no name) sorts as the root locale does.
    std::string id = cultureName;
    // ICU separates the parts of a locale name with underscores: "de-DE" becomes "de_DE".
    for (char& c : id)
        if (c == '-') c = '_';
    const icu::Locale locale = id.empty() ? icu::Locale::getRoot() : icu::Locale::createFromName(id.c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    // On failure _impl stays null, which is what Compare tests.
    if (U_SUCCESS(status) && collator) _impl = std::make_unique<Impl>(Impl{std::move(collator)});
}

TextCollator::~TextCollator() = default;

int TextCollator::Compare(std::string_view a, std::string_view b) const {
    if (!_impl) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        _impl->Collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                               icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

}  // namespace engine
