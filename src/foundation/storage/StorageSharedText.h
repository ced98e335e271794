// The text of a long string in a decoded save tree, kept in a byte block that it shares with the
// other long strings read in the same decoding run. A save holds many thousands of ids, names and
// texts; copying each into its own heap block made decoding (and dropping) a tree cost one
// allocation per string. The reader instead copies them all into one block, and each value refers
// to its bytes there (a string repeated through the string table refers to the same bytes).
// StorageValue turns a shared text into its own std::string the first time it is read through the
// std::string interface, so callers never see the difference. The block is freed with its last text.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/storage/StorageHash.h"

namespace kor {

class StorageSharedText {
public:
    // The bytes of one decoding run, freed with their last reference. The reader that creates a
    // block appends to it; each text holds one reference. Shrinking may move the bytes, so texts
    // keep offsets.
    //
    // A save has thousands of texts, and an atomic increment for each new one stalled the reader.
    // So the creator starts the block with a pool of Prepaid references: the texts it makes take
    // theirs from the pool without touching the count, and once it is done it gives the rest of
    // the pool back in one step (ReleasePrepaid). Until then the count cannot reach zero.
    class Block {
    public:
        // More texts than one run can make: each takes at least two bytes of a stream that fits in memory.
        static constexpr std::size_t Prepaid = static_cast<std::size_t>(-1) / 4;

        // A block with room for `capacity` bytes (at most 2^32 - 1) and the creator's pool.
        static Block* Create(std::size_t capacity);

        void AddReference() noexcept { _references.fetch_add(1, std::memory_order_relaxed); }
        void Release() noexcept { Release(1); }
        void Release(std::size_t count) noexcept;
        // The creator is done: `used` texts took a reference from the pool; gives back the rest.
        void ReleasePrepaid(std::size_t used) noexcept { Release(Prepaid - used); }

        std::size_t Size() const { return _size; }
        std::size_t Capacity() const { return _capacity; }
        // Copies the bytes to the end (the caller checks the capacity) and returns their offset;
        // `ascii`: whether every byte is below 0x80 (the copy tells it on the way).
        [[gnu::always_inline]] std::uint32_t Append(const char* bytes, std::uint32_t count, bool& ascii) noexcept {
            auto offset = static_cast<std::uint32_t>(_size);
            ascii = count <= storage_detail::ShortCopyMaximum
                        ? storage_detail::CopyShortNotingAscii(_bytes + _size, bytes, count)
                        : storage_detail::CopyLongNotingAscii(_bytes + _size, bytes, count);
            _size += count;
            return offset;
        }
        // Gives back the capacity that was not used.
        void Shrink() noexcept;

        const char* Data() const { return _bytes; }

    private:
        friend class StorageSharedText;
        Block() = default;
        ~Block();

        std::atomic<std::size_t> _references{Prepaid};
        char* _bytes = nullptr;
        std::size_t _size = 0;
        std::size_t _capacity = 0;
    };

    // Takes over the references of texts that are about to be dropped and gives them back in one
    // step per run of texts from the same block: a decoded node holds texts of one block side by
    // side, and one atomic operation for each of them made dropping a big tree slow.
    class ReleaseBatch {
    public:
        ReleaseBatch() = default;
        ReleaseBatch(const ReleaseBatch&) = delete;
        ReleaseBatch& operator=(const ReleaseBatch&) = delete;
        ~ReleaseBatch() { Flush(); }

        // The text keeps its bytes until the batch is flushed (it must be dropped before that),
        // and no longer holds a reference of its own.
        void Add(StorageSharedText& text) noexcept {
            if (text._block == nullptr) return;
            if (text._block != _block) {
                Flush();
                _block = text._block;
            }
            ++_count;
            text._block = nullptr;
        }
        void Flush() noexcept {
            if (_block != nullptr) _block->Release(_count);
            _block = nullptr;
            _count = 0;
        }

    private:
        Block* _block = nullptr;
        std::size_t _count = 0;
    };

    StorageSharedText(const StorageSharedText& other) noexcept
        : _block(other._block), _offset(other._offset), _size(other._size) {
        if (_block) _block->AddReference();
    }
    StorageSharedText(StorageSharedText&& other) noexcept
        : _block(other._block), _offset(other._offset), _size(other._size) {
        other._block = nullptr;
    }
    StorageSharedText& operator=(const StorageSharedText& other) noexcept {
        StorageSharedText copy(other);
        Swap(copy);
        return *this;
    }
    StorageSharedText& operator=(StorageSharedText&& other) noexcept {
        StorageSharedText moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~StorageSharedText() {
        if (_block) _block->Release();
    }

    // The text; empty once moved from (as a moved-from std::string usually is).
    std::string_view View() const {
        return _block != nullptr ? std::string_view(_block->Data() + _offset, _size) : std::string_view();
    }

    friend bool operator==(const StorageSharedText& a, const StorageSharedText& b) { return a.View() == b.View(); }

private:
    friend class StorageReader;
    friend class StorageWriter;

    // Takes over a malloc'd byte block that holds exactly one text, as the one text of a block of
    // its own (without copying it).
    static StorageSharedText Adopt(char* bytes, std::uint32_t size);

    struct FromPool {};
    // A text whose reference the creator took from the block's pool (see Block).
    StorageSharedText(Block* block, std::uint32_t offset, std::uint32_t size, FromPool) noexcept
        : _block(block), _offset(offset), _size(size) {}

    void Swap(StorageSharedText& other) noexcept {
        std::swap(_block, other._block);
        std::swap(_offset, other._offset);
        std::swap(_size, other._size);
    }

    Block* _block;  // null only after a move
    std::uint32_t _offset;
    std::uint32_t _size;
};

}  // namespace kor
