/*
 * Forwards like counts to the registrar and keeps none of its own, limiting each to the
 * registrar's range on the way in.
 */
#include "model/RegistrarLikeCounts.h"

#include <algorithm>
#include <limits>

#include "online/friends/LikeRegistrar.h"

namespace kor {

void RegistrarLikeCounts::SetLikesForUser(std::string_view userId, std::int64_t likes) {
    // A count of 3,000,000,000 is stored as 2,147,483,647.
    const std::int64_t held =
        std::clamp<std::int64_t>(likes, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    _registrar->SetLikesForUser(std::string(userId), static_cast<std::int32_t>(held));
}

std::int64_t RegistrarLikeCounts::GetLikesForUser(std::string_view userId) const {
    return _registrar->GetLikesForUser(std::string(userId));
}

}  // namespace kor
