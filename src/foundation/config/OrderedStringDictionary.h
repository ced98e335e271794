// A string-to-string dictionary that remembers the order in which its keys were first set: the
// entries of the configuration text, whose order decides the order of base keys.
//
// Built once per game from a text of many thousand lines, so it is laid out for that: the texts
// live in a few large blocks owned by the dictionary (a parsed text is copied once, whole), and
// the keys are found through an open-addressing table. The views it hands out stay valid as long
// as the dictionary (also across moves); replaced and removed texts are only freed with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kor {

class OrderedStringDictionary {
public:
    struct Entry {
        std::string_view Key;
        std::string_view Value;
    };

    OrderedStringDictionary() = default;
    OrderedStringDictionary(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);
    OrderedStringDictionary(const OrderedStringDictionary& other);
    OrderedStringDictionary& operator=(const OrderedStringDictionary& other);
    OrderedStringDictionary(OrderedStringDictionary&&) noexcept = default;
    OrderedStringDictionary& operator=(OrderedStringDictionary&&) noexcept = default;

    // Replaces the value of a present key (which keeps its position) or appends a new entry.
    // Returns the stored views of both.
    Entry Set(std::string_view key, std::string_view value);
    // Whether the key was present.
    bool Remove(std::string_view key);

    bool Contains(std::string_view key) const { return FindSlot(key) != nullptr; }
    // The value of the key, or nullptr when absent.
    const std::string_view* Find(std::string_view key) const;
    std::size_t Count() const { return _slots.size() - _removedCount; }
    bool Empty() const { return Count() == 0; }

    // Room for `count` keys without growing the table.
    void Reserve(std::size_t count);

    // Copies a whole text into the dictionary's own storage and returns the stored copy, so that
    // entries cut from it (SetStored) need no copies of their own.
    std::string_view StoreText(std::string_view text);
    // Set with key and value that already lie in this dictionary's storage.
    Entry SetStored(std::string_view key, std::string_view value);

    // Visits the entries in order: fn(const Entry&).
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& slot : _slots)
            if (!slot.Removed) fn(slot.Item);
    }

private:
    struct Slot {
        Entry Item;
        std::size_t Hash = 0;
        bool Removed = false;
    };

    std::vector<Slot> _slots;
    // 0: empty; otherwise the index of a slot plus 1. A removed slot keeps its place in the table
    // until the next compaction, so a key that comes back reuses it.
    std::vector<std::uint32_t> _table;
    std::size_t _removedCount = 0;

    std::vector<std::unique_ptr<char[]>> _blocks;
    char* _current = nullptr;  // the block that small texts are added to
    std::size_t _blockUsed = 0;
    std::size_t _blockSize = 0;

    static std::size_t HashOf(std::string_view key);
    const Slot* FindSlot(std::string_view key) const;
    // The table position that holds key, or the empty position where it would go.
    std::size_t Probe(std::string_view key, std::size_t hash) const;
    Entry Insert(std::string_view key, std::string_view value, bool stored);
    void Rehash(std::size_t capacity);
    void Compact();
    std::string_view Store(std::string_view text);
};

}  // namespace kor
