// The backend server's leaderboards, computed from the scores the players post: one row per player
// (their last post) in a table of its own ("backend_leaderboard_scores") of the shared database,
// ranked by score (higher first; among equal scores, the earlier post first), global or of one
// country (a null country is a country of its own: the null one), as a top list or as the rows around
// the asking player. Players marked as cheaters are left out of every list. Whether a row's player
// can be visited comes from the server's islands and how many likes the player has from the server's
// likes (RowFacts). Every value is a bound parameter. Not thread-safe: the server calls it under its lock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/storage/SqliteDatabase.h"

namespace kor::devserver {

class BackendLeaderboards {
public:
    // What the rows tell of a player beyond the scores, by user id (empty: nobody is visitable).
    struct RowFacts {
        // The backend holds islands of the player for visitors.
        std::function<bool(std::string_view userId)> Visitable;
        // The likes other players gave the player (none: 0).
        std::function<int(std::string_view userId)> LikesOf;
    };

    explicit BackendLeaderboards(SqliteDatabase& database);

    // Whether the event key is one of the leaderboards'.
    static bool Handles(std::string_view eventKey);
    // The reply's script data for the event of the signed-in player (`playerKey`).
    nlohmann::json Handle(std::string_view eventKey, const nlohmann::json& request, std::int64_t playerKey,
                          const RowFacts& facts = {});

    void PostScore(std::int64_t playerKey, std::int64_t score, std::int64_t population, std::int64_t level,
                   const std::optional<std::string>& country);
    // "items": the first `maxItems` rows.
    nlohmann::json Top(std::int64_t maxItems, const std::optional<std::string>* country, const RowFacts& facts = {});
    // "items": the rows from `padding` above the player's to `padding` below it; the top rows
    // (2 × padding + 1) when the player has no row.
    nlohmann::json Around(std::int64_t playerKey, std::int64_t padding, const std::optional<std::string>* country,
                          const RowFacts& facts = {});
    // Control: leaves the player out of every list (or puts them back); false for an unknown player.
    bool SetCheater(std::string_view playerId, bool cheater);
    // The posts stored so far.
    int ScoreCount();
    // The player's last post, if any.
    struct Post {
        std::int64_t score = 0;
        std::int64_t level = 1;
    };
    std::optional<Post> PostOf(std::int64_t playerKey);

private:
    // Rows ranked from 0, from rank `first` to rank `last`; `country` null: every country.
    nlohmann::json Ranked(std::int64_t first, std::int64_t last, const std::optional<std::string>* country,
                          const RowFacts& facts);
    std::optional<std::int64_t> RankOf(std::int64_t playerKey, const std::optional<std::string>* country);

    SqliteDatabase& _database;  // not owned
    std::int64_t _postSequence = 0;
};

}  // namespace kor::devserver
