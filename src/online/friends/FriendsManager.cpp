/*
 * Answers requests for the two cached lists through the changed events. A list whose expiry lies
 * ahead is handed out at once; otherwise the backend is asked, and its reply replaces the list,
 * sets a new expiry and then raises the event. Requests, declines and gifts change the cached
 * lists only once the backend has confirmed them, and pushed messages are applied to the same
 * lists. Reply handlers first check a weak pointer to _alive, which expires when the manager is
 * destroyed, before they touch a member.
 */
#include "online/friends/FriendsManager.h"

#include <algorithm>
#include <utility>

#include "analytics/Analytics.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/state/GameState.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "online/FriendsManagerProperties.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/friends/GameSparksFriends.h"

namespace kor {

namespace {
using RecordHandler = Callback<void(const FriendData&)>;
using CodeHandler = Callback<void(const std::string&)>;

// A key absent from the storage gives an empty list and not null, so the methods below can
// dereference both lists without a check.
std::unique_ptr<FriendList> LoadList(const StorageDictionary& storage, std::string_view key) {
    if (!storage.Contains(key)) return std::make_unique<FriendList>();
    return std::make_unique<FriendList>(storage.GetStorageDict(key));
}
}  // namespace

const TimeSpan FriendsManager::FriendsListCacheExpirationTime = TimeSpan::FromMinutes(5);
const TimeSpan FriendsManager::FriendSuggestionsCacheExpirationTime = TimeSpan::FromHours(2);
// Applies to either list. A request that fails at 12:00:00 is not repeated before 12:01:00 unless
// the sign-in changes; asks in between are answered with the list kept from before the failure.
const TimeSpan FriendsManager::FailureExpirationTime = TimeSpan::FromMinutes(1);

// The lists are read from the member _storage, as the parameter has been moved from by then; this
// relies on _storage being declared before them. An expiry missing from the storage becomes the
// current time, which a later ask finds already reached, so that ask goes to the backend.
FriendsManager::FriendsManager(StorageDictionary storage, GameState& gameState, GameSparksFriends& gameSparksFriends,
                               GameSparksAuthenticator& authenticator, const FriendsManagerProperties& properties)
    : _storage(std::move(storage)),
      _gameState(&gameState),
      _gameSparksFriends(&gameSparksFriends),
      _authenticator(&authenticator),
      _properties(&properties),
      _friendsList(LoadList(_storage, FriendsListKey)),
      _friendsListExpiration(_storage.GetDateTime(FriendsListExpirationDateKey, AntiCheatDateTime::UtcNow())),
      _friendSuggestions(LoadList(_storage, FriendSuggestionsKey)),
      _friendSuggestionsExpiration(_storage.GetDateTime(FriendSuggestionsExpirationDateKey, AntiCheatDateTime::UtcNow())) {
    _gameSparksFriends->FriendRequestReceivedEvent.Add(RecordHandler::Bind(this, &FriendsManager::OnFriendRequestReceived));
    _gameSparksFriends->FriendRequestAcceptedEvent.Add(RecordHandler::Bind(this, &FriendsManager::OnFriendRequestReceived));
    _gameSparksFriends->FriendRequestDeclinedEvent.Add(CodeHandler::Bind(this, &FriendsManager::OnFriendRequestDeclined));
    _gameSparksFriends->FriendGiftReceivedEvent.Add(RecordHandler::Bind(this, &FriendsManager::OnFriendGiftReceived));
    _authenticator->AuthenticationChangedEvent.Add(
        AuthenticationChangedEventHandler::Bind(this, &FriendsManager::OnAuthenticationChanged));
    if (_authenticator->CurrentAuthentication().IsAuthenticated()) GetFriendsList();
}

FriendsManager::~FriendsManager() { Release(); }

// Each Remove builds its handler from the same object and method as the Add in the constructor, so
// a subscription added there needs its counterpart here. The client and the authenticator are
// dereferenced, so the first call must come while both still exist.
void FriendsManager::Release() {
    if (_released) return;
    _released = true;
    *_alive = false;
    _gameSparksFriends->FriendRequestReceivedEvent.Remove(RecordHandler::Bind(this, &FriendsManager::OnFriendRequestReceived));
    _gameSparksFriends->FriendRequestAcceptedEvent.Remove(RecordHandler::Bind(this, &FriendsManager::OnFriendRequestReceived));
    _gameSparksFriends->FriendRequestDeclinedEvent.Remove(CodeHandler::Bind(this, &FriendsManager::OnFriendRequestDeclined));
    _gameSparksFriends->FriendGiftReceivedEvent.Remove(RecordHandler::Bind(this, &FriendsManager::OnFriendGiftReceived));
    _authenticator->AuthenticationChangedEvent.Remove(
        AuthenticationChangedEventHandler::Bind(this, &FriendsManager::OnAuthenticationChanged));
}

void FriendsManager::GetFriendsList() {
    if (_gettingFriendsList) return;
    if (AntiCheatDateTime::UtcNow() < _friendsListExpiration) {
        FriendListChangedEvent.Invoke(_friendsList.get());
        return;
    }
    _gettingFriendsList = true;
    std::weak_ptr<bool> alive = _alive;
    _gameSparksFriends->GetFriendsList(
        [this, alive](std::unique_ptr<FriendList> list) {
            if (alive.expired()) return;
            // The old list lives until the event is over: views let go of it there.
            const std::unique_ptr<FriendList> old = std::exchange(_friendsList, std::move(list));
            _gettingFriendsList = false;
            // The flag and the expiry are settled before the event, so a handler that asks again
            // is answered from the cache instead of being ignored or sending a second request.
            _friendsListExpiration = AntiCheatDateTime::UtcNow() + FriendsListCacheExpirationTime;
            FriendListChangedEvent.Invoke(_friendsList.get());
            GiftsChangedEvent.Invoke();
        },
        [this, alive] {
            if (alive.expired()) return;
            _gettingFriendsList = false;
            _friendsListExpiration = AntiCheatDateTime::UtcNow() + FailureExpirationTime;
            // Listeners are told of no list, but the old one stays in _friendsList, and the count
            // and the other queries go on answering from it.
            FriendListChangedEvent.Invoke(nullptr);
            GiftsChangedEvent.Invoke();
        });
}

// Works like GetFriendsList but with its own flag and expiry, so both requests can be under way
// together. No GiftsChangedEvent follows, since HasPendingGift looks at the friend list alone.
void FriendsManager::GetFriendSuggestions() {
    if (_gettingFriendSuggestions) return;
    if (AntiCheatDateTime::UtcNow() < _friendSuggestionsExpiration) {
        FriendSuggestionsChangedEvent.Invoke(_friendSuggestions.get());
        return;
    }
    _gettingFriendSuggestions = true;
    std::weak_ptr<bool> alive = _alive;
    _gameSparksFriends->GetFriendSuggestions(
        SuggestionsAmount, _gameState->Level(),
        [this, alive](std::unique_ptr<FriendList> list) {
            if (alive.expired()) return;
            const std::unique_ptr<FriendList> old = std::exchange(_friendSuggestions, std::move(list));
            _gettingFriendSuggestions = false;
            _friendSuggestionsExpiration = AntiCheatDateTime::UtcNow() + FriendSuggestionsCacheExpirationTime;
            FriendSuggestionsChangedEvent.Invoke(_friendSuggestions.get());
        },
        [this, alive] {
            if (alive.expired()) return;
            _gettingFriendSuggestions = false;
            _friendSuggestionsExpiration = AntiCheatDateTime::UtcNow() + FailureExpirationTime;
            FriendSuggestionsChangedEvent.Invoke(nullptr);
        });
}

void FriendsManager::SendFriendRequest(const std::string& friendCode, const std::string& analyticsEventName,
                                       std::function<void(const FriendData& record)> onSuccess,
                                       std::function<void()> onError) {
    std::weak_ptr<bool> alive = _alive;
    _gameSparksFriends->SendFriendRequest(
        friendCode,
        [this, alive, analyticsEventName, onSuccess](const FriendData& record) {
            if (alive.expired()) return;
            _friendsList->UpdateFriendEntry(record, true);
            // A suggestion shown takes the new status; suggestions never gain an entry this way.
            _friendSuggestions->UpdateFriendEntry(record, false);
            Analytics::LogEvent(analyticsEventName);
            if (onSuccess) onSuccess(record);
        },
        [alive, onError] {
            if (!alive.expired() && onError) onError();
        });
}

// The entry leaves both lists only after the backend has agreed. The callback runs on failure too
// and is not told which it was, so a caller that needs the outcome has to look at the list.
void FriendsManager::DeclineFriendRequest(const std::string& friendCode, std::function<void()> callback) {
    std::weak_ptr<bool> alive = _alive;
    _gameSparksFriends->DeclineFriendRequest(
        friendCode,
        [this, alive, friendCode, callback] {
            if (alive.expired()) return;
            _friendsList->RemoveFriendEntry(friendCode);
            _friendSuggestions->RemoveFriendEntry(friendCode);
            Analytics::LogEvent("friend_request_declined");
            if (callback) callback();
        },
        [alive, callback] {
            if (!alive.expired() && callback) callback();
        });
}

void FriendsManager::SendGift(Friend& friendEntry, std::function<void()> callback) {
    std::weak_ptr<bool> alive = _alive;
    // The entry may leave its list while the reply is under way: it is found again by its code.
    const std::string code = friendEntry.FriendCode();
    const Currencies gift = _properties->GiftCurrencies();
    _gameSparksFriends->SendGift(
        friendEntry.UserId(), gift,
        [this, alive, code, gift, callback](double cooldown) {
            if (alive.expired()) return;
            // Finding no match is fine: an entry that has left the list gets no cooldown, while
            // the gift is still logged and the callback still runs.
            for (const auto& entry : _friendsList->Friends())
                if (entry->FriendCode() == code) entry->SetGiftCooldown(cooldown);
            Analytics::FriendGiftSent(gift);
            if (callback) callback();
        },
        [alive, callback] {
            if (!alive.expired() && callback) callback();
        });
}

void FriendsManager::ReceiveGift(Friend& friendEntry, std::function<void()> callback) {
    std::weak_ptr<bool> alive = _alive;
    const std::string code = friendEntry.FriendCode();
    _gameSparksFriends->ReceiveGift(
        friendEntry.UserId(),
        [this, alive, code, callback](const Currencies& gift) {
            if (alive.expired()) return;
            // The mark is cleared before GiftsChangedEvent, so listeners calling HasPendingGift no
            // longer count this entry. The currencies come from the reply and are earned even when
            // the entry has left the list meanwhile.
            for (const auto& entry : _friendsList->Friends())
                if (entry->FriendCode() == code) entry->SetCanReceiveGift(false);
            _gameState->EarnCurrencies(gift, CurrenciesEarnedReason::FriendGift, FlyingCurrenciesData(nullptr, 1));
            Analytics::FriendGiftReceived(gift);
            GiftsChangedEvent.Invoke();
            if (callback) callback();
        },
        [alive, callback] {
            if (!alive.expired() && callback) callback();
        });
}

bool FriendsManager::HasPendingGift() const {
    const auto& friends = _friendsList->Friends();
    return std::any_of(friends.begin(), friends.end(), [](const auto& entry) { return entry->CanReceiveGift(); });
}

bool FriendsManager::HasFriendRequest() const {
    const auto& friends = _friendsList->Friends();
    return std::any_of(friends.begin(), friends.end(),
                       [](const auto& entry) { return entry->FriendStatus() == FriendStatusType::Received; });
}

void FriendsManager::OnFriendRequestReceived(const FriendData& record) { _friendsList->UpdateFriendEntry(record, true); }

void FriendsManager::OnFriendRequestDeclined(const std::string& friendCode) { _friendsList->RemoveFriendEntry(friendCode); }

// Passing false keeps a sender who is in neither list from being added. The event is raised even
// then, so listeners have to ask HasPendingGift and not take it as proof of a gift.
void FriendsManager::OnFriendGiftReceived(const FriendData& record) {
    _friendsList->UpdateFriendEntry(record, false);
    _friendSuggestions->UpdateFriendEntry(record, false);
    GiftsChangedEvent.Invoke();
}

// The current time is never before the minimum date, so the next ask for either list goes to the
// backend, unless a request is already under way. Nothing is fetched here.
void FriendsManager::OnAuthenticationChanged(GameSparksAuthentication& /*current*/, GameSparksAuthentication& /*previous*/) {
    _friendsList->Clear();
    _friendSuggestions->Clear();
    _friendsListExpiration = DateTime::MinValue;
    _friendSuggestionsExpiration = DateTime::MinValue;
    GiftsChangedEvent.Invoke();
}

// Writes the four keys the constructor reads. The expiries are points in time, not remaining
// durations, so time spent with the game closed counts: a list expiring at 12:05 is still served
// after a restart at 12:04, but not at 12:06.
void FriendsManager::Serialize() {
    _storage.Set(FriendsListKey, _friendsList->Serialize());
    _storage.Set(FriendsListExpirationDateKey, _friendsListExpiration);
    _storage.Set(FriendSuggestionsKey, _friendSuggestions->Serialize());
    _storage.Set(FriendSuggestionsExpirationDateKey, _friendSuggestionsExpiration);
}

}  // namespace kor
