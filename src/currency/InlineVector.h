// A vector that keeps its first N elements inside the object and only goes to the heap beyond
// them: currency collections are copied and combined on every price and reward, and almost
// never hold more than a handful of names.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace kor {

// Stores elements in an internal byte buffer until more than N are needed, then moves them all to
// one heap block. A null _heap means the buffer is in use, and data() and Capacity() choose by it,
// so the other methods need not care where elements live. Growth goes through Grow, and moves
// between vectors through TakeFrom. Clearing keeps a heap block for reuse; only move assignment,
// growth and destruction give it back. Growing invalidates pointers and iterators, and so does
// moving a vector whose elements are inline.
template <class T, std::size_t N>
class InlineVector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() noexcept = default;
    InlineVector(const InlineVector& other) {
        // Reserving first means at most one allocation, however many elements follow.
        Reserve(other._size);
        for (const T& item : other) push_back(item);
    }
    InlineVector(InlineVector&& other) noexcept { TakeFrom(std::move(other)); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            // An existing heap block is kept and reused if it is large enough, so the vector may
            // stay on the heap even when the copied elements would fit inline.
            clear();
            Reserve(other._size);
            for (const T& item : other) push_back(item);
        }
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            // Elements must be destroyed before their block is freed, and TakeFrom would overwrite
            // a remaining _heap pointer and leak it.
            clear();
            ReleaseHeap();
            TakeFrom(std::move(other));
        }
        return *this;
    }
    ~InlineVector() {
        clear();
        ReleaseHeap();
    }

    std::size_t size() const noexcept { return _size; }
    bool empty() const noexcept { return _size == 0; }
    // Whether the elements live on the heap (more than N were ever held at once).
    bool OnHeap() const noexcept { return _heap != nullptr; }

    T* data() noexcept { return _heap ? _heap : InlineData(); }
    const T* data() const noexcept { return _heap ? _heap : InlineData(); }
    T& operator[](std::size_t i) noexcept { return data()[i]; }
    const T& operator[](std::size_t i) const noexcept { return data()[i]; }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + _size; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + _size; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        // Must come before the slot is computed, since growing changes data(). With N = 4, the
        // fifth element moves everything to a block of 8.
        if (_size == Capacity()) Grow(Capacity() * 2);
        T* slot = data() + _size;
        std::construct_at(slot, std::forward<Args>(args)...);
        // Counted only after construction succeeds, so a throwing constructor leaves no unbuilt
        // element inside the size.
        ++_size;
        return *slot;
    }
    void push_back(const T& item) { emplace_back(item); }
    void push_back(T&& item) { emplace_back(std::move(item)); }

    // Removes the element at index, keeping the order of the others.
    void erase(std::size_t index) {
        T* items = data();
        // Requires index < size(). Erasing index 1 of a, b, c, d shifts c and d down, leaving a
        // moved-from fourth slot that is destroyed next.
        std::move(items + index + 1, items + _size, items + index);
        std::destroy_at(items + _size - 1);
        --_size;
    }

    void clear() noexcept {
        std::destroy(begin(), end());
        _size = 0;
    }

    void Reserve(std::size_t capacity) {
        if (capacity > Capacity()) Grow(capacity);
    }

private:
    // The buffer is declared as bytes, so launder is needed to get a valid pointer to the T
    // objects later constructed in it.
    T* InlineData() noexcept { return std::launder(reinterpret_cast<T*>(_inline)); }
    const T* InlineData() const noexcept { return std::launder(reinterpret_cast<const T*>(_inline)); }
    std::size_t Capacity() const noexcept { return _heap ? _heapCapacity : N; }

    void Grow(std::size_t capacity) {
        // The first heap block holds at least twice N: with N = 4, Reserve(5) allocates 8.
        capacity = std::max(capacity, N * 2);
        T* fresh = std::allocator<T>().allocate(capacity);
        T* old = data();
        for (std::size_t i = 0; i < _size; ++i) {
            std::construct_at(fresh + i, std::move(old[i]));
            std::destroy_at(old + i);
        }
        // Runs only after the elements have left the old block; it does nothing when they came
        // from the inline buffer.
        ReleaseHeap();
        _heap = fresh;
        _heapCapacity = capacity;
    }

    void ReleaseHeap() noexcept {
        // The allocator must be given the same count that was allocated, so _heapCapacity is reset
        // only afterwards.
        if (_heap) std::allocator<T>().deallocate(_heap, _heapCapacity);
        _heap = nullptr;
        _heapCapacity = 0;
    }

    // Requires this to be empty without a heap block.
    void TakeFrom(InlineVector&& other) noexcept {
        // A heap block changes owner without touching its elements, so pointers to them stay
        // valid; the source falls back to its empty inline buffer.
        if (other._heap) {
            _heap = std::exchange(other._heap, nullptr);
            _heapCapacity = std::exchange(other._heapCapacity, 0);
            _size = std::exchange(other._size, 0);
            return;
        }
        // Inline elements cannot change owner and are moved one by one. As this is noexcept, a
        // throwing move constructor of T would end the program.
        for (std::size_t i = 0; i < other._size; ++i) {
            std::construct_at(InlineData() + i, std::move(other.InlineData()[i]));
            std::destroy_at(other.InlineData() + i);
        }
        _size = std::exchange(other._size, 0);
    }

    // Raw bytes let T lack a default constructor; only the first _size slots hold live objects,
    // and only while _heap is null.
    alignas(T) unsigned char _inline[sizeof(T) * N];
    T* _heap = nullptr;
    // Stays 0 while the elements are inline, where Capacity() reports N instead.
    std::size_t _heapCapacity = 0;
    std::size_t _size = 0;
};

}  // namespace kor
