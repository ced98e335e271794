/*
 * Builds a quest's text on each call from fixed parts and the target amount, which goes into a
 * copy of the parameters so the stored ones stay unchanged.
 */
#include "quests/QuestDescription.h"

#include <utility>

#include "localization/Localization.h"

namespace kor {

QuestDescription::QuestDescription(std::string key, bool plural, std::vector<ILocalizedStringPtr> parameters)
    : _key(std::move(key)), _plural(plural) {
    _parameters.reserve(parameters.size() + 1);
    _parameters.push_back(nullptr);
    for (ILocalizedStringPtr& parameter : parameters) _parameters.push_back(std::move(parameter));
}

ILocalizedStringPtr QuestDescription::Translate(std::int64_t targetAmount) const {
    // A default-constructed description has no parameter slots, so this return also keeps
    // parameters[0] below in range.
    if (_key.empty()) return Localization::Literal("");
    std::vector<ILocalizedStringPtr> parameters = _parameters;
    parameters[0] = Localization::Integer(targetAmount);
    ILocalizedStringPtr format = _plural ? Localization::PluralKey(_key, targetAmount) : Localization::Key(_key);
    return Localization::Format(std::move(format), std::move(parameters));
}

}  // namespace kor
