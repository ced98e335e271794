#include "foundation/storage/StorageSharedText.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace kor {

StorageSharedText::Block* StorageSharedText::Block::Create(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max()) capacity = std::numeric_limits<std::uint32_t>::max();
    auto* block = new Block();
    // malloc rather than new[]: no zero fill of bytes that are overwritten anyway, and the unused
    // end can be given back in place (Shrink).
    block->_bytes = static_cast<char*>(std::malloc(capacity == 0 ? 1 : capacity));
    if (block->_bytes == nullptr) {
        delete block;
        throw std::bad_alloc();
    }
    block->_capacity = capacity;
    return block;
}

StorageSharedText StorageSharedText::Adopt(char* bytes, std::uint32_t size) {
    auto* block = new Block();
    block->_bytes = bytes;
    block->_size = block->_capacity = size;
    StorageSharedText text(block, 0, size, FromPool{});
    block->ReleasePrepaid(1);
    return text;
}

StorageSharedText::Block::~Block() { std::free(_bytes); }

void StorageSharedText::Block::Release(std::size_t count) noexcept {
    if (_references.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
}

void StorageSharedText::Block::Shrink() noexcept {
    if (_size == _capacity) return;
    // Shrinking keeps the bytes; should it fail, the block simply stays larger.
    if (void* smaller = std::realloc(_bytes, _size == 0 ? 1 : _size)) {
        _bytes = static_cast<char*>(smaller);
        _capacity = _size;
    }
}

}  // namespace kor
