// The game's keeper of the player's friends: the friend list and the friend suggestions, cached with
// expiry times (5 minutes and 2 hours after a success, 1 minute after a failure) and refreshed from
// the backend when asked for after they expired; friend requests, declines and gifts; the friend
// messages the backend pushes, applied to the lists. A change of the player's backend sign-in empties
// both lists and expires them. Both lists, their expiry times and each entry's gift cooldown are
// saved; the requests under way and the waiting gifts are not.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/TimeSpan.h"
#include "online/friends/FriendList.h"

namespace kor {

class FriendsManagerProperties;
class GameSparksAuthentication;
class GameSparksAuthenticator;
class GameSparksFriends;
class GameState;

class FriendsManager {
public:
    static constexpr std::string_view FriendsListKey = "FriendsList";
    static constexpr std::string_view FriendsListExpirationDateKey = "FriendsListExpirationDate";
    static constexpr std::string_view FriendSuggestionsKey = "FriendSuggestions";
    static constexpr std::string_view FriendSuggestionsExpirationDateKey = "FriendSuggestionsExpirationDate";
    static const TimeSpan FriendsListCacheExpirationTime;
    static const TimeSpan FriendSuggestionsCacheExpirationTime;
    static const TimeSpan FailureExpirationTime;
    static constexpr std::int32_t SuggestionsAmount = 3;

    // None is owned; all outlive the manager (the game releases it before them).
    FriendsManager(StorageDictionary storage, GameState& gameState, GameSparksFriends& gameSparksFriends,
                   GameSparksAuthenticator& authenticator, const FriendsManagerProperties& properties);
    ~FriendsManager();
    FriendsManager(const FriendsManager&) = delete;
    FriendsManager& operator=(const FriendsManager&) = delete;

    // The answer comes as the matching changed event: at once from a valid cache, after the reply
    // otherwise; nothing while a request is under way. Callers ask only while signed in.
    void GetFriendsList();
    void GetFriendSuggestions();
    void SendFriendRequest(const std::string& friendCode, const std::string& analyticsEventName,
                           std::function<void(const FriendData& record)> onSuccess, std::function<void()> onError);
    void DeclineFriendRequest(const std::string& friendCode, std::function<void()> callback);
    // The callbacks run after success and failure alike.
    void SendGift(Friend& friendEntry, std::function<void()> callback);
    void ReceiveGift(Friend& friendEntry, std::function<void()> callback);

    bool HasFriend(const std::string& userId) const { return _friendsList->HasFriend(userId); }
    std::size_t FriendsCount() const { return _friendsList->Count(); }
    bool HasPendingGift() const;
    bool HasFriendRequest() const;
    const FriendList& FriendsList() const { return *_friendsList; }
    const FriendList& FriendSuggestions() const { return *_friendSuggestions; }
    DateTime FriendsListExpiration() const { return _friendsListExpiration; }

    void Serialize();
    // Stops hearing the backend client and the authenticator; calling it again does nothing.
    void Release();

    // The list, or none after a failed refresh.
    Event<void(const FriendList* list)> FriendListChangedEvent;
    Event<void(const FriendList* list)> FriendSuggestionsChangedEvent;
    Event<void()> GiftsChangedEvent;

private:
    void OnFriendRequestReceived(const FriendData& record);
    void OnFriendGiftReceived(const FriendData& record);
    void OnFriendRequestDeclined(const std::string& friendCode);
    void OnAuthenticationChanged(GameSparksAuthentication& current, GameSparksAuthentication& previous);

    StorageDictionary _storage;
    GameState* _gameState;                        // not owned
    GameSparksFriends* _gameSparksFriends;        // not owned
    GameSparksAuthenticator* _authenticator;      // not owned
    const FriendsManagerProperties* _properties;  // not owned
    std::unique_ptr<FriendList> _friendsList;
    DateTime _friendsListExpiration;
    bool _gettingFriendsList = false;
    std::unique_ptr<FriendList> _friendSuggestions;
    DateTime _friendSuggestionsExpiration;
    bool _gettingFriendSuggestions = false;
    bool _released = false;
    // Replies due after the release reach nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
