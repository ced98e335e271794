#include "foundation/config/OrderedStringDictionary.h"

namespace kor {

OrderedStringDictionary::OrderedStringDictionary(
    std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
}

OrderedStringDictionary::OrderedStringDictionary(const OrderedStringDictionary& other) {
    other.ForEach([this](const Entry& entry) { Set(entry.Key, entry.Value); });
}

OrderedStringDictionary& OrderedStringDictionary::operator=(const OrderedStringDictionary& other) {
    if (this != &other) {
        OrderedStringDictionary copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void OrderedStringDictionary::Set(std::string_view key, std::string_view value) {
    auto it = _positions.find(key);
    if (it != _positions.end()) {
        _slots[it->second].Item.Value.assign(value);
        return;
    }
    _slots.push_back(Slot{Entry{std::string(key), std::string(value)}, false});
    _positions.emplace(std::string_view(_slots.back().Item.Key), _slots.size() - 1);
}

bool OrderedStringDictionary::Remove(std::string_view key) {
    auto it = _positions.find(key);
    if (it == _positions.end()) return false;
    std::size_t position = it->second;
    _positions.erase(it);
    _slots[position].Removed = true;
    ++_removedCount;
    // Removals are rare (marked configuration keys); compact once the dead slots dominate.
    if (_removedCount > 32 && _removedCount * 2 > _slots.size()) Compact();
    return true;
}

const std::string* OrderedStringDictionary::Find(std::string_view key) const {
    auto it = _positions.find(key);
    return it == _positions.end() ? nullptr : &_slots[it->second].Item.Value;
}

void OrderedStringDictionary::Compact() {
    std::deque<Slot> slots;
    for (auto& slot : _slots)
        if (!slot.Removed) slots.push_back(std::move(slot));
    _slots = std::move(slots);
    _positions.clear();
    for (std::size_t i = 0; i < _slots.size(); ++i) _positions.emplace(std::string_view(_slots[i].Item.Key), i);
    _removedCount = 0;
}

}  // namespace kor
