// One leaderboard's rows. Built from a reply it is ordered by rank; built from storage it keeps the
// stored order. The popup adds the player's own row when the backend left a cheater out of a list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/storage/StorageDictionary.h"
#include "online/leaderboards/LeaderboardEntry.h"

namespace kor {

class GameSparksAuthenticator;

class Leaderboard {
public:
    static constexpr std::string_view EntriesKey = "Entries";

    Leaderboard() = default;
    // Sorted by rank, ascending (equal ranks keep their order).
    explicit Leaderboard(std::vector<LeaderboardEntry> entries);
    // The stored rows, in their stored order; the authenticator (not owned) tells the player's row.
    Leaderboard(const StorageDictionary& storage, const GameSparksAuthenticator* authenticator);

    const std::vector<LeaderboardEntry>& Entries() const { return _entries; }
    bool IsEmpty() const { return _entries.empty(); }
    bool ContainsUser(std::string_view userId) const;
    // The signed-in player's row placed by score (below every row of an equal score), the rows from
    // there on one rank down; nothing when the player has a row already.
    void AddLocalEntry(const GameSparksAuthenticator& authenticator, std::int32_t score, std::int32_t level,
                       std::int32_t population);
    StorageDictionary Serialize() const;

private:
    std::vector<LeaderboardEntry> _entries;
};

}  // namespace kor
