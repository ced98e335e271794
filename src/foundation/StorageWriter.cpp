#include "foundation/StorageWriter.h"

#include <bit>
#include <cstdlib>
#include <new>
#include <cstring>
#include <limits>

#include "foundation/CaughtException.h"
#include "foundation/StorageFormatException.h"
#include "foundation/StorageHash.h"
#include "foundation/StorageList.h"
#include "foundation/StorageMap.h"
#include "foundation/Utf8.h"

namespace kor {

// Strings already written in this run -> their table index. Open addressing over compact slots
// (8 bytes: the low half of the hash, which also places the slot, and the index) so that probing
// and growing stay in cache and need no second hash; the strings themselves are views into the
// tree (no copies), which does not change while it is being written.
class StorageWriter::StringTable {
public:
    StringTable() : _slots(4096) { _strings.reserve(1024); }

    // The index of an earlier equal string, or adds the string and returns npos.
    std::uint32_t FindOrAdd(std::string_view text) {
        auto hash = static_cast<std::uint32_t>(storage_detail::HashString(text));
        std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            Slot& candidate = _slots[slot];
            if (candidate.index == 0) {
                candidate = Slot{hash, static_cast<std::uint32_t>(_strings.size() + 1)};
                _strings.push_back(text);
                if (_strings.size() * 2 > _slots.size()) Grow();
                return npos;
            }
            if (candidate.hash == hash && _strings[candidate.index - 1] == text) return candidate.index - 1;
        }
    }

    static constexpr std::uint32_t npos = std::numeric_limits<std::uint32_t>::max();

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t index = 0;  // table index + 1; 0 marks a free slot
    };

    void Grow() {
        std::vector<Slot> old(_slots.size() * 2);
        old.swap(_slots);
        std::size_t mask = _slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index == 0) continue;
            std::size_t at = slot.hash & mask;
            while (_slots[at].index != 0) at = (at + 1) & mask;
            _slots[at] = slot;
        }
    }

    std::vector<Slot> _slots;
    std::vector<std::string_view> _strings;
};

namespace {

[[noreturn]] void Fail(StorageKind kind, const std::string& reason) {
    throw CaughtException(KindName(kind), std::make_exception_ptr(StorageFormatException(reason)));
}

// Each byte that does not start a well-formed sequence becomes U+FFFD.
std::string RepairUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size() + 16);
    std::size_t offset = 0;
    while (offset < text.size()) {
        std::size_t good = Utf8::FindInvalid(text.substr(offset));
        repaired.append(text.substr(offset, good));
        offset += good;
        if (offset < text.size()) {
            Utf8::Append(repaired, Utf8::ReplacementCharacter);
            ++offset;
        }
    }
    return repaired;
}

template <class T>
void PutBigEndian(std::uint8_t* out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * (sizeof(T) - 1 - i)));
}

}  // namespace

void StorageWriter::FreeBytes::operator()(std::uint8_t* bytes) const { std::free(bytes); }

StorageWriter::StorageWriter() : _strings(std::make_unique<StringTable>()) {}

StorageWriter::~StorageWriter() = default;

std::vector<std::uint8_t> StorageWriter::TakeData() {
    std::vector<std::uint8_t> data(_buffer.get(), _buffer.get() + _size);
    _size = 0;
    return data;
}

std::vector<std::uint8_t> StorageWriter::Encode(const StorageValue& value) {
    StorageWriter writer;
    writer.SerializeObject(value);
    return writer.TakeData();
}

