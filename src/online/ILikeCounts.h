// What the leaderboards need of the like-count cache: rows of a fetched list record each player's
// likes, and the popup's rows read them back. The like registrar of the friends' features is the
// cache; until it is built the game passes none, and rows show no likes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kor {

class ILikeCounts {
public:
    virtual ~ILikeCounts() = default;
    virtual void SetLikesForUser(std::string_view userId, std::int64_t likes) = 0;
    // 0 for a player whose likes are not known.
    virtual std::int64_t GetLikesForUser(std::string_view userId) const = 0;
};

}  // namespace kor
