// The localized description of a quest: a translation key (a plural one for counted things), whose
// first parameter is the target amount and whose further parameters (a surface's name) are fixed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "localization/ILocalizedString.h"

namespace kor {

class QuestDescription {
public:
    // No key: translates to an empty text (a quest type the game does not know).
    QuestDescription() = default;
    // parameters fill the slots after the target amount's.
    QuestDescription(std::string key, bool plural, std::vector<ILocalizedStringPtr> parameters);

    const std::string& Key() const { return _key; }
    bool Plural() const { return _plural; }
    // The description for a target amount (also the plural form chosen by it).
    ILocalizedStringPtr Translate(std::int64_t targetAmount) const;

private:
    std::string _key;
    bool _plural = false;
    std::vector<ILocalizedStringPtr> _parameters;  // slot 0 is the target amount's
};

}  // namespace kor
