// Visits another player's islands from the leaderboards' rows. The leaderboards declare it and never
// know who does the visiting; the composition root hands one in, and until then the rows carry no
// visit button.
#pragma once

#include <string>

namespace kor {

class ILeaderboardIslandVisitor {
public:
    virtual ~ILeaderboardIslandVisitor() = default;
    // Starts the visit of the player with that backend user id.
    virtual void VisitPlayer(const std::string& userId) = 0;
};

}  // namespace kor
