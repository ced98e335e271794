#include "foundation/config/PropertiesDictionary.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kor {
namespace {

const std::vector<std::string>& NoKeys() {
    static const std::vector<std::string> none;
    return none;
}

}  // namespace

PropertiesDictionary::PropertiesDictionary(OrderedStringDictionary data) : _data(std::move(data)) { Initialize(); }

std::string PropertiesDictionary::CombineKeys(std::string_view baseKey, std::string_view key) {
    std::string fullKey;
    fullKey.reserve(baseKey.size() + 1 + key.size());
    fullKey.append(baseKey);
    fullKey.push_back(BaseKeySeparator);
    fullKey.append(key);
    return fullKey;
}

bool PropertiesDictionary::HasKey(std::string_view baseKey, std::string_view key) const {
    return HasFullKey(CombineKeys(baseKey, key));
}

bool PropertiesDictionary::HasBaseKey(std::string_view baseKey) const {
    return _baseKeyPositions.find(std::string(baseKey)) != _baseKeyPositions.end();
}

std::string_view PropertiesDictionary::GetValue(std::string_view baseKey, std::string_view key) const {
    return GetValue(CombineKeys(baseKey, key));
}

bool PropertiesDictionary::TryGetValue(std::string_view baseKey, std::string_view key, std::string_view& value) const {
    return TryGetValue(CombineKeys(baseKey, key), value);
}

std::string_view PropertiesDictionary::GetValue(std::string_view fullKey) const {
    const std::string* value = _data.Find(fullKey);
    if (!value) throw std::out_of_range("The configuration has no key '" + std::string(fullKey) + "'.");
    return *value;
}

bool PropertiesDictionary::TryGetValue(std::string_view fullKey, std::string_view& value) const {
    const std::string* found = _data.Find(fullKey);
    if (!found) return false;
    value = *found;
    return true;
}

std::vector<std::string> PropertiesDictionary::GetBaseKeysByKeyValue(std::string_view key,
                                                                     std::string_view value) const {
    std::vector<std::string> result;
    for (const auto& entry : _baseKeys) {
        std::string fullKey = CombineKeys(entry.BaseKey, key);
        if (!_data.Contains(fullKey)) continue;
        if (GetValue(fullKey) == value) result.push_back(entry.BaseKey);
    }
    return result;
}

void PropertiesDictionary::Initialize() {
    _baseKeys.clear();
    _baseKeyPositions.clear();
    _data.ForEach([this](const OrderedStringDictionary::Entry& entry) {
        std::size_t point = entry.Key.find(BaseKeySeparator);
        if (point == std::string::npos) return;
        std::string baseKey = entry.Key.substr(0, point);
        auto [it, added] = _baseKeyPositions.try_emplace(baseKey, _baseKeys.size());
        if (added) _baseKeys.push_back(BaseKeyEntry{std::move(baseKey), {}});
        _baseKeys[it->second].FullKeys.push_back(entry.Key);
    });
}

void PropertiesDictionary::RenameKey(std::string_view oldFullKey, std::string_view newFullKey) {
    const std::string* oldValue = _data.Find(oldFullKey);
    if (!oldValue) throw std::out_of_range("The configuration has no key '" + std::string(oldFullKey) + "'.");
    std::string value = *oldValue;
    std::string oldKey(oldFullKey);
    std::string newKey(newFullKey);
    _data.Set(newKey, value);
    _data.Remove(oldKey);

    std::size_t oldPoint = oldKey.find(BaseKeySeparator);
    std::size_t newPoint = newKey.find(BaseKeySeparator);
    if (oldPoint == std::string::npos || newPoint == std::string::npos) return;

    std::string oldBase = oldKey.substr(0, oldPoint);
    std::string newBase = newKey.substr(0, newPoint);

    std::optional<std::size_t> freedPosition;
    auto oldIt = _baseKeyPositions.find(oldBase);
    if (oldIt != _baseKeyPositions.end()) {
        auto& keys = _baseKeys[oldIt->second].FullKeys;
        keys.erase(std::remove(keys.begin(), keys.end(), oldKey), keys.end());
        if (keys.empty()) {
            freedPosition = oldIt->second;
            _baseKeyPositions.erase(oldIt);
        }
    }

    auto newIt = _baseKeyPositions.find(newBase);
    if (newIt == _baseKeyPositions.end()) {
        if (freedPosition) {
            _baseKeys[*freedPosition] = BaseKeyEntry{newBase, {}};
            newIt = _baseKeyPositions.emplace(newBase, *freedPosition).first;
            freedPosition.reset();
        } else {
            newIt = _baseKeyPositions.emplace(newBase, _baseKeys.size()).first;
            _baseKeys.push_back(BaseKeyEntry{newBase, {}});
        }
    }
    auto& newKeys = _baseKeys[newIt->second].FullKeys;
    if (std::find(newKeys.begin(), newKeys.end(), newKey) == newKeys.end()) newKeys.push_back(newKey);

    if (freedPosition) {
        // The old base key lost its last key and the new one already had its place.
        _baseKeys.erase(_baseKeys.begin() + static_cast<std::ptrdiff_t>(*freedPosition));
        ReindexPositions();
    }
}

std::vector<std::string> PropertiesDictionary::BaseKeys() const {
    std::vector<std::string> result;
    result.reserve(_baseKeys.size());
    for (const auto& entry : _baseKeys) result.push_back(entry.BaseKey);
    return result;
}

const std::vector<std::string>& PropertiesDictionary::FullKeysOf(std::string_view baseKey) const {
    auto it = _baseKeyPositions.find(std::string(baseKey));
    return it == _baseKeyPositions.end() ? NoKeys() : _baseKeys[it->second].FullKeys;
}

void PropertiesDictionary::ReindexPositions() {
    _baseKeyPositions.clear();
    for (std::size_t i = 0; i < _baseKeys.size(); ++i) _baseKeyPositions.emplace(_baseKeys[i].BaseKey, i);
}

}  // namespace kor
