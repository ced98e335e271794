/*
 * Hands out increasing callback ids from 1, distinct even across threads.
 */
#include "foundation/Callback.h"

#include <atomic>

namespace kor::detail {

std::uint64_t NextCallbackId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace kor::detail