void StorageWriter::WriteLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void StorageWriter::WriteInt(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[4];
    PutBigEndian(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

std::uint8_t* StorageWriter::Grow(std::size_t count) {
    if (_capacity - _size < count) {
        std::size_t capacity = _capacity == 0 ? 64 * 1024 : _capacity * 2;
        if (capacity < _size + count) capacity = _size + count;
        void* grown = std::realloc(_buffer.get(), capacity);
        if (grown == nullptr) throw std::bad_alloc();
        (void)_buffer.release();
        _buffer.reset(static_cast<std::uint8_t*>(grown));
        _capacity = capacity;
    }
    std::uint8_t* at = _buffer.get() + _size;
    _size += count;
    return at;
}

void StorageWriter::PutByte(std::uint8_t byte) { *Grow(1) = byte; }

void StorageWriter::PutLength(std::uint32_t value) {
    std::uint8_t* at = Grow(5);
    std::size_t used = 0;
    while (value >= 0x80) {
        at[used++] = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    at[used++] = static_cast<std::uint8_t>(value);
    _size -= 5 - used;
}

std::uint32_t StorageWriter::CheckedCount(std::size_t count, StorageKind kind) {
    if (count > std::numeric_limits<std::uint32_t>::max())
        Fail(kind, "Length " + std::to_string(count) + " does not fit in 32 bits.");
    return static_cast<std::uint32_t>(count);
}

void StorageWriter::SerializeObject(const StorageValue& value) { Write(value, 0); }

void StorageWriter::WriteString(std::string_view text) {
    std::uint32_t index = _strings->FindOrAdd(text);
    if (index != StringTable::npos) {
        PutByte('#');
        PutLength(index);
        return;
    }
    // Strings from outside (names, server texts) may hold broken UTF-8; the reader rejects that,
    // so it is repaired here (each bad sequence becomes U+FFFD) rather than making the save unreadable.
    std::string_view bytes = text;
    std::string repaired;
    if (!storage_detail::IsValidUtf8(text)) {
        repaired = RepairUtf8(text);
        bytes = repaired;
    }
    std::uint32_t length = CheckedCount(bytes.size(), StorageKind::String);
    PutByte('$');
    PutLength(length);
    std::memcpy(Grow(length), bytes.data(), length);
}

void StorageWriter::Write(const StorageValue& value, int depth) {
    const StorageValue::Variant& raw = value.Raw();
    switch (value.Kind()) {
        case StorageKind::Null: PutByte('n'); return;
        case StorageKind::Dictionary: {
            if (depth >= MaxDepth) Fail(StorageKind::Dictionary, "Nesting deeper than 256 levels.");
            const StorageMap& map = *value.AsDictionary();
            PutByte('{');
            PutLength(CheckedCount(map.Size(), StorageKind::Dictionary));
            for (const StorageMap::Entry& entry : map) {
                WriteString(entry.Key());
                Write(entry.Value, depth + 1);
            }
            return;
        }
        case StorageKind::List:
        case StorageKind::Array: {
            bool list = value.Kind() == StorageKind::List;
            if (depth >= MaxDepth) Fail(value.Kind(), "Nesting deeper than 256 levels.");
            const std::vector<StorageValue>& items =
                list ? static_cast<const std::vector<StorageValue>&>(*value.AsList())
                     : static_cast<const std::vector<StorageValue>&>(*value.AsArray());
            PutByte(list ? '[' : ']');
            PutLength(CheckedCount(items.size(), value.Kind()));
            for (const StorageValue& item : items) Write(item, depth + 1);
            return;
        }
        case StorageKind::String: WriteString(std::get<std::string>(raw)); return;
        case StorageKind::Bool: PutByte(std::get<bool>(raw) ? '1' : '0'); return;
        case StorageKind::Char: {
            std::uint8_t* at = Grow(3);
            at[0] = 'c';
            PutBigEndian(at + 1, static_cast<std::uint16_t>(std::get<char16_t>(raw)));
            return;
        }
        case StorageKind::Float: {
            std::uint8_t* at = Grow(5);
            at[0] = 'f';
            PutBigEndian(at + 1, std::bit_cast<std::uint32_t>(std::get<float>(raw)));
            return;
        }
        case StorageKind::Double: {
            std::uint8_t* at = Grow(9);
            at[0] = 'd';
            PutBigEndian(at + 1, std::bit_cast<std::uint64_t>(std::get<double>(raw)));
            return;
        }
        case StorageKind::SByte: {
            std::uint8_t* at = Grow(2);
            at[0] = 'b';
            at[1] = static_cast<std::uint8_t>(std::get<std::int8_t>(raw));
            return;
        }
        case StorageKind::Byte: {
            std::uint8_t* at = Grow(2);
            at[0] = 'B';
            at[1] = std::get<std::uint8_t>(raw);
            return;
        }
        case StorageKind::Short: {
            std::uint8_t* at = Grow(3);
            at[0] = 's';
            PutBigEndian(at + 1, static_cast<std::uint16_t>(std::get<std::int16_t>(raw)));
            return;
        }
        case StorageKind::UShort: {
            std::uint8_t* at = Grow(3);
            at[0] = 'S';
            PutBigEndian(at + 1, std::get<std::uint16_t>(raw));
            return;
        }
        case StorageKind::Int: {
            std::uint8_t* at = Grow(5);
            at[0] = 'i';
            PutBigEndian(at + 1, static_cast<std::uint32_t>(std::get<std::int32_t>(raw)));
            return;
        }
        case StorageKind::UInt: {
            std::uint8_t* at = Grow(5);
            at[0] = 'I';
            PutBigEndian(at + 1, std::get<std::uint32_t>(raw));
            return;
        }
        case StorageKind::Long: {
            std::uint8_t* at = Grow(9);
            at[0] = 'l';
            PutBigEndian(at + 1, static_cast<std::uint64_t>(std::get<std::int64_t>(raw)));
            return;
        }
        case StorageKind::ULong: {
            std::uint8_t* at = Grow(9);
            at[0] = 'L';
            PutBigEndian(at + 1, std::get<std::uint64_t>(raw));
            return;
        }
        case StorageKind::Decimal: {
            const Decimal& number = std::get<Decimal>(raw);
            std::uint32_t flags = (static_cast<std::uint32_t>(number.Scale()) << 16) |
                                  (number.IsNegative() ? 0x80000000u : 0u);
            std::uint8_t* at = Grow(17);
            at[0] = 'a';
            PutBigEndian(at + 1, number.Lo());
            PutBigEndian(at + 5, number.Mid());
            PutBigEndian(at + 9, number.Hi());
            PutBigEndian(at + 13, flags);
            return;
        }
    }
}

}  // namespace kor
