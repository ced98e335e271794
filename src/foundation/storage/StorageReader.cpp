#include "foundation/storage/StorageReader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "foundation/storage/StorageFormatException.h"
#include "foundation/storage/StorageHash.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/values/Utf8.h"

namespace kor {

namespace {

constexpr std::size_t ExpansionAllowance = 16u * 1024 * 1024;
constexpr std::size_t ExpansionFactor = 16;

[[noreturn]] void Fail(std::string message) { throw StorageFormatException(message); }

[[noreturn]] void EndOfStream() { Fail("Unexpected end of stream."); }

// The number whose bytes are at `bytes`, most significant first.
template <class T>
T GetBigEndian(const std::uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof(T) == 2) value = static_cast<T>(__builtin_bswap16(value));
        if constexpr (sizeof(T) == 4) value = static_cast<T>(__builtin_bswap32(value));
        if constexpr (sizeof(T) == 8) value = static_cast<T>(__builtin_bswap64(value));
    }
    return value;
}

std::string TagText(std::uint8_t tag) {
    if (tag >= 0x20 && tag < 0x7F) return std::string(1, static_cast<char>(tag));
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", tag);
    return buffer;
}

// The kind a tag stands for, or null for an unknown tag.
const char* TagKindName(std::uint8_t tag) {
    switch (tag) {
        case 'n': return KindName(StorageKind::Null);
        case '{': return KindName(StorageKind::Dictionary);
        case '[': return KindName(StorageKind::List);
        case ']': return KindName(StorageKind::Array);
        case '$':
        case '#': return KindName(StorageKind::String);
        case '1':
        case '0': return KindName(StorageKind::Bool);
        case 'c': return KindName(StorageKind::Char);
        case 'f': return KindName(StorageKind::Float);
        case 'd': return KindName(StorageKind::Double);
        case 'b': return KindName(StorageKind::SByte);
        case 'B': return KindName(StorageKind::Byte);
        case 's': return KindName(StorageKind::Short);
        case 'S': return KindName(StorageKind::UShort);
        case 'i': return KindName(StorageKind::Int);
        case 'I': return KindName(StorageKind::UInt);
        case 'l': return KindName(StorageKind::Long);
        case 'L': return KindName(StorageKind::ULong);
        case 'a': return KindName(StorageKind::Decimal);
        default: return nullptr;
    }
}

// A key for an error message: at most 64 bytes, cut at a character boundary.
std::string Excerpt(std::string_view text) {
    if (text.size() <= 64) return std::string(text);
    std::size_t end = 64;
    while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

}  // namespace

std::size_t StorageReader::DefaultExpansionLimit(std::size_t inputSize) {
    return ExpansionAllowance + ExpansionFactor * inputSize;
}

StorageReader::StorageReader(std::span<const std::uint8_t> data)
    : StorageReader(data, DefaultExpansionLimit(data.size())) {}

StorageReader::StorageReader(std::span<const std::uint8_t> data, std::size_t expansionLimit)
    : _begin(data.data()), _cursor(data.data()), _end(data.data() + data.size()), _expansionLimit(expansionLimit) {
    // A guess at the number of strings (a real save has one in every few dozen bytes) saves most
    // of the table's regrowth; a wrong guess costs only regrowth or some unused capacity.
    _strings.reserve(std::min<std::size_t>(data.size() / 64 + 16, std::size_t{1} << 20));
}

StorageReader::~StorageReader() {
    if (_text != nullptr) {
        _text->Shrink();
        _text->ReleasePrepaid(_textsMade);
    }
    if (_arena != nullptr) _arena->ReleasePrepaid(_arenaUsers);
}

StorageValue StorageReader::Decode(std::span<const std::uint8_t> data) {
    StorageReader reader(data);
    return reader.DeserializeObject();
}

StorageValue StorageReader::DeserializeObject() {
    StorageValue value;
    ReadInto(value, 0);
    return value;
}

