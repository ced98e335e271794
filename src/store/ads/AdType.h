// Whether an ad network adapter serves rewarded videos or interstitials; the pool counts each kind's
// statistics apart.
#pragma once

#include <cstdint>

namespace kor {

enum class AdType : std::int32_t {
    Video = 0,
    Interstitial = 1,
};

}  // namespace kor
