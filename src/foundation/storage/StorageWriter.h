// Writes a storable value in the save format: one tag byte per value, big-endian numbers, 7-bit
// group lengths, and a string table so that a string met again (a repeated key, above all) costs a
// back-reference of 2 to 6 bytes. One writer is one encoding run with one string table.
// The tree must not change while a writer that has written it is alive (the table refers to its strings).
// A writer for the save file may leave long texts out of its output (LongTexts::Deferred) and hand
// them over as shared read-only texts, which Splice puts back in on the save worker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/storage/StorageDeferredText.h"
#include "foundation/storage/StorageHash.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/storage/StorageValue.h"

namespace kor {

class StorageWriter {
public:
    // Deeper trees (or a node that contains itself) fail to write, as they could not be read back.
    static constexpr int MaxDepth = 256;

    // What becomes of a long text written for the first time in the run.
    enum class LongTexts {
        Copied,    // into the output
        Deferred,  // left out: the output holds its tag and length, DeferredTexts its bytes
    };
    // Texts shorter than this are always copied: the copy costs less than handing them over.
    static constexpr std::size_t DeferredTextMinimum = 1024;

    StorageWriter();
    explicit StorageWriter(LongTexts longTexts);
    ~StorageWriter();
    StorageWriter(const StorageWriter&) = delete;
    StorageWriter& operator=(const StorageWriter&) = delete;

    // Appends the encoding of the value. A value that cannot be written raises one CaughtException
    // naming the innermost value's kind, with the reason as its cause; the output then holds a prefix.
    void SerializeObject(const StorageValue& value);

    // The bytes written so far (valid until the next write).
    std::span<const std::uint8_t> Data() const { return {_buffer.get(), Size()}; }
    std::vector<std::uint8_t> TakeData();
    // The texts left out of the output (LongTexts::Deferred), in the order of their offsets.
    std::vector<StorageDeferredText> TakeDeferredTexts() { return std::move(_deferred); }

    // The full encoding: the bytes with the deferred texts put back at their offsets.
    static std::vector<std::uint8_t> Splice(std::span<const std::uint8_t> bytes,
                                            std::span<const StorageDeferredText> texts);

    // One value with a fresh string table.
    static std::vector<std::uint8_t> Encode(const StorageValue& value);

    // The 7-bit group form of a length, count or table index (shortest form, 1 to 5 bytes).
    static void WriteLength(std::vector<std::uint8_t>& out, std::uint32_t value);
    // 4 bytes, big-endian.
    static void WriteInt(std::vector<std::uint8_t>& out, std::uint32_t value);

private:
    class StringTable;

    void Write(const StorageValue& value, int depth);
    static void Prefetch(const StorageValue& value);
    void WriteMap(const StorageMap& map, int depth);
    void WriteSequence(const storage_detail::SequenceBase& items, StorageKind kind, int depth);
    // Writes the string as a new one or as a reference; returns its table index. `validUtf8`: the
    // text is known to be well-formed, so a new one is not checked again.
    std::uint32_t WriteString(std::string_view text, bool validUtf8);
    std::uint32_t WriteTableString(std::string_view text, bool validUtf8);
    std::uint32_t WriteLongString(std::string_view text, bool validUtf8);
    void WriteKey(const StorageMap::Entry& entry);
    void WriteUnguessedKey(const StorageMap::Entry& entry, storage_detail::ShortWords key);
    // A string of at most 16 bytes whose words (PackShort) the caller has.
    std::uint32_t WriteShortString(std::string_view text, storage_detail::ShortWords words);
    std::uint32_t WriteShortMiss(std::string_view text, storage_detail::ShortWords words);
    // Writes the text as a new string. `check`: it is not known to be well-formed; then the copy
    // tells whether it is pure ASCII, only a text with other bytes gets a UTF-8 pass, and a text
    // that fails it is not written (false).
    bool PutNewString(std::string_view text, bool check);
    // A long string value in a deferring run (DeferredTextMinimum bytes or more, not inline).
    void WriteDeferrable(const StorageValue& value);
    // Makes the value's text a shared one the worker may hold, when that costs no copy: a shared
    // text already is one, and a heap text's block is taken over once its UTF-8 was checked. False
    // for a text of another form or one that is not well-formed (it is copied as before).
    static bool ShareText(const StorageValue& value);
    void PutRepairedString(std::string_view text);

    // Room for `count` more bytes at the end of the output (the caller then advances _cursor).
    std::uint8_t* Room(std::size_t count) {
        if (static_cast<std::size_t>(_limit - _cursor) < count) GrowBuffer(count);
        return _cursor;
    }
    std::size_t Size() const { return static_cast<std::size_t>(_cursor - _buffer.get()); }
    void GrowBuffer(std::size_t count);
    void PutByte(std::uint8_t byte);
    void PutTagAndLength(std::uint8_t tag, std::uint32_t value);
    template <class T>
    void PutScalar(std::uint8_t tag, T bits);
    std::uint32_t CheckedCount(std::size_t count, StorageKind kind);

    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const;
    };
    // Grown with realloc: no zero fill, and large blocks move without copying.
    std::unique_ptr<std::uint8_t, FreeBytes> _buffer;
    // The end of what was written and of the buffer: a write checks and advances one pointer (the
    // output's bytes may alias the writer, so whatever it reads is read again after each byte).
    std::uint8_t* _cursor = nullptr;
    std::uint8_t* _limit = nullptr;
    std::unique_ptr<StringTable> _strings;
    bool _deferring = false;
    std::vector<StorageDeferredText> _deferred;
};

}  // namespace kor
