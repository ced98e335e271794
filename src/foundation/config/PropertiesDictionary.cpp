/*
 * Holds the entries in _data and beside them an index from base key, the part before the first
 * separator, to its full keys. Initialize builds the index once the entries are in place, and
 * RenameKey updates it as it moves an entry. The index holds views into the text storage of _data,
 * which outlives the removal of an entry. Lookups with two keys join them and go to the virtual
 * full-key overloads, while the Has methods ask _data or the index directly.
 */
#include "foundation/config/PropertiesDictionary.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kor {
namespace {

// FullKeysOf returns a reference, so an unknown base key needs an empty vector that outlives the
// call.
const std::vector<std::string_view>& NoKeys() {
    static const std::vector<std::string_view> none;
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
    return _baseKeyPositions.find(baseKey) != _baseKeyPositions.end();
}

std::string_view PropertiesDictionary::GetValue(std::string_view baseKey, std::string_view key) const {
    return GetValue(CombineKeys(baseKey, key));
}

bool PropertiesDictionary::TryGetValue(std::string_view baseKey, std::string_view key, std::string_view& value) const {
    return TryGetValue(CombineKeys(baseKey, key), value);
}

std::string_view PropertiesDictionary::GetValue(std::string_view fullKey) const {
    const std::string_view* value = _data.Find(fullKey);
    if (!value) throw std::out_of_range("The configuration has no key '" + std::string(fullKey) + "'.");
    return *value;
}

bool PropertiesDictionary::TryGetValue(std::string_view fullKey, std::string_view& value) const {
    const std::string_view* found = _data.Find(fullKey);
    if (!found) return false;
    value = *found;
    return true;
}

std::vector<std::string> PropertiesDictionary::GetBaseKeysByKeyValue(std::string_view key,
                                                                     std::string_view value) const {
    std::vector<std::string> result;
    std::string fullKey;
    for (const auto& entry : _baseKeys) {
        if (entry.Removed) continue;
        fullKey.assign(entry.BaseKey);
        fullKey.push_back(BaseKeySeparator);
        fullKey.append(key);
        // GetValue throws for an absent key, so the own entries are tested first; a key that
        // exists just as an override is passed over.
        if (!_data.Contains(fullKey)) continue;
        if (GetValue(fullKey) == value) result.emplace_back(entry.BaseKey);
    }
    return result;
}

void PropertiesDictionary::Initialize() {
    _baseKeys.clear();
    _baseKeyPositions.clear();
    _removedBaseKeys = 0;
    _data.ForEach([this](const OrderedStringDictionary::Entry& entry) {
        // The first separator counts: "a.b.c" is filed under "a". A key without one stays readable
        // through _data but has no place in the index.
        std::size_t point = entry.Key.find(BaseKeySeparator);
        if (point == std::string_view::npos) return;
        std::string_view baseKey = entry.Key.substr(0, point);
        // The size before the append is the position a new base key will have; a known one keeps
        // its position.
        auto [it, added] = _baseKeyPositions.try_emplace(baseKey, _baseKeys.size());
        if (added) _baseKeys.push_back(BaseKeyEntry{baseKey, {}, false});
        _baseKeys[it->second].FullKeys.push_back(entry.Key);
    });
}

// With base keys a, b, c and b.x as the one key of b, renaming it to d.x gives a, d, c, and
// renaming it to c.x gives a, c. In _data a new key goes to the end, so running Initialize again
// could give another order.
void PropertiesDictionary::RenameKey(std::string_view oldFullKey, std::string_view newFullKey) {
    const std::string_view* oldValue = _data.Find(oldFullKey);
    if (!oldValue) throw std::out_of_range("The configuration has no key '" + std::string(oldFullKey) + "'.");
    // The views of the old entry stay valid in the dictionary's storage after its removal.
    std::string_view value = *oldValue;
    std::string_view oldKey = oldFullKey;
    // Set may move the slots that oldValue points into, so just the copied view is used from here
    // on.
    OrderedStringDictionary::Entry stored = _data.Set(newFullKey, value);
    std::string_view newKey = stored.Key;
    std::string oldKeyCopy(oldKey);  // oldFullKey may view the entry that is removed next
    _data.Remove(oldKeyCopy);

    std::size_t oldPoint = oldKeyCopy.find(BaseKeySeparator);
    std::size_t newPoint = newKey.find(BaseKeySeparator);
    if (oldPoint == std::string::npos || newPoint == std::string_view::npos) return;

    std::string_view oldBase = std::string_view(oldKeyCopy).substr(0, oldPoint);
    std::string_view newBase = newKey.substr(0, newPoint);

    std::optional<std::size_t> freedPosition;
    auto oldIt = _baseKeyPositions.find(oldBase);
    if (oldIt != _baseKeyPositions.end()) {
        auto& keys = _baseKeys[oldIt->second].FullKeys;
        keys.erase(std::remove(keys.begin(), keys.end(), std::string_view(oldKeyCopy)), keys.end());
        // The emptied place stays open until the new base key is looked up. This also serves a
        // rename within one base key: b.x to b.y puts b back in its own place.
        if (keys.empty()) {
            freedPosition = oldIt->second;
            _baseKeyPositions.erase(oldIt);
        }
    }

    auto newIt = _baseKeyPositions.find(newBase);
    if (newIt == _baseKeyPositions.end()) {
        if (freedPosition) {
            _baseKeys[*freedPosition] = BaseKeyEntry{newBase, {}, false};
            newIt = _baseKeyPositions.emplace(newBase, *freedPosition).first;
            freedPosition.reset();
        } else {
            newIt = _baseKeyPositions.emplace(newBase, _baseKeys.size()).first;
            _baseKeys.push_back(BaseKeyEntry{newBase, {}, false});
        }
    }
    // Taken after the append above, which may move the entries. The search keeps a full key that
    // existed before the rename from being listed twice.
    auto& newKeys = _baseKeys[newIt->second].FullKeys;
    if (std::find(newKeys.begin(), newKeys.end(), newKey) == newKeys.end()) newKeys.push_back(newKey);

    if (freedPosition) {
        // The old base key lost its last key and the new one already had its place.
        _baseKeys[*freedPosition] = BaseKeyEntry{{}, {}, true};
        ++_removedBaseKeys;
        if (_removedBaseKeys > 32 && _removedBaseKeys * 2 > _baseKeys.size()) CompactBaseKeys();
    }
}

std::vector<std::string> PropertiesDictionary::BaseKeys() const {
    std::vector<std::string> result;
    result.reserve(_baseKeys.size() - _removedBaseKeys);
    for (const auto& entry : _baseKeys)
        if (!entry.Removed) result.emplace_back(entry.BaseKey);
    return result;
}

// The reference points into _baseKeys and may go stale with the next RenameKey.
const std::vector<std::string_view>& PropertiesDictionary::FullKeysOf(std::string_view baseKey) const {
    auto it = _baseKeyPositions.find(baseKey);
    return it == _baseKeyPositions.end() ? NoKeys() : _baseKeys[it->second].FullKeys;
}

// Positions shift when removed entries drop out, so the map is rebuilt from the kept order.
// RenameKey calls this once more than 32 entries and more than half are removed: 33 among 65 are
// enough, 33 among 66 are not.
void PropertiesDictionary::CompactBaseKeys() {
    std::vector<BaseKeyEntry> kept;
    kept.reserve(_baseKeys.size() - _removedBaseKeys);
    for (auto& entry : _baseKeys)
        if (!entry.Removed) kept.push_back(std::move(entry));
    _baseKeys = std::move(kept);
    _removedBaseKeys = 0;
    _baseKeyPositions.clear();
    for (std::size_t i = 0; i < _baseKeys.size(); ++i) _baseKeyPositions.emplace(_baseKeys[i].BaseKey, i);
}

}  // namespace kor
