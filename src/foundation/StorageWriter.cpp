#include "foundation/StorageWriter.h"

#include <array>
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

namespace {

// Equal bytes; short strings (keys, mostly) are compared in a few word loads, without a call.
inline bool SameBytes(const char* a, const char* b, std::size_t size) {
    if (size >= 8) {
        if (size > 16) return std::memcmp(a, b, size) == 0;
        return storage_detail::Load64(a) == storage_detail::Load64(b) &&
               storage_detail::Load64(a + size - 8) == storage_detail::Load64(b + size - 8);
    }
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

// Strings already written in this run -> their table index. Most strings of a save are met once
// (ids, names, texts) and the others are a few keys met over and over, so the table is built for a
// quick "not there": a small bit filter (two bits per string, 16 bits of filter per string) stays
// in cache while the tree streams past, and a new string is linked into its bucket's chain with
// stores that never wait for a cache miss. Only a string the filter may know walks its chain.
// Keys have a shortcut: records of one kind repeat their keys in the same order, so the table
// remembers which key followed a key last time and tries that one before hashing.
// The strings are views into the tree (no copies), which does not change while it is written.
class StorageWriter::StringTable {
public:
    static constexpr std::uint32_t npos = std::numeric_limits<std::uint32_t>::max();

    StringTable() : _heads(InitialBuckets, 0), _filter(InitialBuckets / 4, 0) {
        _strings.reserve(InitialBuckets);
        _followers.fill(Follower{npos, npos});
    }

    // The index of an earlier equal string, or adds the string and returns npos.
    std::uint32_t FindOrAdd(std::string_view text) {
        std::uint64_t hash = storage_detail::HashString64(text);
        std::uint64_t& word = _filter[FilterWord(hash)];
        std::uint64_t bits = FilterBits(hash);
        std::size_t bucket = hash & (_heads.size() - 1);
        if ((word & bits) == bits) {
            for (std::uint32_t at = _heads[bucket]; at != 0;) {
                const Entry& entry = _strings[at - 1];
                if (entry.hash == hash && entry.size == text.size() && SameBytes(entry.bytes, text.data(), text.size()))
                    return at - 1;
                at = entry.next;
            }
        }
        word |= bits;
        _strings.push_back(Entry{text.data(), static_cast<std::uint32_t>(text.size()), _heads[bucket], hash});
        _heads[bucket] = static_cast<std::uint32_t>(_strings.size());
        if (_strings.size() > _heads.size()) Grow();
        return npos;
    }

    // FindOrAdd for a dictionary key.
    std::uint32_t FindOrAddKey(std::string_view text) {
        Follower& follower = _followers[_lastKey & (FollowerSlots - 1)];
        if (follower.key == _lastKey && follower.next != npos) {
            const Entry& guess = _strings[follower.next];
            if (guess.size == text.size() && SameBytes(guess.bytes, text.data(), text.size())) {
                _lastKey = follower.next;
                return follower.next;
            }
        }
        std::uint32_t index = FindOrAdd(text);
        std::uint32_t key = index == npos ? static_cast<std::uint32_t>(_strings.size() - 1) : index;
        follower = Follower{_lastKey, key};
        _lastKey = key;
        return index;
    }

private:
    static constexpr std::size_t InitialBuckets = 1024;
    static constexpr std::size_t FollowerSlots = 256;

    struct Entry {
        const char* bytes;
        std::uint32_t size;
        std::uint32_t next;  // table index + 1 of the next string in the bucket; 0 ends the chain
        std::uint64_t hash;
    };
    struct Follower {
        std::uint32_t key;   // a key's table index (npos: the start of the run)
        std::uint32_t next;  // the key that followed it last time
    };

    // Buckets use the low bits of the hash, the filter the high ones.
    std::size_t FilterWord(std::uint64_t hash) const { return (hash >> 40) & (_filter.size() - 1); }
    static std::uint64_t FilterBits(std::uint64_t hash) {
        return (std::uint64_t{1} << ((hash >> 28) & 63)) | (std::uint64_t{1} << ((hash >> 34) & 63));
    }

    // At most one string per bucket on average, at least 16 filter bits per string.
    void Grow() {
        std::size_t buckets = _heads.size() * 2;
        _heads.assign(buckets, 0);
        _filter.assign(buckets / 4, 0);
        for (std::size_t i = 0; i < _strings.size(); ++i) {
            Entry& entry = _strings[i];
            std::size_t bucket = entry.hash & (buckets - 1);
            entry.next = _heads[bucket];
            _heads[bucket] = static_cast<std::uint32_t>(i + 1);
            _filter[FilterWord(entry.hash)] |= FilterBits(entry.hash);
        }
    }

    std::vector<std::uint32_t> _heads;
    std::vector<std::uint64_t> _filter;
    std::vector<Entry> _strings;
    // A small cache keyed by the previous key's index (a collision only costs a normal lookup).
    std::array<Follower, FollowerSlots> _followers;
    std::uint32_t _lastKey = npos;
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

namespace {

// Asks for the cache lines of a block (its first 2 kB: the rest streams in behind).
void PrefetchBlock(const void* start, std::size_t size) {
    const char* bytes = static_cast<const char*>(start);
    std::size_t end = size < 2048 ? size : 2048;
    for (std::size_t offset = 0; offset < end; offset += 64) __builtin_prefetch(bytes + offset);
}

}  // namespace

// The tree is spread over the heap (every string and node its own block), so writing it is mostly
// waiting for memory. While one entry is written, the blocks of the next ones are already asked
// for: the bytes of a string, or a node and then its elements.
void StorageWriter::PrefetchOuter(const StorageValue& value) {
    const StorageValue::Variant& raw = value._value;
    switch (raw.index()) {
        case static_cast<std::size_t>(StorageKind::Dictionary): __builtin_prefetch(std::get_if<StorageMapPtr>(&raw)->get()); return;
        case static_cast<std::size_t>(StorageKind::List): __builtin_prefetch(std::get_if<StorageListPtr>(&raw)->get()); return;
        case static_cast<std::size_t>(StorageKind::Array): __builtin_prefetch(std::get_if<StorageArrayPtr>(&raw)->get()); return;
        case static_cast<std::size_t>(StorageKind::String): {
            const std::string& text = *std::get_if<std::string>(&raw);
            PrefetchBlock(text.data(), text.size());
            return;
        }
        case StorageValue::SharedTextIndex: {
            std::string_view text = std::get_if<StorageSharedText>(&raw)->View();
            PrefetchBlock(text.data(), text.size());
            return;
        }
        default: return;
    }
}

void StorageWriter::PrefetchInner(const StorageValue& value) {
    const StorageValue::Variant& raw = value._value;
    switch (raw.index()) {
        case static_cast<std::size_t>(StorageKind::Dictionary): {
            const StorageMap& map = **std::get_if<StorageMapPtr>(&raw);
            if (!map.Empty()) PrefetchBlock(&*map.begin(), map.Size() * sizeof(StorageMap::Entry));
            return;
        }
        case static_cast<std::size_t>(StorageKind::List): {
            const StorageList& list = **std::get_if<StorageListPtr>(&raw);
            PrefetchBlock(list.data(), list.size() * sizeof(StorageValue));
            return;
        }
        case static_cast<std::size_t>(StorageKind::Array): {
            const StorageArray& array = **std::get_if<StorageArrayPtr>(&raw);
            PrefetchBlock(array.data(), array.size() * sizeof(StorageValue));
            return;
        }
        default: return;
    }
}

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

void StorageWriter::WriteString(std::string_view text, bool key) {
    std::uint32_t index = key ? _strings->FindOrAddKey(text) : _strings->FindOrAdd(text);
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
    // The variant as it is: a shared text is written from its block, never copied out.
    const StorageValue::Variant& raw = value._value;
    switch (value.Kind()) {
        case StorageKind::Null: PutByte('n'); return;
        case StorageKind::Dictionary: {
            if (depth >= MaxDepth) Fail(StorageKind::Dictionary, "Nesting deeper than 256 levels.");
            const StorageMap& map = *value.AsDictionary();
            PutByte('{');
            PutLength(CheckedCount(map.Size(), StorageKind::Dictionary));
            const StorageMap::Entry* entries = map.Empty() ? nullptr : &*map.begin();
            std::size_t count = map.Size();
            for (std::size_t i = 0; i < count; ++i) {
                if (i + PrefetchDistance < count) PrefetchOuter(entries[i + PrefetchDistance].Value);
                if (i + PrefetchDistance / 2 < count) PrefetchInner(entries[i + PrefetchDistance / 2].Value);
                WriteString(entries[i].Key(), true);
                Write(entries[i].Value, depth + 1);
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
            std::size_t count = items.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (i + PrefetchDistance < count) PrefetchOuter(items[i + PrefetchDistance]);
                if (i + PrefetchDistance / 2 < count) PrefetchInner(items[i + PrefetchDistance / 2]);
                Write(items[i], depth + 1);
            }
            return;
        }
        case StorageKind::String: WriteString(value.TextView(), false); return;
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
