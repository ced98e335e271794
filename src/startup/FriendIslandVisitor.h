// The friend rows' visits, carried out by the islands manager: the social menu's friends views
// know only their interface, and the islands manager knows nothing of the menu.
#pragma once

#include <string>

#include "islands/setup/IslandsManager.h"
#include "online/friends/IFriendIslandVisitor.h"

namespace kor {

class FriendIslandVisitor final : public IFriendIslandVisitor {
public:
    // Not owned: the game outlives the scene that holds this visitor.
    explicit FriendIslandVisitor(IslandsManager& islands) : _islands(&islands) {}

    void VisitFriend(const std::string& userId) override { _islands->StartVisiting(userId); }

private:
    IslandsManager* _islands;
};

}  // namespace kor
