// Reads the save format. Its input comes from other machines (cloud saves, the publisher's server,
// other players' islands), so every count and length is checked against the bytes that remain
// before anything is allocated, nesting is limited, strings must be valid UTF-8 and decimals well
// formed. Any fault raises a StorageFormatException with a message saying which, and nothing
// partial is returned. One reader is one decoding run with one string table.
// Long strings of one run share one byte block (StorageSharedText): a big save costs one
// allocation for all its ids, names and texts rather than one each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/StorageSharedText.h"
#include "foundation/StorageValue.h"

namespace kor {

class StorageReader {
public:
    // Containers nested deeper than this are refused (the writer refuses them too).
    static constexpr int MaxDepth = 256;

    // Back-references may copy one long string many times over: a run that would copy more than
    // this many bytes out of the string table is refused instead of exhausting memory. Genuine saves
    // (short repeated keys) stay far below it.
    static std::size_t DefaultExpansionLimit(std::size_t inputSize);

    // The data must outlive the reader.
    explicit StorageReader(std::span<const std::uint8_t> data);
    StorageReader(std::span<const std::uint8_t> data, std::size_t expansionLimit);
    ~StorageReader();
    StorageReader(const StorageReader&) = delete;
    StorageReader& operator=(const StorageReader&) = delete;

    // Reads one value at the current position.
    StorageValue DeserializeObject();
    // The 7-bit group form (at most 5 bytes; bits beyond the 32nd are dropped).
    std::uint32_t ReadLength();
    // 4 bytes, big-endian.
    std::uint32_t ReadInt();

    std::size_t Position() const { return _position; }
    std::size_t Remaining() const { return _data.size() - _position; }

    // One value with a fresh string table; bytes after it are ignored.
    static StorageValue Decode(std::span<const std::uint8_t> data);

private:
    // One string of the table: its bytes in the input, and where a long one sits in the run's block.
    struct TableString {
        const char* bytes;
        std::uint32_t size;
        std::uint32_t shared;   // offset in _text, or NotShared
        std::uint32_t keyHash;  // 0 until the string is first used as a key
    };
    static constexpr std::uint32_t NotShared = 0xFFFFFFFFu;

    void ReadInto(StorageValue& out, int depth);
    void ReadMap(StorageValue& out, int depth);
    TableString& ReadNewString();
    TableString& ReadRepeatedString();
    TableString& ReadKey();
    static std::uint32_t KeyHash(TableString& text);
    void StoreString(StorageValue& out, const TableString& text);
    std::uint8_t ReadByte();
    const std::uint8_t* Take(std::size_t count);
    std::uint32_t ReadLengthSlow();
    std::uint32_t ReadCount(std::size_t minimumBytesPerItem);

    std::span<const std::uint8_t> _data;
    std::size_t _position = 0;
    std::vector<TableString> _strings;
    std::size_t _expandedBytes = 0;  // bytes copied out of the table by back-references
    std::size_t _expansionLimit;
    StorageSharedText::Block* _text = nullptr;  // the long strings of this run (with its pool of references)
    std::size_t _textsMade = 0;                 // texts that took a reference from the pool
};

}  // namespace kor
