// Incremental SHA-256 (FIPS 180-4): feed bytes, then read the 32-byte digest. The cached web
// requests name their cache files after it.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <span>
#include <vector>

struct evp_md_ctx_st;

namespace kor {

// A contiguous collection of bytes: byte arrays, vectors, spans.
template <class T>
concept Sha256Data = std::ranges::contiguous_range<const T&> && std::ranges::sized_range<const T&> &&
                     std::same_as<std::ranges::range_value_t<const T&>, std::uint8_t>;

class Sha256 {
public:
    static constexpr std::size_t HashSize = 32;
    using Hash = std::array<std::uint8_t, HashSize>;
    using HashWords = std::array<std::uint32_t, 8>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    // Feeds `length` bytes of `data` from `offset`. Throws std::logic_error "Adding data to a closed
    // hasher." once the digest was read, std::out_of_range when the range is not inside `data`.
    void AddData(std::span<const std::uint8_t> data, std::size_t offset, std::size_t length);

    // Closes the hasher on the first call; every call returns the same digest.
    const Hash& GetHash();
    // The digest as eight big-endian words.
    HashWords GetHashUInt32();

    // The digest of the arguments' concatenation, in order.
    template <Sha256Data... Data>
    static HashWords HashBytes(const Data&... data) {
        Sha256 hasher;
        (hasher.AddAll(data), ...);
        return hasher.GetHashUInt32();
    }
    template <Sha256Data... Data>
    static std::vector<std::uint8_t> HashToBytes(const Data&... data) {
        Sha256 hasher;
        (hasher.AddAll(data), ...);
        const Hash& hash = hasher.GetHash();
        return {hash.begin(), hash.end()};
    }

private:
    template <class Data>
    void AddAll(const Data& data) {
        std::span<const std::uint8_t> bytes(std::ranges::data(data), std::ranges::size(data));
        AddData(bytes, 0, bytes.size());
    }

    struct ContextDeleter {
        void operator()(evp_md_ctx_st* context) const;
    };

    std::unique_ptr<evp_md_ctx_st, ContextDeleter> _context;
    Hash _hash{};
    bool _closed = false;
};

}  // namespace kor
