// Memory for the dictionaries that one decoding run builds. A big save holds thousands of
// dictionaries, and giving each its own heap block for its entries made decoding (and dropping)
// the tree mostly a matter of the allocator. The reader instead takes their entries from a few
// large chunks of an arena; the arena is freed when the last dictionary that uses it is gone.
//
// Counting: the creator starts the arena with a pool of Prepaid references. Each dictionary that
// takes memory from it takes one reference from the pool (no atomic operation while decoding), and
// gives it back when it no longer uses that memory (Release). The creator gives back the rest of
// the pool in one step once it is done (ReleasePrepaid); until then the count cannot reach zero.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kor {

class StorageArena {
public:
    // More users than one run can make: each takes at least three bytes of a stream that fits in memory.
    static constexpr std::size_t Prepaid = static_cast<std::size_t>(-1) / 4;

    // An arena whose chunks start at `firstChunk` bytes and grow from there.
    static StorageArena* Create(std::size_t firstChunk);

    StorageArena(const StorageArena&) = delete;
    StorageArena& operator=(const StorageArena&) = delete;

    // Memory for `bytes` bytes, aligned for any entry; only the creator allocates, before
    // ReleasePrepaid.
    void* Allocate(std::size_t bytes);

    // For std::allocate_shared: the node (with its control block) lives in the arena. Each
    // allocation takes a reference from the pool and counts it in `*taken`; deallocation gives it
    // back.
    template <class T>
    class Allocator {
    public:
        using value_type = T;

        Allocator(StorageArena* arena, std::size_t* taken) : _arena(arena), _taken(taken) {}
        template <class U>
        Allocator(const Allocator<U>& other) : _arena(other._arena), _taken(other._taken) {}

        T* allocate(std::size_t count) {
            T* at = static_cast<T*>(_arena->Allocate(count * sizeof(T)));
            ++*_taken;
            return at;
        }
        void deallocate(T*, std::size_t) noexcept { _arena->Release(); }

        template <class U>
        bool operator==(const Allocator<U>& other) const {
            return _arena == other._arena;
        }

    private:
        template <class U>
        friend class Allocator;

        StorageArena* _arena;
        std::size_t* _taken;  // the creator's count; used only while it allocates
    };

    void Release() noexcept { Release(1); }
    // The creator is done: `used` allocations took a reference from the pool; gives back the rest.
    void ReleasePrepaid(std::size_t used) noexcept { Release(Prepaid - used); }

private:
    struct Chunk {
        Chunk* next;
    };
    static constexpr std::size_t Alignment = alignof(std::max_align_t);
    static constexpr std::size_t MaxChunk = 1024 * 1024;

    explicit StorageArena(std::size_t firstChunk) : _chunkSize(firstChunk) {}
    ~StorageArena();
    void Release(std::size_t count) noexcept;
    void AddChunk(std::size_t bytes);

    std::atomic<std::size_t> _references{Prepaid};
    Chunk* _chunks = nullptr;
    char* _next = nullptr;
    char* _end = nullptr;
    std::size_t _chunkSize;
};

}  // namespace kor
