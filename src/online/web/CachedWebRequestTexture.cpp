/*
 * Views the finished body as raw bytes, without copying it, and gives them to the image decoder
 * anew on each call.
 */
#include "online/web/CachedWebRequestTexture.h"

#include <cstdint>
#include <span>

namespace kor {

std::unique_ptr<engine::Texture2D> CachedWebRequestTexture::Texture() const {
    if (!Error().empty() || Body().empty()) return nullptr;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Body().data()), Body().size());
    return engine::Texture2D::FromEncoded(bytes, Url());
}

}  // namespace kor
