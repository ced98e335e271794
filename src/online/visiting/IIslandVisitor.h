// Visits another player's islands, for the rows that offer it (the friends list, the leaderboards).
// The rows declare what they need and never know who does the visiting; the composition root hands
// one in when the game can visit islands, and until then the rows carry no visit button.
#pragma once

#include <string>

namespace kor {

class IIslandVisitor {
public:
    virtual ~IIslandVisitor() = default;
    // Starts the visit of the player with that backend user id.
    virtual void Visit(const std::string& userId) = 0;
};

}  // namespace kor
