/*
 * Supplies the ids that tell free callables apart and the hash that lets identities key look-up
 * tables.
 */
#include "foundation/messaging/Callback.h"

#include <atomic>

namespace kor {

namespace detail {

std::uint64_t NextCallbackId() {
    // Starts at 1 because bound callbacks keep id 0.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

std::size_t CallbackIdentity::Hash() const {
    // FNV-1a over the fields that take part in equality.
    std::size_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    mix(&target, sizeof(target));
    std::size_t typeHash = methodType.hash_code();
    mix(&typeHash, sizeof(typeHash));
    // Hashes the whole buffer, as equality compares it; Bind leaves the bytes past a shorter
    // method pointer zero.
    mix(method, sizeof(method));
    mix(&id, sizeof(id));
    return hash;
}

}  // namespace kor
