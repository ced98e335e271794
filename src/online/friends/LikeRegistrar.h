// The player's likes of other players' cities: a daily allowance of 10 (refilled when a game is built
// after the next local midnight, whatever was left), the players the player likes now (a like stays
// across days until withdrawn), and a cache of other players' like counts in order of addition, kept
// to the friend count plus 400 entries (the earliest go first).
//
// A like or withdrawal the backend accepted is always recorded, also when the allowance reads 0 (the
// allowance then stays at 0): the backend and the cache must not disagree about whom the player
// likes. No cached count goes below 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"

namespace kor {

class FriendsManager;
class GameSparksLikes;

class LikeRegistrar {
public:
    static constexpr std::string_view LikedUserIdsKey = "LikedUserIds";
    static constexpr std::string_view AvailableLikesKey = "AvailableLikes";
    static constexpr std::string_view RefreshTimeKey = "RefreshTime";
    static constexpr std::string_view UserLikeKey = "UserLike";
    static constexpr std::int32_t VotesAvailableEveryRefresh = 10;
    static constexpr std::size_t ExtraUserLikeCache = 400;

    // Another player's like count as the backend last reported it.
    struct UserLikes {
        static constexpr std::string_view UserIdKey = "UserId";
        static constexpr std::string_view LikesKey = "Likes";
        std::string UserId;
        std::int32_t Likes = 0;

        explicit UserLikes(std::string userId, std::int32_t likes) : UserId(std::move(userId)), Likes(likes) {}
        explicit UserLikes(const StorageDictionary& storage);
        StorageDictionary Serialize() const;
    };

    // None is owned; both outlive the registrar. Refills the allowance when its time has come.
    LikeRegistrar(StorageDictionary storage, GameSparksLikes& gameSparksLikes, const FriendsManager& friendsManager);
    ~LikeRegistrar() { *_alive = false; }
    LikeRegistrar(const LikeRegistrar&) = delete;
    LikeRegistrar& operator=(const LikeRegistrar&) = delete;

    std::int32_t AvailableLikes() const { return _availableLikes; }
    DateTime RefreshTime() const { return _refreshTime; }
    bool HasLikedUser(const std::string& userId) const { return _likedUserIds.contains(userId); }
    std::int32_t GetLikesForUser(const std::string& userId) const;
    // A count the backend reported (below 0 read as 0).
    void SetLikesForUser(const std::string& userId, std::int32_t likes);
    const std::vector<UserLikes>& UserLikeCache() const { return _userLikes; }
    std::size_t MaxUserLikeCache() const;

    void UserAddedLike(const std::string& userId, std::function<void()> onSuccess, std::function<void()> onError);
    void UserRemovedLike(const std::string& userId, std::function<void()> onSuccess, std::function<void()> onError);

    void Serialize();

private:
    void ChangeLikes(const std::string& userId, std::int32_t delta);
    void Trim();

    StorageDictionary _storage;
    GameSparksLikes* _gameSparksLikes;        // not owned
    const FriendsManager* _friendsManager;    // not owned
    std::set<std::string> _likedUserIds;
    std::int32_t _availableLikes = VotesAvailableEveryRefresh;
    DateTime _refreshTime;
    std::vector<UserLikes> _userLikes;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
