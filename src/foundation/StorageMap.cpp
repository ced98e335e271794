/*
 * Holds the entries in one vector and finds them by scanning it, or through a table of positions
 * once there are more than 16. Lookups go through IndexOf; an append must be followed by Indexed
 * and a removal by RebuildIndex, or the table no longer matches the vector. References to values
 * point into the vector, so a later change can invalidate them.
 */
#include "foundation/StorageMap.h"

#include "foundation/StorageHash.h"

namespace kor {

StorageMap::StorageMap(std::initializer_list<std::pair<std::string_view, StorageValue>> entries) {
    _entries.reserve(entries.size());
    // Set lets a repeated key keep its first position but take its last value: a=1, b=2, a=3 gives
    // a=3, b=2.
    for (const auto& [key, value] : entries) Set(key, value);
}

StorageMap::StorageMap(const StorageMap& other) : _entries(other._entries), _index(other._index) {}

StorageMap& StorageMap::operator=(const StorageMap& other) {
    if (this != &other) {
        _entries = other._entries;
        _index = other._index;
    }
    return *this;
}

void StorageMap::Clear() {
    _entries.clear();
    _index.clear();
}

std::size_t StorageMap::Hash(std::string_view key) { return storage_detail::HashString(key); }

std::size_t StorageMap::IndexOf(std::string_view key) const {
    if (_index.empty()) {
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (storage_detail::SameText(_entries[i].Key(), key)) return i;
        return npos;
    }
    std::size_t mask = _index.size() - 1;
    // The table size is a power of two, so the mask wraps the probe. At least half the slots are
    // free, so the search for an absent key ends at a zero.
    for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        std::uint32_t entry = _index[slot];
        if (entry == 0) return npos;
        if (storage_detail::SameText(_entries[entry - 1].Key(), key)) return entry - 1;
    }
}

void StorageMap::AddToIndex(std::size_t entry, std::size_t hash) {
    std::size_t mask = _index.size() - 1;
    std::size_t slot = hash & mask;
    while (_index[slot] != 0) slot = (slot + 1) & mask;
    _index[slot] = static_cast<std::uint32_t>(entry + 1);
}

void StorageMap::RebuildIndex() {
    if (_entries.size() <= IndexThreshold) {
        _index.clear();
        return;
    }
    // Doubles until there are two slots per entry: 17 entries need 34 and get 64, which lasts up
    // to 32 entries.
    std::size_t capacity = 16;
    while (capacity < _entries.size() * 2) capacity *= 2;
    _index.assign(capacity, 0);
    for (std::size_t i = 0; i < _entries.size(); ++i) AddToIndex(i, Hash(_entries[i].Key()));
}

StorageValue* StorageMap::Find(std::string_view key) {
    std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &_entries[i].Value;
}

const StorageValue* StorageMap::Find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &_entries[i].Value;
}

StorageValue& StorageMap::Set(std::string_view key, StorageValue value) {
    std::size_t i = IndexOf(key);
    if (i != npos) {
        _entries[i].Value = std::move(value);
        return _entries[i].Value;
    }
    Add(std::string(key), std::move(value));
    return _entries.back().Value;
}

bool StorageMap::Add(std::string key, StorageValue value) {
    if (IndexOf(key) != npos) return false;
    _entries.emplace_back(std::move(key), std::move(value));
    Indexed();
    return true;
}

// Makes no lookup, so the caller must already know that the key is absent.
StorageValue& StorageMap::AppendNew(std::string_view key) {
    Entry& entry = _entries.emplace_back(key);
    if (_entries.size() > IndexThreshold) Indexed();
    return entry.Value;
}

void StorageMap::Indexed() {
    if (_entries.size() <= IndexThreshold) return;
    if (_index.empty() || _entries.size() * 2 > _index.size())
        RebuildIndex();
    else
        AddToIndex(_entries.size() - 1, Hash(_entries.back().Key()));
}

bool StorageMap::Remove(std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i == npos) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    // The entries behind the erased one moved down a place, so the stored positions are stale.
    RebuildIndex();
    return true;
}

StorageValue& StorageMap::operator[](std::string_view key) {
    if (StorageValue* value = Find(key)) return *value;
    return Set(key, StorageValue());
}

bool operator==(const StorageMap& a, const StorageMap& b) {
    if (&a == &b) return true;
    // With equal sizes and unique keys, finding each key of one map in the other proves the key
    // sets equal.
    if (a.Size() != b.Size()) return false;
    for (const StorageMap::Entry& entry : a) {
        const StorageValue* other = b.Find(entry.Key());
        if (other == nullptr || !(entry.Value == *other)) return false;
    }
    return true;
}

}  // namespace kor
