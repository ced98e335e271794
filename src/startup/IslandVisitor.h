// The rows' visits (the friends list, the leaderboards), carried out by the islands manager: the
// rows know only their interface, and the islands manager knows nothing of them.
#pragma once

#include <string>

#include "islands/setup/IslandsManager.h"
#include "online/visiting/IIslandVisitor.h"

namespace kor {

class IslandVisitor final : public IIslandVisitor {
public:
    // Not owned: the game outlives the scenes that hold this visitor.
    explicit IslandVisitor(IslandsManager& islands) : _islands(&islands) {}

    void Visit(const std::string& userId) override { _islands->StartVisiting(userId); }

private:
    IslandsManager* _islands;
};

}  // namespace kor
