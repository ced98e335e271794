/*
 * Builds one leaderboard row from a backend reply or from storage, and writes it back to storage.
 * A reply is checked against the schema first, and its like count goes to the shared cache, not
 * into the row. The row keeps the visit flag as received, and CanVisit combines it with the
 * identity of the signed-in player each time it is asked.
 */
#include "online/leaderboards/LeaderboardEntry.h"

#include <utility>

#include "online/ILikeCounts.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/backend/GameSparksException.h"

namespace kor {

LeaderboardEntry::LeaderboardEntry(const GameSparksAuthenticator* authenticator, std::int32_t rank, std::int32_t score,
                                   std::int32_t population, std::int32_t level, std::string userId,
                                   std::string displayName, bool canVisitFlag)
    : Rank(rank),
      Score(score),
      Population(population),
      Level(level),
      UserId(std::move(userId)),
      DisplayName(std::move(displayName)),
      _canVisit(canVisitFlag),
      _authenticator(authenticator) {}

const GameSparksJsonSchema& LeaderboardEntry::Schema() {
    static const GameSparksJsonSchema schema = [] {
        GameSparksJsonSchema s;
        s.Field<std::int64_t>("Score")
            .Field<std::string>("UserId")
            .Field<std::int64_t>("Rank")
            .Field<std::string>("DisplayName")
            .Field<std::int64_t>("Population")
            .Field<std::int64_t>("Level")
            .Field<std::int64_t>("Likes")
            .Field<bool>("CanVisit")
            .Field<bool>("CanVisitWithUploadables");
        return s;
    }();
    return schema;
}

LeaderboardEntry LeaderboardEntry::FromReply(const GSData& item, const GameSparksAuthenticator* authenticator,
                                             ILikeCounts* likes) {
    // Checked before any field is read, so a row that fails the schema records no likes and yields
    // no entry.
    const std::string invalid = Schema().Validate(item);
    if (!invalid.empty())
        throw GameSparksException("LeaderboardEntry Constructor", invalid, GSError::SchemaValidationError);
    // Backend numbers are 64-bit; the model keeps 32 (scores and levels stay far below).
    const auto number = [&item](const char* key) { return static_cast<std::int32_t>(item.GetLong(key).value_or(0)); };
    // Either flag is enough; a missing flag counts as false.
    const bool canVisit = item.GetBoolean("CanVisit").value_or(false) || item.GetBoolean("CanVisitWithUploadables").value_or(false);
    LeaderboardEntry entry(authenticator, number("Rank"), number("Score"), number("Population"), number("Level"),
                           item.GetString("UserId").value_or(std::string()),
                           item.GetString("DisplayName").value_or(std::string()), canVisit);
    // Without a cache the likes are dropped, since the row has no field for them.
    if (likes != nullptr) likes->SetLikesForUser(entry.UserId, item.GetLong("Likes").value_or(0));
    return entry;
}

// Missing keys fall back to 0, an empty string or false. The key names must match those in
// Serialize, or a saved value would be lost on loading.
LeaderboardEntry LeaderboardEntry::FromStorage(const StorageDictionary& storage, const GameSparksAuthenticator* authenticator) {
    return LeaderboardEntry(authenticator, storage.Get<std::int32_t>("Rank", 0), storage.Get<std::int32_t>("Score", 0),
                            storage.Get<std::int32_t>("Population", 0), storage.Get<std::int32_t>("Level", 0),
                            storage.Get("UserId", std::string()), storage.Get("DisplayName", std::string()),
                            storage.Get("CanVisit", false));
}

bool LeaderboardEntry::CanVisit() const {
    if (!_canVisit) return false;
    // With no authenticator the player's own row cannot be told apart, so the stored flag decides
    // alone.
    if (_authenticator == nullptr) return true;
    // Players cannot visit themselves from the leaderboard. The id is read on each call, so the
    // answer follows a change of the signed-in player.
    return UserId != _authenticator->CurrentAuthentication().UserId();
}

StorageDictionary LeaderboardEntry::Serialize() const {
    StorageDictionary storage;
    storage.Set("Score", Score);
    storage.Set("Population", Population);
    storage.Set("Level", Level);
    storage.Set("Rank", Rank);
    storage.Set("UserId", UserId);
    storage.Set("DisplayName", DisplayName);
    // Saves the raw flag, not the result of CanVisit. Otherwise the player's own row would be
    // stored as false and stay unvisitable after another player signs in.
    storage.Set("CanVisit", _canVisit);
    return storage;
}

}  // namespace kor