[[gnu::always_inline]] inline std::uint8_t StorageReader::ReadByte() {
    if (_cursor == _end) EndOfStream();
    return *_cursor++;
}

[[gnu::always_inline]] inline const std::uint8_t* StorageReader::Take(std::size_t count) {
    if (count > Remaining()) EndOfStream();
    const std::uint8_t* at = _cursor;
    _cursor += count;
    return at;
}

std::uint32_t StorageReader::ReadLength() { return NextLength(); }

[[gnu::always_inline]] inline std::uint32_t StorageReader::NextLength() {
    // Nearly every length is one byte (keys, small counts, table indices).
    if (_cursor != _end) {
        std::uint8_t first = *_cursor;
        if (first < 0x80) {
            ++_cursor;
            return first;
        }
    }
    return ReadLengthSlow();
}

std::uint32_t StorageReader::ReadLengthSlow() {
    std::uint32_t value = 0;
    for (int group = 0; group < 5; ++group) {
        std::uint8_t byte = ReadByte();
        value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) return value;
    }
    Fail("Invalid length.");
}

std::uint32_t StorageReader::ReadInt() { return GetBigEndian<std::uint32_t>(Take(4)); }

[[gnu::always_inline]] inline std::uint32_t StorageReader::ReadCount(std::size_t minimumBytesPerItem) {
    std::uint32_t count = NextLength();
    if (count > Remaining() / minimumBytesPerItem)
        Fail("Count " + std::to_string(count) + " exceeds the " + std::to_string(Remaining()) +
             " bytes that remain.");
    return count;
}

[[gnu::always_inline]] inline StorageReader::TableString StorageReader::ReadNewString() {
    // Called after a '$' tag.
    std::uint32_t length = NextLength();
    const char* bytes = reinterpret_cast<const char*>(Take(length));
    std::uint32_t extra = 0;
    bool ascii = false;
    if (length > MaxOwnTextLength) {
        extra = NotShared;
        // Every later string is read from the bytes that follow, so this string and the bytes
        // that remain bound what the block must hold.
        if (_text == nullptr) _text = StorageSharedText::Block::Create(std::size_t{length} + Remaining());
        if (_text->Capacity() - _text->Size() >= length)
            // The copy is also the ASCII test: only a text with other bytes is checked below.
            extra = _text->Append(bytes, length, ascii);
    }
    // A string that fails is in the block already, which goes with the failed run.
    if (!ascii && !storage_detail::IsValidUtf8(std::string_view(bytes, length))) Fail("Invalid UTF-8 in string.");
    TableString text{bytes, length, extra};
    _strings.push_back(text);
    return text;
}

[[gnu::always_inline]] inline std::uint32_t StorageReader::ReadRepeatedIndex() {
    // Called after a '#' tag.
    std::uint32_t index = NextLength();
    if (index >= _strings.size()) Fail("String table index out of bounds.");
    _expandedBytes += _strings[index].size;
    if (_expandedBytes > _expansionLimit) Fail("Repeated strings expand beyond the size limit.");
    return index;
}

[[gnu::always_inline]] inline StorageReader::TableString StorageReader::ReadRepeatedString() { return _strings[ReadRepeatedIndex()]; }

[[gnu::always_inline]] inline std::uint32_t StorageReader::ReadKey() {
    std::uint8_t tag = ReadByte();
    if (tag == '$') {
        ReadNewString();
        return static_cast<std::uint32_t>(_strings.size() - 1);
    }
    if (tag == '#') return ReadRepeatedIndex();
    const char* kind = TagKindName(tag);
    if (kind == nullptr) Fail("Unknown type (" + TagText(tag) + ") encountered.");
    Fail(std::string("Dictionary key must be a string, found ") + kind + ".");
}

