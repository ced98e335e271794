/*
 * Holds the player's likes in memory and changes them only when the backend has accepted a like or
 * withdrawal. The constructor loads the stored state, refills the allowance if it is due and trims
 * the count cache. A like or withdrawal goes out through GameSparksLikes; its success callback
 * updates the liked ids, the allowance and the cached count together, then tells the caller. These
 * changes stay in the members until Serialize writes them to the storage dictionary.
 */
#include "online/friends/LikeRegistrar.h"

#include <algorithm>

#include "foundation/time/AntiCheatDateTime.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksUtils.h"
#include "online/friends/FriendsManager.h"
#include "online/friends/GameSparksLikes.h"

namespace kor {

LikeRegistrar::UserLikes::UserLikes(const StorageDictionary& storage)
    : UserId(storage.Get<std::string>(UserIdKey, std::string())), Likes(storage.Get<std::int32_t>(LikesKey, 0)) {}

StorageDictionary LikeRegistrar::UserLikes::Serialize() const {
    StorageDictionary storage;
    storage.Set(UserIdKey, UserId);
    storage.Set(LikesKey, Likes);
    return storage;
}

LikeRegistrar::LikeRegistrar(StorageDictionary storage, GameSparksLikes& gameSparksLikes, const FriendsManager& friendsManager)
    : _storage(std::move(storage)), _gameSparksLikes(&gameSparksLikes), _friendsManager(&friendsManager) {
    for (std::string& id : _storage.GetList<std::string>(LikedUserIdsKey)) _likedUserIds.insert(std::move(id));
    _availableLikes = _storage.Get<std::int32_t>(AvailableLikesKey, VotesAvailableEveryRefresh);
    // With no stored time the minimum date counts as already passed, so the refill below runs and
    // sets a real time.
    _refreshTime = _storage.GetDateTime(RefreshTimeKey, DateTime::MinValue);
    if (_storage.Contains(UserLikeKey))
        for (const StorageDictionary& stored : _storage.GetList<StorageDictionary>(UserLikeKey)) _userLikes.emplace_back(stored);
    // Leftover likes are not added on top: 3 left becomes 10, not 13. A refill at 15:00 on a
    // Monday sets the next time to Tuesday 00:00.
    if (_refreshTime < AntiCheatDateTime::Now()) {
        _availableLikes = VotesAvailableEveryRefresh;
        _refreshTime = AntiCheatDateTime::Today().AddDays(1);
    }
    // The limit follows the friend count, so a stored cache can be over it by now.
    Trim();
}

std::size_t LikeRegistrar::MaxUserLikeCache() const { return _friendsManager->FriendsCount() + ExtraUserLikeCache; }

std::int32_t LikeRegistrar::GetLikesForUser(const std::string& userId) const {
    for (const UserLikes& entry : _userLikes)
        if (entry.UserId == userId) return entry.Likes;
    return 0;
}

void LikeRegistrar::SetLikesForUser(const std::string& userId, std::int32_t likes) {
    likes = std::max(likes, 0);
    for (UserLikes& entry : _userLikes) {
        if (entry.UserId == userId) {
            entry.Likes = likes;
            return;
        }
    }
    // New entries go to the end and Trim cuts from the front, so the entry just added stays.
    _userLikes.emplace_back(userId, likes);
    Trim();
}

void LikeRegistrar::ChangeLikes(const std::string& userId, std::int32_t delta) {
    for (UserLikes& entry : _userLikes) {
        if (entry.UserId == userId) {
            entry.Likes = std::max(entry.Likes + delta, 0);
            return;
        }
    }
    // With no cached count the change starts from 0: a like gives 1, a withdrawal gives 0.
    _userLikes.emplace_back(userId, std::max(delta, 0));
    Trim();
}

void LikeRegistrar::Trim() {
    const std::size_t limit = MaxUserLikeCache();
    if (_userLikes.size() <= limit) return;
    // With 5 friends the limit is 405, so a cache of 407 loses its first 2 entries.
    _userLikes.erase(_userLikes.begin(), _userLikes.begin() + static_cast<std::ptrdiff_t>(_userLikes.size() - limit));
}

void LikeRegistrar::UserAddedLike(const std::string& userId, std::function<void()> onSuccess, std::function<void()> onError) {
    // The callbacks hold a weak reference, which expires with the registrar. They must test it
    // before touching a member, as the reply may come after the registrar is gone.
    std::weak_ptr<bool> alive = _alive;
    _gameSparksLikes->AddLike(
        userId,
        [this, alive, userId, onSuccess] {
            if (alive.expired()) return;
            // The backend counts the like: so does the player's side, even with no like left.
            if (_likedUserIds.insert(userId).second) {
                // Reached only for an id not liked before, so a repeated success neither costs a
                // like nor raises the count twice.
                _availableLikes = std::max(_availableLikes - 1, 0);
                ChangeLikes(userId, 1);
            }
            if (onSuccess) onSuccess();
        },
        [alive, onError](const GameSparksException& error) {
            if (alive.expired()) return;
            GameSparksUtils::LogGameSparksError(error);
            if (onError) onError();
        });
}

void LikeRegistrar::UserRemovedLike(const std::string& userId, std::function<void()> onSuccess, std::function<void()> onError) {
    std::weak_ptr<bool> alive = _alive;
    _gameSparksLikes->RemoveLike(
        userId,
        [this, alive, userId, onSuccess] {
            if (alive.expired()) return;
            // Only an id that was in the set gives a like back and lowers the count.
            if (_likedUserIds.erase(userId) > 0) {
                ++_availableLikes;
                ChangeLikes(userId, -1);
            }
            if (onSuccess) onSuccess();
        },
        [alive, onError](const GameSparksException& error) {
            if (alive.expired()) return;
            GameSparksUtils::LogGameSparksError(error);
            if (onError) onError();
        });
}

void LikeRegistrar::Serialize() {
    _storage.Set(LikedUserIdsKey, std::vector<std::string>(_likedUserIds.begin(), _likedUserIds.end()));
    _storage.Set(AvailableLikesKey, _availableLikes);
    _storage.Set(RefreshTimeKey, _refreshTime);
    std::vector<StorageDictionary> stored;
    // The cache order is kept, so after a reload Trim still drops the earliest entries first.
    for (const UserLikes& entry : _userLikes) stored.push_back(entry.Serialize());
    _storage.Set(UserLikeKey, stored);
}

}  // namespace kor
