/*
 * Keeps leaderboard rows in display order, and can place the signed-in player's row among them.
 * AddLocalEntry finds the place by score and then shifts ranks, so it relies on the rows already
 * running from the highest score to the lowest.
 */
#include "online/leaderboards/Leaderboard.h"

#include <algorithm>
#include <utility>

#include "online/auth/GameSparksAuthenticator.h"

namespace kor {

Leaderboard::Leaderboard(std::vector<LeaderboardEntry> entries) : _entries(std::move(entries)) {
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.Rank < b.Rank; });
}

Leaderboard::Leaderboard(const StorageDictionary& storage, const GameSparksAuthenticator* authenticator)
    : _entries(storage.GetModels(EntriesKey, [authenticator](const StorageDictionary& entry) {
          // Each restored row keeps this pointer for its later CanVisit calls, so the
          // authenticator must outlive the rows.
          return LeaderboardEntry::FromStorage(entry, authenticator);
      })) {}

bool Leaderboard::ContainsUser(std::string_view userId) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [userId](const LeaderboardEntry& entry) { return entry.UserId == userId; });
}

void Leaderboard::AddLocalEntry(const GameSparksAuthenticator& authenticator, std::int32_t score, std::int32_t level,
                                std::int32_t population) {
    const GameSparksAuthentication& player = authenticator.CurrentAuthentication();
    if (ContainsUser(player.UserId())) return;
    // The strict comparison passes over equal scores. With scores 900, 700, 500 at ranks 0, 1, 2,
    // a new 700 takes rank 2 and the 500 row moves to rank 3.
    const auto below = std::find_if(_entries.begin(), _entries.end(),
                                    [score](const LeaderboardEntry& entry) { return entry.Score < score; });
    std::int32_t rank = 0;
    if (below == _entries.end()) {
        // No row scores lower, so the player goes last; in an empty list the rank is 0.
        rank = _entries.empty() ? 0 : _entries.back().Rank + 1;
    } else {
        rank = below->Rank;
        for (auto it = below; it != _entries.end(); ++it) ++it->Rank;
    }
    LeaderboardEntry own(&authenticator, rank, score, population, level, player.UserId(), player.DisplayName(), false);
    // The iterator is still valid, as the loop above changed ranks but not the vector's size.
    _entries.insert(below, std::move(own));
}

StorageDictionary Leaderboard::Serialize() const {
    StorageDictionary storage;
    storage.Set(EntriesKey, _entries, [](const LeaderboardEntry& entry) { return entry.Serialize(); });
    return storage;
}

}  // namespace kor
