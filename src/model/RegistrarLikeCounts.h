// The like registrar as the leaderboards see the like-count cache: the rows of a fetched list record
// each player's likes in it, and the popup's rows read them back, so a row shows the count that the
// visiting display shows too. The leaderboards know only their interface; the game connects the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "online/ILikeCounts.h"

namespace kor {

class LikeRegistrar;

class RegistrarLikeCounts final : public ILikeCounts {
public:
    // The registrar is not owned and outlives the adapter.
    explicit RegistrarLikeCounts(LikeRegistrar& registrar) : _registrar(&registrar) {}

    // The backend's 64-bit count, held to the registrar's 32-bit range: a count beyond it is kept as
    // the largest one instead of wrapping round to a negative number (which the registrar reads as 0).
    void SetLikesForUser(std::string_view userId, std::int64_t likes) override;
    std::int64_t GetLikesForUser(std::string_view userId) const override;

private:
    LikeRegistrar* _registrar;  // not owned
};

}  // namespace kor
