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

#include "foundation/storage/StorageArena.h"
#include "foundation/storage/StorageSharedText.h"
#include "foundation/storage/StorageValue.h"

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

    std::size_t Position() const { return static_cast<std::size_t>(_cursor - _begin); }
    std::size_t Remaining() const { return static_cast<std::size_t>(_end - _cursor); }

    // One value with a fresh string table; bytes after it are ignored.
    static StorageValue Decode(std::span<const std::uint8_t> data);

private:
    // One string of the table: its bytes in the input, and where a long one sits in the run's block.
    // 16 bytes: a save has tens of thousands of strings, and the table is written as it is read.
    struct TableString {
        const char* bytes;
        std::uint32_t size;
        // A long string (more than MaxOwnTextLength bytes): its offset in _text, or NotShared.
        // A short one: its hash once it has been used as a key (0 before).
        std::uint32_t extra;
    };
    // Strings up to this length live inside the value itself (no heap block), so they are not
    // worth sharing.
    static constexpr std::uint32_t MaxOwnTextLength = StorageValue::InlineTextCapacity;
    static constexpr std::uint32_t NotShared = 0xFFFFFFFFu;

    void ReadInto(StorageValue& out, int depth);
    void ReadMap(StorageValue& out, int depth);
    template <class Sequence>
    void ReadSequence(StorageValue& out, int depth);
    // The string read (copies: the table entry itself may have just been written).
    TableString ReadNewString();
    TableString ReadRepeatedString();
    std::uint32_t ReadRepeatedIndex();
    // A key's table index.
    std::uint32_t ReadKey();
    std::uint32_t KeyHash(std::uint32_t index);
    void StoreString(StorageValue& out, const TableString& text);
    template <class T>
    StorageArena::Allocator<T> NodeAllocator();
    std::uint32_t NextLength();
    std::uint8_t ReadByte();
    const std::uint8_t* Take(std::size_t count);
    std::uint32_t ReadLengthSlow();
    std::uint32_t ReadCount(std::size_t minimumBytesPerItem);

    const std::uint8_t* _begin;
    const std::uint8_t* _cursor;
    const std::uint8_t* _end;
    std::vector<TableString> _strings;
    std::size_t _expandedBytes = 0;  // bytes copied out of the table by back-references
    std::size_t _expansionLimit;
    StorageSharedText::Block* _text = nullptr;  // the long strings of this run (with its pool of references)
    std::size_t _textsMade = 0;                 // texts that took a reference from the pool
    StorageArena* _arena = nullptr;             // the nodes of this run and their dictionaries' entries
    std::size_t _arenaUsers = 0;                // references taken from its pool
};

}  // namespace kor
