// The friends of the game's backend server, in tables of their own ("backend_friend_*" and
// "backend_likes") of the backend's database: each player's relation to another (a request sent is
// "Sent" on one side and "Received" on the other; answering with a request of one's own makes both
// "Accepted"; a decline removes both sides), the gift a friend sent and not received yet, the gift
// cooldown per pair, and likes. Its events answer friend records as the asking player sees the other;
// what another player should learn is pushed to them (a request received, accepted or declined, a gift
// received). Called under the server's lock; every value is a bound parameter.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/backend/BackendLeaderboards.h"
#include "devserver/backend/BackendStore.h"
#include "devserver/storage/SqliteDatabase.h"

namespace kor::devserver {

class BackendFriends {
public:
    // Hands a message to every session of a player (by player key), under the caller's lock.
    using Push = std::function<void(std::int64_t playerKey, std::string_view extCode, const nlohmann::json& data)>;

    // How long a player waits between gifts to one friend.
    static constexpr std::int64_t DefaultGiftCooldownMillis = 24LL * 60 * 60 * 1000;

    BackendFriends(SqliteDatabase& database, BackendStore& store, BackendLeaderboards& leaderboards);

    // The reply of a friends or likes event, or none for an event that is not one of them.
    std::optional<nlohmann::json> HandleEvent(const std::string& eventKey, const nlohmann::json& request,
                                              const BackendStore::Player& player, std::int64_t nowMillis,
                                              const Push& push);

    void SetGiftCooldownMillis(std::int64_t millis) { _giftCooldownMillis = millis; }
    // How many players like the player (by the game's user id).
    int LikesOf(std::string_view userId);
    // Likes standing between all players.
    int LikeCount();

private:
    std::optional<BackendStore::Player> PlayerBy(std::string_view column, std::string_view value);
    // The relation of `from` to `to` ("Sent", "Received", "Accepted"), if any.
    std::optional<std::string> StatusOf(std::int64_t from, std::int64_t to);
    void SetStatus(std::int64_t from, std::int64_t to, std::string_view status);
    void RemoveRelation(std::int64_t a, std::int64_t b);
    // The record of `other` as `viewer` sees it, with the given status.
    nlohmann::json Record(const BackendStore::Player& viewer, const BackendStore::Player& other, std::string_view status,
                          std::int64_t nowMillis);
    // The level of the player's cloud save, else of their last leaderboard post, else 1.
    std::int64_t LevelOf(std::int64_t playerKey, const std::optional<BackendLeaderboards::Post>& post);

    SqliteDatabase& _database;           // not owned
    BackendStore& _store;                // not owned
    BackendLeaderboards& _leaderboards;  // not owned: a record carries the friend's score
    std::int64_t _giftCooldownMillis = DefaultGiftCooldownMillis;
};

}  // namespace kor::devserver
