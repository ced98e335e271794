// The sequence nodes of the save tree: a list (growable; the typed view stores lists and sets as
// lists) and an array (fixed length in the files that wrote it). Both are vectors of storable
// values; they are distinct types because the save format keeps the difference.
// A sequence the reader built keeps its first element array in the memory of its decoding run
// (StorageArena), as dictionaries do; growing it later moves the elements to the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

#include "foundation/storage/StorageArena.h"
#include "foundation/storage/StorageSharedText.h"
#include "foundation/storage/StorageValue.h"

namespace kor {

// The allocator of the sequences' element arrays. Every array starts with a small header naming
// the arena it came from (null: the heap), so that any copy of the allocator can free any array.
// One made for the reader takes the first array it allocates from the arena (counted in the
// reader's `taken`, as StorageArena::Allocator does) and allocates on the heap from then on.
template <class T>
class StorageSequenceAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    StorageSequenceAllocator() noexcept = default;
    StorageSequenceAllocator(StorageArena* arena, std::size_t* taken) noexcept : _arena(arena), _taken(taken) {}
    template <class U>
    StorageSequenceAllocator(const StorageSequenceAllocator<U>&) noexcept {}  // the arena is never passed on

    T* allocate(std::size_t count) {
        if (count > (static_cast<std::size_t>(-1) - Header) / sizeof(T)) throw std::bad_array_new_length();
        std::size_t bytes = Header + count * sizeof(T);
        void* block;
        if (_arena != nullptr) {
            block = _arena->Allocate(bytes);
            *static_cast<StorageArena**>(block) = _arena;
            ++*_taken;
            _arena = nullptr;
        } else {
            block = ::operator new(bytes);
            *static_cast<StorageArena**>(block) = nullptr;
        }
        return reinterpret_cast<T*>(static_cast<char*>(block) + Header);
    }
    void deallocate(T* at, std::size_t) noexcept {
        void* block = reinterpret_cast<char*>(at) - Header;
        if (StorageArena* arena = *static_cast<StorageArena**>(block))
            arena->Release();
        else
            ::operator delete(block);
    }

    // A copied sequence lives on the heap.
    StorageSequenceAllocator select_on_container_copy_construction() const noexcept { return {}; }

    template <class U>
    bool operator==(const StorageSequenceAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr std::size_t Header = alignof(std::max_align_t);

    StorageArena* _arena = nullptr;  // for the first array only
    std::size_t* _taken = nullptr;
};

namespace storage_detail {

using SequenceBase = std::vector<StorageValue, StorageSequenceAllocator<StorageValue>>;

// Dropping a decoded sequence gives back the references of its texts in one step per text block.
inline void ReleaseTexts(SequenceBase& items) noexcept {
    StorageSharedText::ReleaseBatch batch;
    for (StorageValue& item : items) item.GiveTextTo(batch);
}

}  // namespace storage_detail

class StorageList : public storage_detail::SequenceBase {
public:
    using storage_detail::SequenceBase::SequenceBase;
    StorageList() = default;
    StorageList(const StorageList&) = default;
    StorageList(StorageList&&) noexcept = default;
    StorageList& operator=(const StorageList&) = default;
    StorageList& operator=(StorageList&&) noexcept = default;
    ~StorageList() { storage_detail::ReleaseTexts(*this); }
};

class StorageArray : public storage_detail::SequenceBase {
public:
    using storage_detail::SequenceBase::SequenceBase;
    StorageArray() = default;
    StorageArray(const StorageArray&) = default;
    StorageArray(StorageArray&&) noexcept = default;
    StorageArray& operator=(const StorageArray&) = default;
    StorageArray& operator=(StorageArray&&) noexcept = default;
    ~StorageArray() { storage_detail::ReleaseTexts(*this); }
};

}  // namespace kor
