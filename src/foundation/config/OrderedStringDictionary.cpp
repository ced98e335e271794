/*
 * Keeps the entries in a vector of slots in insertion order and finds them through a table of slot
 * numbers with linear probing. Texts are copied into blocks whose characters do not move, so views
 * survive growth of the slots, the table and the block list. Set and SetStored meet in Insert,
 * which grows the table, probes it and then updates or appends. Remove marks a slot, and Rehash
 * and Compact later leave marked slots behind.
 */
#include "foundation/config/OrderedStringDictionary.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace kor {
namespace {

constexpr std::size_t MinimumBlock = 16 * 1024;

}  // namespace

OrderedStringDictionary::OrderedStringDictionary(
    std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
}

OrderedStringDictionary::OrderedStringDictionary(const OrderedStringDictionary& other) {
    Reserve(other.Count());
    other.ForEach([this](const Entry& entry) { Set(entry.Key, entry.Value); });
}

OrderedStringDictionary& OrderedStringDictionary::operator=(const OrderedStringDictionary& other) {
    if (this != &other) {
        OrderedStringDictionary copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::size_t OrderedStringDictionary::HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Needs a non-empty table whose size is a power of two, so that the mask wraps the position: in a
// table of 16, hash 31 starts at 15 and goes on to 0. The loop ends because Insert keeps at least
// half of the positions empty. A removed slot still matches, so callers must check Removed.
std::size_t OrderedStringDictionary::Probe(std::string_view key, std::size_t hash) const {
    const std::size_t mask = _table.size() - 1;
    std::size_t position = hash & mask;
    while (_table[position] != 0) {
        const Slot& slot = _slots[_table[position] - 1];
        if (slot.Hash == hash && slot.Item.Key == key) return position;
        position = (position + 1) & mask;
    }
    return position;
}

const OrderedStringDictionary::Slot* OrderedStringDictionary::FindSlot(std::string_view key) const {
    if (_table.empty()) return nullptr;
    std::size_t position = Probe(key, HashOf(key));
    if (_table[position] == 0) return nullptr;
    const Slot& slot = _slots[_table[position] - 1];
    return slot.Removed ? nullptr : &slot;
}

const std::string_view* OrderedStringDictionary::Find(std::string_view key) const {
    const Slot* slot = FindSlot(key);
    return slot ? &slot->Item.Value : nullptr;
}

// Keeps the load at one half or less: 100 keys need 200 positions, which doubling from 16 rounds
// up to 256.
void OrderedStringDictionary::Reserve(std::size_t count) {
    std::size_t needed = 16;
    while (needed < count * 2) needed *= 2;
    if (needed > _table.size()) Rehash(needed);
    _slots.reserve(count);
}

void OrderedStringDictionary::Rehash(std::size_t capacity) {
    _table.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].Removed) continue;  // not findable; a key that comes back gets a new slot
        std::size_t position = _slots[i].Hash & mask;
        while (_table[position] != 0) position = (position + 1) & mask;
        _table[position] = static_cast<std::uint32_t>(i + 1);
    }
}

std::string_view OrderedStringDictionary::Store(std::string_view text) {
    if (text.empty()) return {};
    // A text that does not fit gives up the rest of the current block; one longer than the minimum
    // gets a block of exactly its size.
    if (_current == nullptr || _blockUsed + text.size() > _blockSize) {
        std::size_t size = std::max(MinimumBlock, text.size());
        _blocks.push_back(std::make_unique<char[]>(size));
        _current = _blocks.back().get();
        _blockSize = size;
        _blockUsed = 0;
    }
    char* target = _current + _blockUsed;
    std::memcpy(target, text.data(), text.size());
    _blockUsed += text.size();
    return std::string_view(target, text.size());
}

std::string_view OrderedStringDictionary::StoreText(std::string_view text) {
    if (text.empty()) return {};
    // A block of its own, so that the text stays in one piece.
    _blocks.push_back(std::make_unique<char[]>(text.size()));
    std::memcpy(_blocks.back().get(), text.data(), text.size());
    return std::string_view(_blocks.back().get(), text.size());
}

OrderedStringDictionary::Entry OrderedStringDictionary::Set(std::string_view key, std::string_view value) {
    return Insert(key, value, false);
}

OrderedStringDictionary::Entry OrderedStringDictionary::SetStored(std::string_view key, std::string_view value) {
    return Insert(key, value, true);
}

OrderedStringDictionary::Entry OrderedStringDictionary::Insert(std::string_view key, std::string_view value, bool stored) {
    // Growth comes before Probe because it would make the found position stale. Removed slots
    // count too: with 8 slots in a table of 16, 18 exceeds 16 and the table doubles.
    if ((_slots.size() + 1) * 2 > _table.size()) Rehash(std::max<std::size_t>(16, _table.size() * 2));
    std::size_t hash = HashOf(key);
    std::size_t position = Probe(key, hash);
    if (_table[position] != 0) {
        Slot& slot = _slots[_table[position] - 1];
        if (!slot.Removed) {
            slot.Item.Value = stored ? value : Store(value);
            return slot.Item;
        }
    }
    // A new key gets here, and so does a removed one that comes back: it goes to the end of the
    // order while its old slot stays marked.
    Slot slot;
    slot.Item.Key = stored ? key : Store(key);
    slot.Item.Value = stored ? value : Store(value);
    slot.Hash = hash;
    _slots.push_back(slot);
    _table[position] = static_cast<std::uint32_t>(_slots.size());
    return slot.Item;
}

bool OrderedStringDictionary::Remove(std::string_view key) {
    if (_table.empty()) return false;
    std::size_t position = Probe(key, HashOf(key));
    if (_table[position] == 0) return false;
    Slot& slot = _slots[_table[position] - 1];
    if (slot.Removed) return false;
    // The table position stays filled, since emptying it would cut the probe chain of keys placed
    // beyond it.
    slot.Removed = true;
    ++_removedCount;
    // Removals are rare (marked configuration keys); compact once the dead slots dominate.
    if (_removedCount > 32 && _removedCount * 2 > _slots.size()) Compact();
    return true;
}

// Slot numbers change, so the table is rebuilt at its old size. Pointers from Find go stale here,
// while the text views stay good.
void OrderedStringDictionary::Compact() {
    std::vector<Slot> kept;
    kept.reserve(_slots.size() - _removedCount);
    for (const auto& slot : _slots)
        if (!slot.Removed) kept.push_back(slot);
    _slots = std::move(kept);
    _removedCount = 0;
    Rehash(_table.size());
}

}  // namespace kor
