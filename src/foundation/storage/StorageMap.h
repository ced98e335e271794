// The dictionary node of the save tree: string keys (compared ordinally, unique) mapped to storable
// values, kept in the order they were added. Small dictionaries are searched linearly; larger ones
// keep a hash index so that the big trees of a save stay fast to build and to read.
// The entries sit in one array: on the heap, or, for a dictionary the reader built, in the memory
// of its decoding run (StorageArena) until the dictionary outgrows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/storage/StorageArena.h"
#include "foundation/storage/StorageHash.h"
#include "foundation/storage/StorageValue.h"

namespace kor {

class StorageWriter;

class StorageMap {
public:
    class Entry {
    public:
        Entry(std::string_view key, StorageValue value) : Value(std::move(value)) { SetKey(key); }
        // A null value under the key.
        explicit Entry(std::string_view key) { SetKey(key); }
        Entry(const Entry& other) : Value(other.Value) { SetKey(other.Key()); }
        Entry(Entry&& other) noexcept : Value(std::move(other.Value)) { TakeKey(other); }
        Entry& operator=(const Entry& other) {
            if (this != &other) {
                Entry copy(other);
                *this = std::move(copy);
            }
            return *this;
        }
        Entry& operator=(Entry&& other) noexcept {
            if (this != &other) {
                Value = std::move(other.Value);
                FreeKey();
                TakeKey(other);
            }
            return *this;
        }
        ~Entry() { FreeKey(); }

        std::string_view Key() const {
            if (_key[Marker] == OnHeap) return std::string_view(HeapBytes(), HeapSize());
            return std::string_view(_key, static_cast<unsigned char>(_key[Marker]));
        }
        StorageValue Value;

    private:
        // A key of up to 15 bytes (nearly every key) lives in the entry; its last byte holds the
        // length, or OnHeap for a longer key whose bytes the entry owns: their address in the
        // first 8 bytes, their count in the next 4.
        static constexpr std::size_t Marker = 15;
        static constexpr char OnHeap = static_cast<char>(0xFF);
        char* HeapBytes() const {
            char* bytes;
            std::memcpy(&bytes, _key, sizeof bytes);
            return bytes;
        }
        std::uint32_t HeapSize() const {
            std::uint32_t size;
            std::memcpy(&size, _key + sizeof(char*), sizeof size);
            return size;
        }
        static_assert(sizeof(char*) + sizeof(std::uint32_t) <= Marker);

        void SetKey(std::string_view key) {
            if (key.size() <= Marker) {
                // The bytes past the key are zeros (the writer compares keys as two words).
                storage_detail::ShortWords words = storage_detail::PackShort(key.data(), key.size());
                std::memcpy(_key, &words.first, 8);
                std::memcpy(_key + 8, &words.second, 8);
                _key[Marker] = static_cast<char>(key.size());
            } else {
                SetHeapKey(key);
            }
        }
        void SetHeapKey(std::string_view key);
        void TakeKey(Entry& other) noexcept {
            std::memcpy(_key, other._key, sizeof _key);
            other._key[Marker] = 0;  // an empty key of its own
        }
        void FreeKey() noexcept {
            if (_key[Marker] == OnHeap) FreeHeapKey();
        }
        void FreeHeapKey() noexcept;

        // The key's 16 bytes as two words: equal words, equal keys (the same length and bytes,
        // or the same heap bytes); different words may still be equal keys.
        storage_detail::ShortWords RawKey() const {
            storage_detail::ShortWords words;
            std::memcpy(&words.first, _key, 8);
            std::memcpy(&words.second, _key + 8, 8);
            return words;
        }
        friend class kor::StorageWriter;

        char _key[16];
    };

    using iterator = Entry*;
    using const_iterator = const Entry*;

    StorageMap() = default;
    StorageMap(std::initializer_list<std::pair<std::string_view, StorageValue>> entries);
    StorageMap(const StorageMap& other);
    StorageMap(StorageMap&& other) noexcept;
    StorageMap& operator=(const StorageMap& other);
    StorageMap& operator=(StorageMap&& other) noexcept;
    ~StorageMap();

    std::size_t Size() const { return _size; }
    bool Empty() const { return _size == 0; }
    void Reserve(std::size_t count) {
        if (count > _capacity) Grow(count);
    }
    void Clear();

    bool Contains(std::string_view key) const { return IndexOf(key) != npos; }
    StorageValue* Find(std::string_view key);
    const StorageValue* Find(std::string_view key) const;

    // Stores the value under the key, replacing any entry of any kind.
    StorageValue& Set(std::string_view key, StorageValue value);
    // Adds a new entry; false (and nothing changed) when the key already has one.
    bool Add(std::string_view key, StorageValue value);
    // Removes the entry; false when there was none.
    bool Remove(std::string_view key);

    // The entry's value, added as null when the key has none.
    StorageValue& operator[](std::string_view key);

    // Entries in the order they were added (a removal keeps the order of the rest).
    iterator begin() { return _entries; }
    iterator end() { return _entries + _size; }
    const_iterator begin() const { return _entries; }
    const_iterator end() const { return _entries + _size; }

    // Same keys with equal values, in any order.
    friend bool operator==(const StorageMap& a, const StorageMap& b);

private:
    friend class StorageReader;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t IndexThreshold = 16;

    std::size_t IndexOf(std::string_view key) const;
    // Adds a null entry for a key that has none and returns its value (the reader's inner loop).
    StorageValue& AppendNew(std::string_view key) {
        if (_size == _capacity) Grow(_capacity < 4 ? 4 : _capacity * 2);
        Entry* entry = new (_entries + _size) Entry(key);
        ++_size;
        if (_size > IndexThreshold) Indexed();
        return entry->Value;
    }
    // Room for `capacity` entries in the arena (one of its references taken); the map is empty and
    // has no storage yet.
    void UseArena(StorageArena* arena, std::size_t capacity);
    // Moves the entries to a heap array of `capacity` (at least Size()).
    void Grow(std::size_t capacity);
    // Destroys the entries (the array stays).
    void DestroyEntries() noexcept;
    // Gives back the array (its entries already destroyed).
    void FreeStorage() noexcept;
    void Swap(StorageMap& other) noexcept;
    // Brings the index up to date after an entry was appended.
    void Indexed();
    void AddToIndex(std::size_t entry, std::size_t hash);
    void RebuildIndex();
    static std::size_t Hash(std::string_view key);

    Entry* _entries = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
    StorageArena* _arena = nullptr;  // where _entries lives when it is not the heap (one reference)
    // Open addressing over entry positions + 1 (0 marks a free slot); empty while the map is small.
    std::vector<std::uint32_t> _index;
};

}  // namespace kor
