// One stored entry of a friend list: the other player as the last record said, the time until the
// player may send them a gift again (on the trusted clock) and whether a gift of theirs waits (not
// stored: the backend says so again). A record's update raises DataChangedEvent, which a shown row
// follows.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/TimeSpan.h"
#include "online/friends/FriendData.h"

namespace kor {

class Friend {
public:
    static constexpr std::string_view UserIdKey = "UserId";
    static constexpr std::string_view DisplayNameKey = "DisplayName";
    static constexpr std::string_view FriendCodeKey = "FriendCode";
    static constexpr std::string_view LevelKey = "PlayerLevel";
    static constexpr std::string_view ScoreKey = "LeaderboardScore";
    static constexpr std::string_view StatusKey = "Status";
    static constexpr std::string_view CanVisitKey = "CanVisit";
    static constexpr std::string_view SendGiftCooldownEndKey = "SendGiftCooldownEnd";

    explicit Friend(const FriendData& data);
    // Missing keys read as their defaults; with no cooldown end a gift can be sent at once.
    explicit Friend(const StorageDictionary& storage);
    Friend(const Friend&) = delete;
    Friend& operator=(const Friend&) = delete;

    // Takes the record's values and its cooldown, then raises DataChangedEvent.
    void UpdateData(const FriendData& data);
    // The cooldown ends this many milliseconds from now. Raises nothing.
    void SetGiftCooldown(double milliseconds);
    StorageDictionary Serialize() const;

    const std::string& UserId() const { return _userId; }
    const std::string& DisplayName() const { return _displayName; }
    const std::string& FriendCode() const { return _friendCode; }
    std::int32_t Level() const { return _level; }
    std::int32_t Score() const { return _score; }
    FriendStatusType FriendStatus() const { return _friendStatus; }
    bool CanReceiveGift() const { return _canReceiveGift; }
    void SetCanReceiveGift(bool canReceive) { _canReceiveGift = canReceive; }

    // A friend request can be sent to this player.
    bool CanInvite() const { return _friendStatus == FriendStatusType::Received || _friendStatus == FriendStatusType::Suggested; }
    bool CanDecline() const { return _friendStatus == FriendStatusType::Received; }
    bool CanSendGift() const;
    // Negative once the cooldown has passed.
    TimeSpan SendGiftCooldown() const;
    bool CanVisit(const std::string& currentUserId) const { return _canVisit && currentUserId != _userId; }

    std::string ToString() const;

    Event<void()> DataChangedEvent;

private:
    std::string _userId;
    std::string _displayName;
    std::string _friendCode;
    std::int32_t _level = 0;
    std::int32_t _score = 0;
    FriendStatusType _friendStatus = FriendStatusType::Unknown;
    bool _canVisit = false;
    DateTime _sendGiftCooldownEnd;
    bool _canReceiveGift = false;
};

}  // namespace kor
