// A cached GET whose answer is text (the cross-promotion lists).
#pragma once

#include <string>
#include <utility>

#include "online/web/CachedWebRequestBase.h"

namespace kor {

class CachedWebRequest final : public CachedWebRequestBase {
public:
    CachedWebRequest(std::string url, const RequestMaker& makeRequest, int expiresInDays)
        : CachedWebRequestBase(std::move(url), makeRequest, expiresInDays) {}

    // The body; empty before the request is done and after an error.
    const std::string& Text() const { return Body(); }
};

}  // namespace kor
