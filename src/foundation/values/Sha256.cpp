/*
 * Wraps an OpenSSL digest context that takes in byte ranges until the result is first read. That
 * read finalises the context, stores the digest in the object and closes it, so later reads return
 * the stored bytes and later additions throw.
 */
#include "foundation/values/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace kor {

void Sha256::ContextDeleter::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Sha256::Sha256() : _context(EVP_MD_CTX_new()) {
    if (!_context || EVP_DigestInit_ex(_context.get(), EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("Sha256: cannot initialise the digest");
    }
}

Sha256::~Sha256() = default;

void Sha256::AddData(std::span<const std::uint8_t> data, std::size_t offset, std::size_t length) {
    if (_closed) throw std::logic_error("Adding data to a closed hasher.");
    // Comparing length with the room left after offset, instead of summing the two, keeps a huge
    // length from wrapping round and passing.
    if (offset > data.size() || length > data.size() - offset) {
        throw std::out_of_range("Sha256: offset and length lie outside the data");
    }
    if (length == 0) return;
    if (EVP_DigestUpdate(_context.get(), data.data() + offset, length) != 1) {
        throw std::runtime_error("Sha256: digest update failed");
    }
}

const Sha256::Hash& Sha256::GetHash() {
    if (!_closed) {
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(_context.get(), _hash.data(), &size) != 1 || size != HashSize) {
            throw std::runtime_error("Sha256: digest finalisation failed");
        }
        _closed = true;
    }
    return _hash;
}

Sha256::HashWords Sha256::GetHashUInt32() {
    const Hash& hash = GetHash();
    HashWords words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The first byte lands in the top bits whatever the host's byte order: 01 02 03 04 becomes
        // 0x01020304.
        words[i] = (std::uint32_t{hash[4 * i]} << 24) | (std::uint32_t{hash[4 * i + 1]} << 16) |
                   (std::uint32_t{hash[4 * i + 2]} << 8) | std::uint32_t{hash[4 * i + 3]};
    }
    return words;
}

}  // namespace kor
