/*
 * Feeds bytes to the engine's digest and keeps the finished hash in _hash. Block-wise use goes
 * Initialize, TransformBlock for each leading part, TransformFinalBlock, then Hash; the
 * ComputeHash overloads run that whole cycle themselves and discard any hash in progress.
 */
#include "publisher/helper/MD5.h"

#include <stdexcept>

namespace kor::SDKHelp {
namespace {

std::span<const std::uint8_t> Range(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count) {
    // Compares with the bytes left instead of adding offset and count, as the sum could wrap
    // around. With 10 bytes and offset 8, a count of 3 exceeds the 2 left and throws.
    if (offset > bytes.size() || count > bytes.size() - offset) throw std::out_of_range("MD5: range past the end");
    return bytes.subspan(offset, count);
}

}  // namespace

std::vector<std::uint8_t> MD5::ComputeHash(std::span<const std::uint8_t> bytes) {
    return ComputeHash(bytes, 0, bytes.size());
}

std::vector<std::uint8_t> MD5::ComputeHash(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count) {
    Initialize();
    TransformFinalBlock(bytes, offset, count);
    return _hash;
}

std::vector<std::uint8_t> MD5::ComputeHash(std::istream& stream) {
    Initialize();
    std::vector<char> buffer(64 * 1024);
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short, so only gcount bytes of the buffer are hashed.
        const auto read = static_cast<std::size_t>(stream.gcount());
        _md5.Update(std::string_view(buffer.data(), read));
    }
    const engine::Md5::Digest digest = _md5.Finish();
    _hash.assign(digest.begin(), digest.end());
    return _hash;
}

std::size_t MD5::TransformBlock(std::span<const std::uint8_t> input, std::size_t offset, std::size_t count) {
    _md5.Update(Range(input, offset, count));
    return count;
}

void MD5::TransformFinalBlock(std::span<const std::uint8_t> input, std::size_t offset, std::size_t count) {
    _md5.Update(Range(input, offset, count));
    const engine::Md5::Digest digest = _md5.Finish();
    _hash.assign(digest.begin(), digest.end());
}

// Leaves the previous result in _hash, unlike Clear, which empties it too.
void MD5::Initialize() { _md5.Reset(); }

void MD5::Clear() {
    _md5.Reset();
    _hash.clear();
}

std::string MD5::GetMd5String(std::span<const std::uint8_t> bytes) {
    engine::Md5 md5;
    md5.Update(bytes);
    return engine::Md5::ToHex(md5.Finish());
}

std::string MD5::GetMd5String(std::string_view text) { return engine::Md5::HexOf(text); }

}  // namespace kor::SDKHelp
