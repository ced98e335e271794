// A cached GET whose answer is a PNG or JPEG image, decoded into a texture once done.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/Texture2D.h"
#include "online/web/CachedWebRequestBase.h"

namespace kor {

class CachedWebRequestTexture final : public CachedWebRequestBase {
public:
    CachedWebRequestTexture(std::string url, const RequestMaker& makeRequest, int expiresInDays)
        : CachedWebRequestBase(std::move(url), makeRequest, expiresInDays) {}

    // Decodes the body into a new texture, which the caller owns; null before done, after an error,
    // or when the body is no image.
    std::unique_ptr<engine::Texture2D> Texture() const;
};

}  // namespace kor
