#include "foundation/StorageReader.h"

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

constexpr std::size_t ExpansionAllowance = 16u * 1024 * 1024;
constexpr std::size_t ExpansionFactor = 16;

[[noreturn]] void Fail(std::string message) { throw StorageFormatException(message); }

[[noreturn]] void EndOfStream() { Fail("Unexpected end of stream."); }

template <class T>
T GetBigEndian(const std::uint8_t* bytes) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>((value << 8) | bytes[i]);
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
    : _data(data), _expansionLimit(expansionLimit) {}

StorageValue StorageReader::Decode(std::span<const std::uint8_t> data) {
    StorageReader reader(data);
    return reader.DeserializeObject();
}

StorageValue StorageReader::DeserializeObject() { return Read(0); }

std::uint8_t StorageReader::ReadByte() {
    if (_position >= _data.size()) EndOfStream();
    return _data[_position++];
}

const std::uint8_t* StorageReader::Take(std::size_t count) {
    if (count > Remaining()) EndOfStream();
    const std::uint8_t* at = _data.data() + _position;
    _position += count;
    return at;
}

std::uint32_t StorageReader::ReadLength() {
    std::uint32_t value = 0;
    for (int group = 0; group < 5; ++group) {
        std::uint8_t byte = ReadByte();
        value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) return value;
    }
    Fail("Invalid length.");
}

std::uint32_t StorageReader::ReadInt() { return GetBigEndian<std::uint32_t>(Take(4)); }

std::uint32_t StorageReader::ReadCount(std::size_t minimumBytesPerItem) {
    std::uint32_t count = ReadLength();
    if (count > Remaining() / minimumBytesPerItem)
        Fail("Count " + std::to_string(count) + " exceeds the " + std::to_string(Remaining()) +
             " bytes that remain.");
    return count;
}

std::string_view StorageReader::ReadStringValue() {
    // Called after a '$' tag.
    std::uint32_t length = ReadLength();
    const std::uint8_t* bytes = Take(length);
    std::string_view text(reinterpret_cast<const char*>(bytes), length);
    if (!storage_detail::IsValidUtf8(text)) Fail("Invalid UTF-8 in string.");
    _strings.push_back(text);
    return text;
}

std::string_view StorageReader::ReadKey() {
    std::uint8_t tag = ReadByte();
    if (tag == '$') return ReadStringValue();
    if (tag == '#') {
        std::uint32_t index = ReadLength();
        if (index >= _strings.size()) Fail("String table index out of bounds.");
        std::string_view text = _strings[index];
        _expandedBytes += text.size();
        if (_expandedBytes > _expansionLimit) Fail("Repeated strings expand beyond the size limit.");
        return text;
    }
    const char* kind = TagKindName(tag);
    if (kind == nullptr) Fail("Unknown type (" + TagText(tag) + ") encountered.");
    Fail(std::string("Dictionary key must be a string, found ") + kind + ".");
}

StorageValue StorageReader::Read(int depth) {
    std::uint8_t tag = ReadByte();
    switch (tag) {
        case 'n': return StorageValue();
        case '{': {
            if (depth >= MaxDepth) Fail("Nesting deeper than 256 levels.");
            std::uint32_t count = ReadCount(3);  // a pair takes at least 3 bytes: "#" index value
            auto map = std::make_shared<StorageMap>();
            map->Reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                std::string_view key = ReadKey();
                StorageValue value = Read(depth + 1);
                if (!map->Add(std::string(key), std::move(value)))
                    Fail("Duplicate dictionary key '" + Excerpt(key) + "'.");
            }
            return StorageValue(std::move(map));
        }
        case '[':
        case ']': {
            if (depth >= MaxDepth) Fail("Nesting deeper than 256 levels.");
            std::uint32_t count = ReadCount(1);
            if (tag == '[') {
                auto list = std::make_shared<StorageList>();
                list->reserve(count);
                for (std::uint32_t i = 0; i < count; ++i) list->push_back(Read(depth + 1));
                return StorageValue(std::move(list));
            }
            auto array = std::make_shared<StorageArray>();
            array->reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) array->push_back(Read(depth + 1));
            return StorageValue(std::move(array));
        }
        case '$': return StorageValue(ReadStringValue());
        case '#': {
            --_position;
            return StorageValue(ReadKey());
        }
        case '1': return StorageValue(true);
        case '0': return StorageValue(false);
        case 'c': return StorageValue(static_cast<char16_t>(GetBigEndian<std::uint16_t>(Take(2))));
        case 'f': return StorageValue(std::bit_cast<float>(GetBigEndian<std::uint32_t>(Take(4))));
        case 'd': return StorageValue(std::bit_cast<double>(GetBigEndian<std::uint64_t>(Take(8))));
        case 'b': return StorageValue(static_cast<std::int8_t>(*Take(1)));
        case 'B': return StorageValue(static_cast<std::uint8_t>(*Take(1)));
        case 's': return StorageValue(static_cast<std::int16_t>(GetBigEndian<std::uint16_t>(Take(2))));
        case 'S': return StorageValue(GetBigEndian<std::uint16_t>(Take(2)));
        case 'i': return StorageValue(static_cast<std::int32_t>(GetBigEndian<std::uint32_t>(Take(4))));
        case 'I': return StorageValue(GetBigEndian<std::uint32_t>(Take(4)));
        case 'l': return StorageValue(static_cast<std::int64_t>(GetBigEndian<std::uint64_t>(Take(8))));
        case 'L': return StorageValue(GetBigEndian<std::uint64_t>(Take(8)));
        case 'a': {
            const std::uint8_t* words = Take(16);
            std::uint32_t flags = GetBigEndian<std::uint32_t>(words + 12);
            std::uint32_t scale = (flags >> 16) & 0xFF;
            if ((flags & 0x7F00FFFFu) != 0 || scale > 28) {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "0x%08X", flags);
                Fail(std::string("Invalid decimal flags ") + buffer + ".");
            }
            return StorageValue(Decimal::FromBits(GetBigEndian<std::uint32_t>(words), GetBigEndian<std::uint32_t>(words + 4),
                                                  GetBigEndian<std::uint32_t>(words + 8), (flags & 0x80000000u) != 0,
                                                  static_cast<int>(scale)));
        }
        default: Fail("Unknown type (" + TagText(tag) + ") encountered.");
    }
}

}  // namespace kor
