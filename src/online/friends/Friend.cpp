/*
 * Keeps one friend's values, filled either from a backend record or from storage, and turns the
 * record's remaining gift cooldown into a fixed end time. Later questions about the cooldown
 * compare that end with the current trusted time, so nothing has to count down.
 */
#include "online/friends/Friend.h"

#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

Friend::Friend(const FriendData& data) { UpdateData(data); }

// The waiting gift is not read and stays false until a record or SetCanReceiveGift says otherwise.
Friend::Friend(const StorageDictionary& storage)
    : _userId(storage.Get<std::string>(UserIdKey, std::string())),
      _displayName(storage.Get<std::string>(DisplayNameKey, std::string())),
      _friendCode(storage.Get<std::string>(FriendCodeKey, std::string())),
      _level(storage.Get<std::int32_t>(LevelKey, 0)),
      _score(storage.Get<std::int32_t>(ScoreKey, 0)),
      _friendStatus(static_cast<FriendStatusType>(storage.Get<std::int32_t>(StatusKey, -1))),
      _canVisit(storage.Get<bool>(CanVisitKey, false)),
      _sendGiftCooldownEnd(storage.GetDateTime(SendGiftCooldownEndKey, AntiCheatDateTime::UtcNow())) {}

void Friend::UpdateData(const FriendData& data) {
    _userId = data.UserId();
    _displayName = data.DisplayName();
    _friendCode = data.FriendCode();
    _level = data.Level();
    _score = data.Score();
    _friendStatus = data.FriendStatus();
    _canVisit = data.CanVisit();
    _canReceiveGift = data.CanReceiveGift();
    SetGiftCooldown(data.RemainingCooldown());
    // Raised last, so that listeners read the new values and the new cooldown together.
    DataChangedEvent.Invoke();
}

// A remaining 60000 ms taken at 12:00:00 gives an end of 12:01:00. Zero or less gives an end that
// has already been reached.
void Friend::SetGiftCooldown(double milliseconds) { _sendGiftCooldownEnd = AntiCheatDateTime::UtcNow().AddMilliseconds(milliseconds); }

// The end itself counts as passed, so a gift can be sent at that very moment.
bool Friend::CanSendGift() const { return _sendGiftCooldownEnd <= AntiCheatDateTime::UtcNow(); }

TimeSpan Friend::SendGiftCooldown() const { return _sendGiftCooldownEnd - AntiCheatDateTime::UtcNow(); }

StorageDictionary Friend::Serialize() const {
    StorageDictionary storage;
    storage.Set(UserIdKey, _userId);
    storage.Set(DisplayNameKey, _displayName);
    storage.Set(FriendCodeKey, _friendCode);
    storage.Set(LevelKey, _level);
    storage.Set(ScoreKey, _score);
    // Stored as the enum's number, so renumbering FriendStatusType would change the meaning of
    // data already saved.
    storage.Set(StatusKey, static_cast<std::int32_t>(_friendStatus));
    storage.Set(CanVisitKey, _canVisit);
    // Being a moment and not a duration, the end keeps approaching while the game is not running.
    storage.Set(SendGiftCooldownEndKey, _sendGiftCooldownEnd);
    return storage;
}

std::string Friend::ToString() const {
    return _displayName + ", userId: " + _userId + ", friendCode: " + _friendCode + ", level: " + std::to_string(_level) +
           ", score: " + std::to_string(_score) + ", status: " + std::string(FriendStatusName(_friendStatus)) +
           ", CanVisit: " + (_canVisit ? "True" : "False") + ", CanReceiveGift: " + (_canReceiveGift ? "True" : "False") +
           ", CanSendGift: " + (CanSendGift() ? "True" : "False");
}

}  // namespace kor
