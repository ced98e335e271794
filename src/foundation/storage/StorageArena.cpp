/*
 * Hands out memory by moving a pointer through the newest of a linked list of chunks, and frees
 * all chunks together once the reference count reaches zero.
 */
#include "foundation/storage/StorageArena.h"

#include <cstdint>
#include <new>

namespace kor {

StorageArena* StorageArena::Create(std::size_t firstChunk) {
    return new StorageArena(firstChunk < 4096 ? 4096 : firstChunk > MaxChunk ? MaxChunk : firstChunk);
}

StorageArena::~StorageArena() {
    while (_chunks != nullptr) {
        Chunk* next = _chunks->next;
        ::operator delete(static_cast<void*>(_chunks));
        _chunks = next;
    }
}

void StorageArena::Release(std::size_t count) noexcept {
    // fetch_sub returns the count before the subtraction, so equality means that these were the
    // last references.
    if (_references.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
}

void StorageArena::AddChunk(std::size_t bytes) {
    // The chunk header takes the first aligned slot.
    std::size_t size = bytes + Alignment > _chunkSize ? bytes + Alignment : _chunkSize;
    auto* chunk = static_cast<Chunk*>(::operator new(size));
    chunk->next = _chunks;
    _chunks = chunk;
    _next = reinterpret_cast<char*>(chunk) + Alignment;
    _end = reinterpret_cast<char*>(chunk) + size;
    if (_chunkSize < MaxChunk) _chunkSize *= 2;
}

void* StorageArena::Allocate(std::size_t bytes) {
    // Rounds up to a multiple of the alignment, which keeps the next block aligned: with 16, a
    // request for 20 bytes takes 32.
    bytes = (bytes + Alignment - 1) & ~(Alignment - 1);
    if (static_cast<std::size_t>(_end - _next) < bytes) AddChunk(bytes);
    void* at = _next;
    _next += bytes;
    return at;
}

}  // namespace kor