[[gnu::always_inline]] inline std::uint32_t StorageReader::KeyHash(std::uint32_t index) {
    TableString& text = _strings[index];
    if (text.size > MaxOwnTextLength || text.extra == 0) {
        auto hash = static_cast<std::uint32_t>(storage_detail::HashString64(std::string_view(text.bytes, text.size))) | 1u;
        if (text.size > MaxOwnTextLength) return hash;  // long keys are rare: not kept
        text.extra = hash;
    }
    return text.extra;
}

[[gnu::always_inline]] inline void StorageReader::StoreString(StorageValue& out, const TableString& text) {
    if (text.size > MaxOwnTextLength && text.extra != NotShared) {
        out.SetSharedText(StorageSharedText(_text, text.extra, text.size, StorageSharedText::FromPool{}));
        ++_textsMade;
    } else if (text.size <= MaxOwnTextLength) {
        out.SetInlineText(text.bytes, text.size);
    } else {
        out.SetText(std::string_view(text.bytes, text.size));
    }
}

template <class T>
StorageArena::Allocator<T> StorageReader::NodeAllocator() {
    // The nodes and entries of a run take a few dozen bytes for each value, each of which takes at
    // least one byte of the stream: the first chunk is sized by what remains of it.
    if (_arena == nullptr) _arena = StorageArena::Create(Remaining() * 2);
    return StorageArena::Allocator<T>(_arena, &_arenaUsers);
}

void StorageReader::ReadMap(StorageValue& out, int depth) {
    if (depth >= MaxDepth) Fail("Nesting deeper than 256 levels.");
    std::uint32_t count = ReadCount(3);  // a pair takes at least 3 bytes: "#" index value
    auto map = std::allocate_shared<StorageMap>(NodeAllocator<StorageMap>());
    if (count > 0) {
        map->UseArena(_arena, count);
        ++_arenaUsers;
    }
    // Duplicate keys: a small map (no index of its own) first compares the hashes of its keys,
    // which each table string computes once however often it is a key; a large one asks its index.
    std::uint32_t hashes[StorageMap::IndexThreshold];
    // Two bits per key hash, from different parts of it: most keys find one of theirs clear and
    // skip the loop.
    std::uint64_t seen = 0;
    std::uint64_t seenToo = 0;
    bool small = count <= StorageMap::IndexThreshold;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t index = ReadKey();
        std::string_view key(_strings[index].bytes, _strings[index].size);
        bool duplicate = false;
        if (small) {
            std::uint32_t hash = KeyHash(index);
            std::uint64_t bit = std::uint64_t{1} << (hash >> 26);
            std::uint64_t bitToo = std::uint64_t{1} << ((hash >> 14) & 63);
            if ((seen & bit) != 0 && (seenToo & bitToo) != 0) {
                for (std::uint32_t j = 0; j < i; ++j) {
                    if (hashes[j] == hash && storage_detail::SameText(map->_entries[j].Key(), key)) {
                        duplicate = true;
                        break;
                    }
                }
            }
            seen |= bit;
            seenToo |= bitToo;
            hashes[i] = hash;
        } else {
            duplicate = map->Contains(key);
        }
        if (duplicate) {
            // The value is read first, so that a broken value reports its own error.
            StorageValue ignored;
            ReadInto(ignored, depth + 1);
            Fail("Duplicate dictionary key '" + Excerpt(key) + "'.");
        }
        ReadInto(map->AppendNew(key), depth + 1);
    }
    out.Place(out._payload.map, StorageKind::Dictionary, std::move(map));
}

