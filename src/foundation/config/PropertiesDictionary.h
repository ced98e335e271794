// The configuration entries by full key ("baseKey.fieldKey") with an index of the full keys of
// each base key, in the order in which the base keys first occur.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/config/OrderedStringDictionary.h"

namespace kor {

class PropertiesDictionary {
public:
    static constexpr char BaseKeySeparator = '.';

    // Keeps the entries and builds the index.
    explicit PropertiesDictionary(OrderedStringDictionary data);
    virtual ~PropertiesDictionary() = default;

    // The index refers to the entries' own storage: a dictionary moves, it is never copied.
    PropertiesDictionary(const PropertiesDictionary&) = delete;
    PropertiesDictionary& operator=(const PropertiesDictionary&) = delete;
    PropertiesDictionary(PropertiesDictionary&&) noexcept = default;
    PropertiesDictionary& operator=(PropertiesDictionary&&) noexcept = default;

    static std::string CombineKeys(std::string_view baseKey, std::string_view key);

    // These look at this object's own entries only (never at overrides a derived class adds).
    bool HasFullKey(std::string_view fullKey) const { return _data.Contains(fullKey); }
    bool HasKey(std::string_view baseKey, std::string_view key) const;
    bool HasBaseKey(std::string_view baseKey) const;
    bool HasData() const { return !_data.Empty(); }

    // The lookups of a full key; a derived class may answer from another source.
    // GetValue requires a present key (std::out_of_range otherwise): callers test first.
    std::string_view GetValue(std::string_view baseKey, std::string_view key) const;
    bool TryGetValue(std::string_view baseKey, std::string_view key, std::string_view& value) const;
    virtual std::string_view GetValue(std::string_view fullKey) const;
    // The view stays valid as long as this dictionary.
    virtual bool TryGetValue(std::string_view fullKey, std::string_view& value) const;

    // The base keys, in index order, that have the entry key and whose value (read through
    // GetValue, so overrides count) equals value. Exact, case-sensitive comparisons.
    std::vector<std::string> GetBaseKeysByKeyValue(std::string_view key, std::string_view value) const;

    // Moves an entry (which must exist) to a new full key and keeps the index in step: the new
    // base key takes the old one's place in the order when the old one lost its last key.
    void RenameKey(std::string_view oldFullKey, std::string_view newFullKey);

    // The base keys in index order and the full keys of one base key (empty when unknown).
    std::vector<std::string> BaseKeys() const;
    const std::vector<std::string_view>& FullKeysOf(std::string_view baseKey) const;

protected:
    // An empty object; a derived class fills _data and then calls Initialize.
    PropertiesDictionary() = default;
    void Initialize();

    OrderedStringDictionary _data;

private:
    // Every view points into the storage of _data.
    struct BaseKeyEntry {
        std::string_view BaseKey;
        std::vector<std::string_view> FullKeys;
        bool Removed = false;
    };

    // Base keys that a rename dropped stay as removed slots until they dominate, so that renaming
    // the marked keys of a large text stays linear.
    std::vector<BaseKeyEntry> _baseKeys;
    std::unordered_map<std::string_view, std::size_t> _baseKeyPositions;
    std::size_t _removedBaseKeys = 0;

    void CompactBaseKeys();
};

}  // namespace kor
