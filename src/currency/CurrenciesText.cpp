/*
 * Builds a format string and its argument list side by side, in the fixed order of a small table,
 * and leaves the final text to Localization.
 */
#include "currency/CurrenciesText.h"

#include <string>
#include <vector>

#include "currency/Currencies.h"
#include "localization/Localization.h"

namespace kor {

ILocalizedStringPtr CurrenciesText::LocalizedString(const Currencies& rawCurrencies) {
    struct Shown {
        const char* name;
        const char* word;
    };
    static constexpr Shown shown[] = {{"Cash", "cash"}, {"Gold", "gold"}, {"XP", "experience"}};

    // Rounding comes before the zero test, so Gold 0.4 is left out instead of showing as 0.
    const Currencies rounded = rawCurrencies.Round();
    std::string format;
    std::vector<ILocalizedStringPtr> args;
    for (const Shown& entry : shown) {
        const Decimal amount = rounded.GetValue(entry.name);
        if (amount.IsZero()) continue;
        if (!args.empty()) format += ", ";
        // Each shown currency takes two arguments, so args.size() gives the next free index: Cash
        // and Gold produce "{0} {1}, {2} {3}".
        format += "{" + std::to_string(args.size()) + "} {" + std::to_string(args.size() + 1) + "}";
        args.push_back(Localization::Integer(amount));
        args.push_back(Localization::Key(entry.word));
    }
    if (args.empty()) return Localization::Integer(std::int64_t{0});
    return Localization::Format(std::move(format), std::move(args));
}

}  // namespace kor
