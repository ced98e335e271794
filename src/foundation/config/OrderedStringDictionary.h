// A string-to-string dictionary that remembers the order in which its keys were first set: the
// entries of the configuration text, whose order decides the order of base keys.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kor {

class OrderedStringDictionary {
public:
    struct Entry {
        std::string Key;
        std::string Value;
    };

    OrderedStringDictionary() = default;
    OrderedStringDictionary(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);
    OrderedStringDictionary(const OrderedStringDictionary& other);
    OrderedStringDictionary& operator=(const OrderedStringDictionary& other);
    OrderedStringDictionary(OrderedStringDictionary&&) noexcept = default;
    OrderedStringDictionary& operator=(OrderedStringDictionary&&) noexcept = default;

    // Replaces the value of a present key (which keeps its position) or appends a new entry.
    void Set(std::string_view key, std::string_view value);
    // Whether the key was present.
    bool Remove(std::string_view key);

    bool Contains(std::string_view key) const { return _positions.find(key) != _positions.end(); }
    // The value of the key, or nullptr when absent.
    const std::string* Find(std::string_view key) const;
    std::size_t Count() const { return _positions.size(); }
    bool Empty() const { return _positions.empty(); }

    // Visits the entries in order: fn(const Entry&).
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& slot : _slots)
            if (!slot.Removed) fn(slot.Item);
    }

private:
    struct Slot {
        Entry Item;
        bool Removed = false;
    };

    // A deque keeps its elements in place as it grows, so the index can point into the keys.
    std::deque<Slot> _slots;
    std::unordered_map<std::string_view, std::size_t> _positions;
    std::size_t _removedCount = 0;

    void Compact();
};

}  // namespace kor
