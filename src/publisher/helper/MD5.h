// The helper library's MD5 in the shape of a hash algorithm (blocks in, the final block, the hash),
// over the engine's digest; and the digest of bytes or of a text's UTF-8 bytes as 32 lower-case
// hexadecimal digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Md5.h"

namespace kor::SDKHelp {

class MD5 {
public:
    static constexpr int HashSize = 128;  // bits

    static std::unique_ptr<MD5> Create() { return std::make_unique<MD5>(); }

    std::vector<std::uint8_t> ComputeHash(std::span<const std::uint8_t> bytes);
    // `count` bytes from `offset`; a range past the end throws std::out_of_range.
    std::vector<std::uint8_t> ComputeHash(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count);
    std::vector<std::uint8_t> ComputeHash(std::istream& stream);

    // Hashes `count` bytes from `offset`; returns how many were taken.
    std::size_t TransformBlock(std::span<const std::uint8_t> input, std::size_t offset, std::size_t count);
    // Hashes the last bytes and ends the hash (read it from Hash()).
    void TransformFinalBlock(std::span<const std::uint8_t> input, std::size_t offset, std::size_t count);

    // Starts a new hash.
    void Initialize();
    // The hash of the last finished computation; empty before one.
    const std::vector<std::uint8_t>& Hash() const { return _hash; }
    void Clear();
    void Dispose() { Clear(); }

    static std::string GetMd5String(std::span<const std::uint8_t> bytes);
    static std::string GetMd5String(std::string_view text);

private:
    engine::Md5 _md5;
    std::vector<std::uint8_t> _hash;
};

}  // namespace kor::SDKHelp
