// The configuration text with the server's overrides laid over it. The text decides which keys
// exist; the server may retune a value unless the text marks its key "[NotOverridable]"; and the
// server never changes the "type" of a property object, which selects the class that reads it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/config/PropertiesFile.h"

namespace kor {

class CombinedPropertiesDictionary : public PropertiesFile {
public:
    static constexpr std::string_view NotOverridableTag = "[NotOverridable]";
    static constexpr std::string_view TypeFieldKey = "type";

    CombinedPropertiesDictionary(std::string_view fileName, PropertiesDictionary overriddenProperties);
    CombinedPropertiesDictionary(ConfigurationText text, PropertiesDictionary overriddenProperties);

    // Whether the server's value of fullKey is the one read: the text has the key, the server
    // sent one, the key is not marked and it is no "type" entry.
    bool HasOverridenFullKey(std::string_view fullKey) const;

    using PropertiesDictionary::GetValue;
    using PropertiesDictionary::TryGetValue;
    std::string_view GetValue(std::string_view fullKey) const override;
    bool TryGetValue(std::string_view fullKey, std::string_view& value) const override;

    // The full keys the text marked, without their mark, in text order.
    const std::vector<std::string>& NotOverridableKeys() const { return _notOverridableKeys; }

private:
    PropertiesDictionary _overriddenProperties;
    std::vector<std::string> _notOverridableKeys;
    std::unordered_set<std::string_view> _notOverridableSet;

    void ApplyMarks();
    void WarnAboutIgnoredTypeOverrides() const;
    static bool IsTypeKey(std::string_view fullKey);
};

}  // namespace kor
