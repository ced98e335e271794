// The dictionary node of the save tree: string keys (compared ordinally, unique) mapped to storable
// values, kept in the order they were added. Small dictionaries are searched linearly; larger ones
// keep a hash index so that the big trees of a save stay fast to build and to read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/StorageValue.h"

namespace kor {

class StorageMap {
public:
    class Entry {
    public:
        Entry(std::string key, StorageValue value) : Value(std::move(value)), _key(std::move(key)) {}
        // A null value under the key.
        explicit Entry(std::string_view key) : _key(key) {}
        const std::string& Key() const { return _key; }
        StorageValue Value;

    private:
        std::string _key;
    };

    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    StorageMap() = default;
    StorageMap(std::initializer_list<std::pair<std::string_view, StorageValue>> entries);
    StorageMap(const StorageMap& other);
    StorageMap(StorageMap&&) noexcept = default;
    StorageMap& operator=(const StorageMap& other);
    StorageMap& operator=(StorageMap&&) noexcept = default;

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Reserve(std::size_t count) { _entries.reserve(count); }
    void Clear();

    bool Contains(std::string_view key) const { return IndexOf(key) != npos; }
    StorageValue* Find(std::string_view key);
    const StorageValue* Find(std::string_view key) const;

    // Stores the value under the key, replacing any entry of any kind.
    StorageValue& Set(std::string_view key, StorageValue value);
    // Adds a new entry; false (and nothing changed) when the key already has one.
    bool Add(std::string key, StorageValue value);
    // Removes the entry; false when there was none.
    bool Remove(std::string_view key);

    // The entry's value, added as null when the key has none.
    StorageValue& operator[](std::string_view key);

    // Entries in the order they were added (a removal keeps the order of the rest).
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Same keys with equal values, in any order.
    friend bool operator==(const StorageMap& a, const StorageMap& b);

private:
    friend class StorageReader;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t IndexThreshold = 16;

    std::size_t IndexOf(std::string_view key) const;
    // Adds a null entry for a key that has none and returns its value.
    StorageValue& AppendNew(std::string_view key);
    // Brings the index up to date after an entry was appended.
    void Indexed();
    void AddToIndex(std::size_t entry, std::size_t hash);
    void RebuildIndex();
    static std::size_t Hash(std::string_view key);

    std::vector<Entry> _entries;
    // Open addressing over entry positions + 1 (0 marks a free slot); empty while the map is small.
    std::vector<std::uint32_t> _index;
};

}  // namespace kor
