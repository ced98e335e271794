// Visits a friend's islands for the friend rows. The friends views declare it and never know who
// does the visiting; the composition root hands one in when the game can visit islands, and until
// then the rows carry no visit button.
#pragma once

#include <string>

namespace kor {

class IFriendIslandVisitor {
public:
    virtual ~IFriendIslandVisitor() = default;
    // Starts the visit of the player with that backend user id.
    virtual void VisitFriend(const std::string& userId) = 0;
};

}  // namespace kor
