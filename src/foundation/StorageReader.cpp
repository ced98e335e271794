/*
 * Decodes a tagged big-endian byte stream into a tree of storable values by recursive descent.
 * ReadInto reads one tag byte and fills the value it is given, calling itself for list and array
 * items and ReadMap for dictionaries. A '$' string joins a table in order of appearance, and a
 * later '#' names it by index, so strings must be read strictly in stream order. Longer strings
 * are copied once into a shared text block that the finished values refer to. Lengths, counts,
 * nesting and repeated text are checked before use, and malformed input ends the decoding with a
 * StorageFormatException.
 */
#include "foundation/StorageReader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#include "foundation/StorageFormatException.h"
#include "foundation/StorageHash.h"
#include "foundation/StorageList.h"
#include "foundation/StorageMap.h"
#include "foundation/Utf8.h"

namespace kor {

namespace {

// Together these bound the text that repeated strings may add: 16 MiB plus 16 times the input, so
// 1 MiB of input allows 32 MiB.
constexpr std::size_t ExpansionAllowance = 16u * 1024 * 1024;
constexpr std::size_t ExpansionFactor = 16;
// Strings up to this length live inside the std::string itself (no heap block), so they are not
// worth sharing.
constexpr std::uint32_t MaxOwnTextLength = 15;

[[noreturn]] void Fail(std::string message) { throw StorageFormatException(message); }

[[noreturn]] void EndOfStream() { Fail("Unexpected end of stream."); }

template <class T>
T GetBigEndian(const std::uint8_t* bytes) {
    T value = 0;
    // The first byte ends up most significant: 0x12 0x34 gives 0x1234.
    for (std::size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}

// Shows a printable tag as its character and others in hex, so byte 7 becomes "0x07".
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
    // If a three-byte character starts at byte 63, bytes 64 and 65 continue it; the cut moves back
    // from 64 to 63 and drops the whole character.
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

// The reader keeps only a view of the input, and its string table points into it, so the bytes
// must stay in place until decoding ends.
StorageReader::StorageReader(std::span<const std::uint8_t> data, std::size_t expansionLimit)
    : _data(data), _expansionLimit(expansionLimit) {
    // A guess at the number of strings (a real save has one in every few dozen bytes) saves most
    // of the table's regrowth; a wrong guess costs only regrowth or some unused capacity.
    _strings.reserve(std::min<std::size_t>(data.size() / 64 + 16, std::size_t{1} << 20));
}

StorageReader::~StorageReader() {
    // No block exists unless a string longer than 15 bytes was read. The count passed on is the
    // number of values StoreString made from the block, not the number of strings stored in it.
    if (_text != nullptr) {
        _text->Shrink();
        _text->ReleasePrepaid(_textsMade);
    }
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

std::uint8_t StorageReader::ReadByte() {
    if (_position >= _data.size()) EndOfStream();
    return _data[_position++];
}

const std::uint8_t* StorageReader::Take(std::size_t count) {
    // Comparing with what remains, instead of adding to the position first, keeps a huge count
    // from overflowing. The position moves only once the bytes are known to exist.
    if (count > Remaining()) EndOfStream();
    const std::uint8_t* at = _data.data() + _position;
    _position += count;
    return at;
}

std::uint32_t StorageReader::ReadLength() {
    // Nearly every length is one byte (keys, small counts, table indices).
    if (_position < _data.size()) {
        std::uint8_t first = _data[_position];
        if (first < 0x80) {
            ++_position;
            return first;
        }
    }
    // Also reached at the end of the data, where ReadByte raises the error.
    return ReadLengthSlow();
}

std::uint32_t StorageReader::ReadLengthSlow() {
    std::uint32_t value = 0;
    for (int group = 0; group < 5; ++group) {
        std::uint8_t byte = ReadByte();
        // Seven bits per byte, lowest group first, with the top bit meaning that more follow: 0xAC
        // 0x02 is 44 + 2 * 128 = 300.
        value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) return value;
    }
    Fail("Invalid length.");
}

std::uint32_t StorageReader::ReadInt() { return GetBigEndian<std::uint32_t>(Take(4)); }

std::uint32_t StorageReader::ReadCount(std::size_t minimumBytesPerItem) {
    std::uint32_t count = ReadLength();
    // Callers reserve memory for the count, so it must be plausible first: with 30 bytes left and
    // 3 per item, at most 10 items pass.
    if (count > Remaining() / minimumBytesPerItem)
        Fail("Count " + std::to_string(count) + " exceeds the " + std::to_string(Remaining()) +
             " bytes that remain.");
    return count;
}

StorageReader::TableString& StorageReader::ReadNewString() {
    // Called after a '$' tag.
    std::uint32_t length = ReadLength();
    // The length is in bytes, not characters.
    const char* bytes = reinterpret_cast<const char*>(Take(length));
    if (!storage_detail::IsValidUtf8(std::string_view(bytes, length))) Fail("Invalid UTF-8 in string.");
    std::uint32_t shared = NotShared;
    if (length > MaxOwnTextLength) {
        // Every later string is read from the bytes that follow, so this string and the bytes
        // that remain bound what the block must hold.
        if (_text == nullptr) _text = StorageSharedText::Block::Create(std::size_t{length} + Remaining());
        // A string that does not fit stays NotShared, and StoreString then gives each value its
        // own copy.
        if (_text->Capacity() - _text->Size() >= length) shared = _text->Append(bytes, length);
    }
    // Keys and short strings take a table place too, because '#' indices count each '$' string.
    // The final 0 means that no key hash has been computed yet.
    _strings.push_back(TableString{bytes, length, shared, 0});
    return _strings.back();
}

StorageReader::TableString& StorageReader::ReadRepeatedString() {
    // Called after a '#' tag.
    std::uint32_t index = ReadLength();
    if (index >= _strings.size()) Fail("String table index out of bounds.");
    TableString& text = _strings[index];
    // Each use counts in full, keys included: a 1000-byte string repeated 100 times adds 100,000
    // bytes although each reference takes only a few.
    _expandedBytes += text.size;
    if (_expandedBytes > _expansionLimit) Fail("Repeated strings expand beyond the size limit.");
    return text;
}

StorageReader::TableString& StorageReader::ReadKey() {
    std::uint8_t tag = ReadByte();
    if (tag == '$') return ReadNewString();
    if (tag == '#') return ReadRepeatedString();
    // Separates a known tag that cannot be a key from an unknown one, so that the two get
    // different messages.
    const char* kind = TagKindName(tag);
    if (kind == nullptr) Fail("Unknown type (" + TagText(tag) + ") encountered.");
    Fail(std::string("Dictionary key must be a string, found ") + kind + ".");
}

void StorageReader::StoreString(StorageValue& out, const TableString& text) {
    if (text.shared != NotShared) {
        out._value.emplace<StorageSharedText>(StorageSharedText(_text, text.shared, text.size, StorageSharedText::FromPool{}));
        // Must go up once for each text made from the block, since the destructor reports this
        // number to it.
        ++_textsMade;
    }
    else
        out._value.emplace<std::string>(text.bytes, text.size);
}

std::uint32_t StorageReader::KeyHash(TableString& text) {
    // The lowest bit is forced on so that a computed hash is never 0, the mark for "not computed".
    // Two hashes made equal this way cost only a text comparison.
    if (text.keyHash == 0)
        text.keyHash = static_cast<std::uint32_t>(storage_detail::HashString64(std::string_view(text.bytes, text.size))) | 1u;
    return text.keyHash;
}

void StorageReader::ReadMap(StorageValue& out, int depth) {
    // The outermost container has depth 0, so 256 nested containers are accepted and the next one
    // fails.
    if (depth >= MaxDepth) Fail("Nesting deeper than 256 levels.");
    std::uint32_t count = ReadCount(3);  // a pair takes at least 3 bytes: "#" index value
    auto map = std::make_shared<StorageMap>();
    map->Reserve(count);
    // Duplicate keys: a small map (no index of its own) first compares the hashes of its keys,
    // which each table string computes once however often it is a key; a large one asks its index.
    std::uint32_t hashes[StorageMap::IndexThreshold];
    bool small = count <= StorageMap::IndexThreshold;
    for (std::uint32_t i = 0; i < count; ++i) {
        TableString& text = ReadKey();
        // This view points into the input, not the string table, so it stays valid when nested
        // reads make the table grow. The table entry itself must not be used after them.
        std::string_view key(text.bytes, text.size);
        bool duplicate = false;
        if (small) {
            std::uint32_t hash = KeyHash(text);
            for (std::uint32_t j = 0; j < i; ++j) {
                if (hashes[j] == hash && storage_detail::SameText(map->_entries[j].Key(), key)) {
                    duplicate = true;
                    break;
                }
            }
            // In bounds because a small map has at most 16 pairs, the size of the array.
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
        // The key was just shown to be absent, as AppendNew requires. Thanks to the earlier
        // Reserve, the new entry does not move while its value is read.
        ReadInto(map->AppendNew(key), depth + 1);
    }
    // Attached only when complete; if a nested read throws, the partial map is simply destroyed.
    out._value.emplace<StorageMapPtr>(std::move(map));
}

void StorageReader::ReadInto(StorageValue& out, int depth) {
    std::uint8_t tag = ReadByte();
    StorageValue::Variant& value = out._value;
    switch (tag) {
        // Writes nothing, so the value passed in must already be null, as the freshly made ones of
        // the callers are.
        case 'n': return;
        case '{': ReadMap(out, depth); return;
        case '[': {
            if (depth >= MaxDepth) Fail("Nesting deeper than 256 levels.");
            // The smallest item is a lone tag such as 'n' or '1', hence a minimum of one byte.
            std::uint32_t count = ReadCount(1);
            auto list = std::make_shared<StorageList>();
            list->reserve(count);
            // The item is filled in place. The reserved capacity keeps its reference valid while
            // deeper levels are read.
            for (std::uint32_t i = 0; i < count; ++i) ReadInto(list->emplace_back(), depth + 1);
            value.emplace<StorageListPtr>(std::move(list));
            return;
        }
        case ']': {
            if (depth >= MaxDepth) Fail("Nesting deeper than 256 levels.");
            std::uint32_t count = ReadCount(1);
            auto array = std::make_shared<StorageArray>();
            array->reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) ReadInto(array->emplace_back(), depth + 1);
            value.emplace<StorageArrayPtr>(std::move(array));
            return;
        }
        case '$': StoreString(out, ReadNewString()); return;
        case '#': StoreString(out, ReadRepeatedString()); return;
        case '1': value.emplace<bool>(true); return;
        case '0': value.emplace<bool>(false); return;
        case 'c': value.emplace<char16_t>(static_cast<char16_t>(GetBigEndian<std::uint16_t>(Take(2)))); return;
        // The bits are taken over as they are, with no numeric conversion.
        case 'f': value.emplace<float>(std::bit_cast<float>(GetBigEndian<std::uint32_t>(Take(4)))); return;
        case 'd': value.emplace<double>(std::bit_cast<double>(GetBigEndian<std::uint64_t>(Take(8)))); return;
        case 'b': value.emplace<std::int8_t>(static_cast<std::int8_t>(*Take(1))); return;
        case 'B': value.emplace<std::uint8_t>(*Take(1)); return;
        // Read as unsigned, then reinterpreted as signed: 0xFF 0xFE is 65534 and becomes -2.
        case 's': value.emplace<std::int16_t>(static_cast<std::int16_t>(GetBigEndian<std::uint16_t>(Take(2)))); return;
        case 'S': value.emplace<std::uint16_t>(GetBigEndian<std::uint16_t>(Take(2))); return;
        case 'i': value.emplace<std::int32_t>(static_cast<std::int32_t>(GetBigEndian<std::uint32_t>(Take(4)))); return;
        case 'I': value.emplace<std::uint32_t>(GetBigEndian<std::uint32_t>(Take(4))); return;
        case 'l': value.emplace<std::int64_t>(static_cast<std::int64_t>(GetBigEndian<std::uint64_t>(Take(8)))); return;
        case 'L': value.emplace<std::uint64_t>(GetBigEndian<std::uint64_t>(Take(8))); return;
        case 'a': {
            const std::uint8_t* words = Take(16);
            // The flags word comes last, after the three words of digits. Bit 31 is the sign and
            // bits 16 to 23 the scale, so 0x80020000 means negative with two decimal places.
            std::uint32_t flags = GetBigEndian<std::uint32_t>(words + 12);
            std::uint32_t scale = (flags >> 16) & 0xFF;
            // The mask covers the bits that are neither sign nor scale, which must be zero. A
            // scale above 28 is refused before FromBits sees it.
            if ((flags & 0x7F00FFFFu) != 0 || scale > 28) {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "0x%08X", flags);
                Fail(std::string("Invalid decimal flags ") + buffer + ".");
            }
            value.emplace<Decimal>(Decimal::FromBits(GetBigEndian<std::uint32_t>(words),
                                                     GetBigEndian<std::uint32_t>(words + 4),
                                                     GetBigEndian<std::uint32_t>(words + 8),
                                                     (flags & 0x80000000u) != 0, static_cast<int>(scale)));
            return;
        }
        default: Fail("Unknown type (" + TagText(tag) + ") encountered.");
    }
}

}  // namespace kor
