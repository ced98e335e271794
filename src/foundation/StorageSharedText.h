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
#include <string_view>
#include <utility>

namespace kor {

class StorageSharedText {
public:
    // The bytes of one decoding run. The reader that creates a block appends to it and holds one
    // reference; each text holds one more. Appending may move the bytes, so texts keep offsets.
    class Block {
    public:
        // A block with room for `capacity` bytes (at most 2^32 - 1); the creator holds its reference.
        static Block* Create(std::size_t capacity);

        void AddReference() noexcept { _references.fetch_add(1, std::memory_order_relaxed); }
        void Release() noexcept;

        std::size_t Size() const { return _size; }
        std::size_t Capacity() const { return _capacity; }
        // Copies the bytes to the end (the caller checks the capacity) and returns their offset.
        std::uint32_t Append(const char* bytes, std::uint32_t count) noexcept;
        // Gives back the capacity that was not used.
        void Shrink() noexcept;

        const char* Data() const { return _bytes; }

    private:
        Block() = default;
        ~Block();

        std::atomic<std::size_t> _references{1};
        char* _bytes = nullptr;
        std::size_t _size = 0;
        std::size_t _capacity = 0;
    };

    // Refers to `size` bytes at `offset` of the block (adding a reference to it).
    StorageSharedText(Block* block, std::uint32_t offset, std::uint32_t size) noexcept
        : _block(block), _offset(offset), _size(size) {
        _block->AddReference();
    }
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

    std::string_view View() const { return {_block->Data() + _offset, _size}; }

    friend bool operator==(const StorageSharedText& a, const StorageSharedText& b) { return a.View() == b.View(); }

private:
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