template <class Sequence>
void StorageReader::ReadSequence(StorageValue& out, int depth) {
    if (depth >= MaxDepth) Fail("Nesting deeper than 256 levels.");
    std::uint32_t count = ReadCount(1);
    StorageArena::Allocator<Sequence> nodes = NodeAllocator<Sequence>();  // creates the arena
    std::shared_ptr<Sequence> items;
    if (count == 0) {
        items = std::allocate_shared<Sequence>(nodes);
    } else {
        // The elements go to the run's arena too (the allocator takes only this first array there).
        items = std::allocate_shared<Sequence>(nodes, StorageSequenceAllocator<StorageValue>(_arena, &_arenaUsers));
        items->reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) ReadInto(items->emplace_back(), depth + 1);
    }
    if constexpr (std::is_same_v<Sequence, StorageList>)
        out.Place(out._payload.list, StorageKind::List, std::move(items));
    else
        out.Place(out._payload.array, StorageKind::Array, std::move(items));
}

// Inlined into the container loops: most values are scalars and strings, and a call for each of
// them cost more than reading it.
[[gnu::always_inline]] inline void StorageReader::ReadInto(StorageValue& out, int depth) {
    std::uint8_t tag = ReadByte();
    switch (tag) {
        case 'n': return;
        case '{': ReadMap(out, depth); return;
        case '[': ReadSequence<StorageList>(out, depth); return;
        case ']': ReadSequence<StorageArray>(out, depth); return;
        case '$': StoreString(out, ReadNewString()); return;
        case '#': StoreString(out, ReadRepeatedString()); return;
        case '1': out.Place(out._payload.boolean, StorageKind::Bool, true); return;
        case '0': out.Place(out._payload.boolean, StorageKind::Bool, false); return;
        case 'c': out.Place(out._payload.character, StorageKind::Char, static_cast<char16_t>(GetBigEndian<std::uint16_t>(Take(2)))); return;
        case 'f': out.Place(out._payload.single, StorageKind::Float, std::bit_cast<float>(GetBigEndian<std::uint32_t>(Take(4)))); return;
        case 'd': out.Place(out._payload.real, StorageKind::Double, std::bit_cast<double>(GetBigEndian<std::uint64_t>(Take(8)))); return;
        case 'b': out.Place(out._payload.sbyte, StorageKind::SByte, static_cast<std::int8_t>(*Take(1))); return;
        case 'B': out.Place(out._payload.byte, StorageKind::Byte, *Take(1)); return;
        case 's': out.Place(out._payload.int16, StorageKind::Short, static_cast<std::int16_t>(GetBigEndian<std::uint16_t>(Take(2)))); return;
        case 'S': out.Place(out._payload.uint16, StorageKind::UShort, GetBigEndian<std::uint16_t>(Take(2))); return;
        case 'i': out.Place(out._payload.int32, StorageKind::Int, static_cast<std::int32_t>(GetBigEndian<std::uint32_t>(Take(4)))); return;
        case 'I': out.Place(out._payload.uint32, StorageKind::UInt, GetBigEndian<std::uint32_t>(Take(4))); return;
        case 'l': out.Place(out._payload.int64, StorageKind::Long, static_cast<std::int64_t>(GetBigEndian<std::uint64_t>(Take(8)))); return;
        case 'L': out.Place(out._payload.uint64, StorageKind::ULong, GetBigEndian<std::uint64_t>(Take(8))); return;
        case 'a': {
            const std::uint8_t* words = Take(16);
            std::uint32_t flags = GetBigEndian<std::uint32_t>(words + 12);
            std::uint32_t scale = (flags >> 16) & 0xFF;
            if ((flags & 0x7F00FFFFu) != 0 || scale > 28) {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "0x%08X", flags);
                Fail(std::string("Invalid decimal flags ") + buffer + ".");
            }
            out.Place(out._payload.decimal, StorageKind::Decimal, Decimal::FromBits(GetBigEndian<std::uint32_t>(words),
                                                     GetBigEndian<std::uint32_t>(words + 4),
                                                     GetBigEndian<std::uint32_t>(words + 8),
                                                     (flags & 0x80000000u) != 0, static_cast<int>(scale)));
            return;
        }
        default: Fail("Unknown type (" + TagText(tag) + ") encountered.");
    }
}

}  // namespace kor
