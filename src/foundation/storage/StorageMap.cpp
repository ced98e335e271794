/*
 * Keeps key/value entries in one array in insertion order, with an open-addressing index of
 * positions beside it once there are more than IndexThreshold entries. Lookups go through IndexOf,
 * which scans the array while the index is empty and probes the index otherwise. Set and Add
 * append a missing key, then call Indexed, so index and array must change together. The array
 * comes from the heap or an arena; _arena records which, and FreeStorage gives it back
 * accordingly.
 */
#include "foundation/storage/StorageMap.h"

#include "foundation/storage/StorageHash.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <new>
#include <type_traits>
#include <utility>

namespace kor {

// The copy is complete before _key changes, so a throw leaves the old key bytes intact. An earlier
// heap key is not freed here.
void StorageMap::Entry::SetHeapKey(std::string_view key) {
    if (key.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("Dictionary key too long.");
    auto* bytes = static_cast<char*>(std::malloc(key.size()));
    if (bytes == nullptr) throw std::bad_alloc();
    std::memcpy(bytes, key.data(), key.size());
    auto size = static_cast<std::uint32_t>(key.size());
    // Layout: the pointer, the 32-bit length right behind it, zeros, and the marker, which must
    // follow the memset or be wiped by it.
    std::memset(_key, 0, sizeof _key);
    std::memcpy(_key, &bytes, sizeof bytes);
    std::memcpy(_key + sizeof bytes, &size, sizeof size);
    _key[Marker] = OnHeap;
}

void StorageMap::Entry::FreeHeapKey() noexcept {
    std::free(HeapBytes());
}

// A repeated key keeps its first position and takes the last value: a=1, b=2, a=3 gives a=3, b=2.
StorageMap::StorageMap(std::initializer_list<std::pair<std::string_view, StorageValue>> entries) {
    Reserve(entries.size());
    for (const auto& [key, value] : entries) Set(key, value);
}

static_assert(std::is_nothrow_move_constructible_v<StorageMap::Entry>, "entries move when the array grows");

// The index can be copied as it is because it holds positions, not pointers, and the entries are
// copied in the same order.
StorageMap::StorageMap(const StorageMap& other) : _index(other._index) {
    if (other._size == 0) return;
    Grow(other._size);
    try {
        for (const Entry& entry : other) {
            new (_entries + _size) Entry(entry);
            ++_size;
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the entries built so far
        // and the array are released here.
        std::destroy_n(_entries, _size);
        FreeStorage();
        throw;
    }
}

StorageMap::StorageMap(StorageMap&& other) noexcept
    : _entries(other._entries), _size(other._size), _capacity(other._capacity), _arena(other._arena),
      _index(std::move(other._index)) {
    other._entries = nullptr;
    other._size = 0;
    other._capacity = 0;
    other._arena = nullptr;
    other._index.clear();
}

// The copy is made first, so a failed allocation leaves this map unchanged; the old contents go
// with the temporary.
StorageMap& StorageMap::operator=(const StorageMap& other) {
    if (this != &other) {
        StorageMap copy(other);
        Swap(copy);
    }
    return *this;
}

StorageMap& StorageMap::operator=(StorageMap&& other) noexcept {
    if (this != &other) {
        StorageMap moved(std::move(other));
        Swap(moved);
    }
    return *this;
}

StorageMap::~StorageMap() {
    DestroyEntries();
    FreeStorage();
}

// Leaves _size and the array untouched, so a caller that keeps the map must reset _size.
void StorageMap::DestroyEntries() noexcept {
    // One pass: a text handed to the batch keeps its bytes until the batch is done.
    StorageSharedText::ReleaseBatch batch;
    for (std::size_t i = 0; i < _size; ++i) {
        _entries[i].Value.GiveTextTo(batch);
        std::destroy_at(&_entries[i]);
    }
}

void StorageMap::Swap(StorageMap& other) noexcept {
    std::swap(_entries, other._entries);
    std::swap(_size, other._size);
    std::swap(_capacity, other._capacity);
    std::swap(_arena, other._arena);
    _index.swap(other._index);
}

void StorageMap::FreeStorage() noexcept {
    if (_arena != nullptr)
        _arena->Release();
    else if (_entries != nullptr)
        ::operator delete(static_cast<void*>(_entries));
    _entries = nullptr;
    _capacity = 0;
    _arena = nullptr;
}

// Needs capacity >= _size. Allocation comes first, so a failure changes nothing. An arena array
// moves to the heap here, while positions, and with them the index, stay valid.
void StorageMap::Grow(std::size_t capacity) {
    auto* grown = static_cast<Entry*>(::operator new(capacity * sizeof(Entry)));
    // Moving an entry cannot fail (its string and value move without allocating).
    std::uninitialized_move_n(_entries, _size, grown);
    std::destroy_n(_entries, _size);
    FreeStorage();
    _entries = grown;
    _capacity = capacity;
}

// Expects a map without an array, as a previous one would be neither moved nor freed.
void StorageMap::UseArena(StorageArena* arena, std::size_t capacity) {
    _entries = static_cast<Entry*>(arena->Allocate(capacity * sizeof(Entry)));
    _capacity = capacity;
    _arena = arena;
}

// Keeps the array and its capacity for reuse.
void StorageMap::Clear() {
    DestroyEntries();
    _size = 0;
    _index.clear();
}

std::size_t StorageMap::Hash(std::string_view key) { return storage_detail::HashString(key); }

std::size_t StorageMap::IndexOf(std::string_view key) const {
    if (_index.empty()) {
        for (std::size_t i = 0; i < _size; ++i)
            if (storage_detail::SameText(_entries[i].Key(), key)) return i;
        return npos;
    }
    std::size_t mask = _index.size() - 1;
    // Slots hold position + 1, with 0 for free. The probe ends because at least half the slots
    // stay free.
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
    if (_size <= IndexThreshold) {
        _index.clear();
        return;
    }
    // A power of two, so that size - 1 works as a mask. 20 entries need 40 slots: 16 doubles to
    // 32, then 64.
    std::size_t capacity = 16;
    while (capacity < _size * 2) capacity *= 2;
    _index.assign(capacity, 0);
    for (std::size_t i = 0; i < _size; ++i) AddToIndex(i, Hash(_entries[i].Key()));
}

StorageValue* StorageMap::Find(std::string_view key) {
    std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &_entries[i].Value;
}

const StorageValue* StorageMap::Find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &_entries[i].Value;
}

// The returned reference holds only until the array grows or entries shift in Remove.
StorageValue& StorageMap::Set(std::string_view key, StorageValue value) {
    std::size_t i = IndexOf(key);
    if (i != npos) {
        _entries[i].Value = std::move(value);
        return _entries[i].Value;
    }
    if (_size == _capacity) Grow(_capacity < 4 ? 4 : _capacity * 2);
    new (_entries + _size) Entry(key, std::move(value));
    ++_size;
    Indexed();
    return _entries[_size - 1].Value;
}

bool StorageMap::Add(std::string_view key, StorageValue value) {
    if (IndexOf(key) != npos) return false;
    if (_size == _capacity) Grow(_capacity < 4 ? 4 : _capacity * 2);
    new (_entries + _size) Entry(key, std::move(value));
    ++_size;
    Indexed();
    return true;
}

// Expects the new entry to be last and already counted. With 64 slots, the 33rd entry (66 > 64)
// triggers a rebuild to 128.
void StorageMap::Indexed() {
    if (_size <= IndexThreshold) return;
    if (_index.empty() || _size * 2 > _index.size())
        RebuildIndex();
    else
        AddToIndex(_size - 1, Hash(_entries[_size - 1].Key()));
}

bool StorageMap::Remove(std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i == npos) return false;
    // Shifting keeps the order but changes every later position, so the index is rebuilt, not
    // patched.
    std::move(_entries + i + 1, _entries + _size, _entries + i);
    std::destroy_at(_entries + _size - 1);
    --_size;
    RebuildIndex();
    return true;
}

StorageValue& StorageMap::operator[](std::string_view key) {
    if (StorageValue* value = Find(key)) return *value;
    return Set(key, StorageValue());
}

// Order does not matter. With equal sizes and unique keys, checking one direction is enough.
bool operator==(const StorageMap& a, const StorageMap& b) {
    if (&a == &b) return true;
    if (a.Size() != b.Size()) return false;
    for (const StorageMap::Entry& entry : a) {
        const StorageValue* other = b.Find(entry.Key());
        if (other == nullptr || !(entry.Value == *other)) return false;
    }
    return true;
}

}  // namespace kor
