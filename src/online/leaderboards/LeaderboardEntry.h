// One row of a leaderboard: zero-based rank, island score, population, level, the player's backend
// user id and display name, and whether the backend allows visiting their islands. The player's own
// row is never visitable, whatever the backend says.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/storage/StorageDictionary.h"
#include "online/GSData.h"
#include "online/backend/GameSparksJsonSchema.h"

namespace kor {

class GameSparksAuthenticator;
class ILikeCounts;

class LeaderboardEntry {
public:
    LeaderboardEntry() = default;
    // The authenticator (not owned; may be null: then no row is the player's) tells the player's id.
    LeaderboardEntry(const GameSparksAuthenticator* authenticator, std::int32_t rank, std::int32_t score,
                     std::int32_t population, std::int32_t level, std::string userId, std::string displayName,
                     bool canVisitFlag);
    // A reply item, validated against Schema first (a schema-validation error for "LeaderboardEntry
    // Constructor" when it does not match); records the row's likes when a cache is given.
    static LeaderboardEntry FromReply(const GSData& item, const GameSparksAuthenticator* authenticator,
                                      ILikeCounts* likes);
    // A stored row (missing numbers 0, texts empty, the flag false).
    static LeaderboardEntry FromStorage(const StorageDictionary& storage, const GameSparksAuthenticator* authenticator);
    static const GameSparksJsonSchema& Schema();

    std::int32_t Rank = 0;
    std::int32_t Score = 0;
    std::int32_t Population = 0;
    std::int32_t Level = 0;
    std::string UserId;
    std::string DisplayName;

    // The backend's flag, stored as it came.
    bool CanVisitFlag() const { return _canVisit; }
    // The flag, and not the signed-in player's own row.
    bool CanVisit() const;
    StorageDictionary Serialize() const;

private:
    bool _canVisit = false;
    const GameSparksAuthenticator* _authenticator = nullptr;  // not owned
};

}  // namespace kor
