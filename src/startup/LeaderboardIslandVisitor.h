// The leaderboards' visits, carried out by the islands manager: the leaderboards popup knows only its
// interface, and the islands manager knows nothing of the leaderboards.
#pragma once

#include <string>

#include "islands/setup/IslandsManager.h"
#include "online/leaderboards/ILeaderboardIslandVisitor.h"

namespace kor {

class LeaderboardIslandVisitor final : public ILeaderboardIslandVisitor {
public:
    // Not owned: the game outlives the scene that holds this visitor.
    explicit LeaderboardIslandVisitor(IslandsManager& islands) : _islands(&islands) {}

    void VisitPlayer(const std::string& userId) override { _islands->StartVisiting(userId); }

private:
    IslandsManager* _islands;
};

}  // namespace kor
