/*
 * Decides for each read whether the text's value or the server's is returned. Construction loads
 * the text, strips the marks from its keys while remembering them, and then warns about type
 * overrides that will be ignored. After that both read methods ask HasOverridenFullKey and go to
 * one dictionary or the other.
 */
#include "foundation/config/CombinedPropertiesDictionary.h"

#include <utility>

#include "engine/core/Log.h"

namespace kor {

CombinedPropertiesDictionary::CombinedPropertiesDictionary(std::string_view fileName,
                                                           PropertiesDictionary overriddenProperties)
    : PropertiesFile(fileName), _overriddenProperties(std::move(overriddenProperties)) {
    // Marks come off first, so that the check after it finds a marked "type" entry under its plain
    // key.
    ApplyMarks();
    WarnAboutIgnoredTypeOverrides();
}

CombinedPropertiesDictionary::CombinedPropertiesDictionary(ConfigurationText text,
                                                           PropertiesDictionary overriddenProperties)
    : PropertiesFile(text), _overriddenProperties(std::move(overriddenProperties)) {
    ApplyMarks();
    WarnAboutIgnoredTypeOverrides();
}

void CombinedPropertiesDictionary::ApplyMarks() {
    _data.ForEach([this](const OrderedStringDictionary::Entry& entry) {
        std::string_view key = entry.Key;
        if (key.starts_with(NotOverridableTag)) _notOverridableKeys.emplace_back(key.substr(NotOverridableTag.size()));
    });
    // Renaming waits until the walk over _data is finished, so the entries do not change under
    // ForEach.
    for (const auto& key : _notOverridableKeys) RenameKey(std::string(NotOverridableTag) + key, key);
    // Views of the finished list, which never changes again.
    for (const auto& key : _notOverridableKeys) _notOverridableSet.insert(key);
}

void CombinedPropertiesDictionary::WarnAboutIgnoredTypeOverrides() const {
    for (const auto& baseKey : _overriddenProperties.BaseKeys()) {
        std::string fullKey = CombineKeys(baseKey, TypeFieldKey);
        std::string_view serverValue;
        if (!_overriddenProperties.TryGetValue(fullKey, serverValue)) continue;
        const std::string_view* textValue = _data.Find(fullKey);
        // An equal value, or a type the text does not have, passes without a warning.
        if (textValue && *textValue != serverValue)
            engine::Log::Warning("Ignored the server's value '" + std::string(serverValue) + "' for '" + fullKey +
                                 "': the type of a configuration object is never overridden.");
    }
}

bool CombinedPropertiesDictionary::IsTypeKey(std::string_view fullKey) {
    std::size_t point = fullKey.find(BaseKeySeparator);
    // Everything after the first separator must equal the type key, so a longer remainder that
    // merely ends in it does not count.
    return point != std::string_view::npos && fullKey.substr(point + 1) == TypeFieldKey;
}

bool CombinedPropertiesDictionary::HasOverridenFullKey(std::string_view fullKey) const {
    return HasFullKey(fullKey) && _overriddenProperties.HasFullKey(fullKey) &&
           _notOverridableSet.find(fullKey) == _notOverridableSet.end() && !IsTypeKey(fullKey);
}

std::string_view CombinedPropertiesDictionary::GetValue(std::string_view fullKey) const {
    if (HasOverridenFullKey(fullKey)) return _overriddenProperties.GetValue(fullKey);
    // The base class is named explicitly because an unqualified call would come back to this
    // override and recurse without end.
    return PropertiesDictionary::GetValue(fullKey);
}

bool CombinedPropertiesDictionary::TryGetValue(std::string_view fullKey, std::string_view& value) const {
    if (HasOverridenFullKey(fullKey)) return _overriddenProperties.TryGetValue(fullKey, value);
    return PropertiesDictionary::TryGetValue(fullKey, value);
}

}  // namespace kor
