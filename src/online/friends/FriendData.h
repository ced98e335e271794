// One friend record as the backend sends it, immutable once read. All eleven keys are required (a
// record lacking one, or holding one of the wrong type, is rejected as a whole); a player can be
// visited when "CanVisit" or else "CanVisitWithUploadables" is true.
#pragma once

#include <cstdint>
#include <string>

#include "online/GSData.h"
#include "online/backend/GameSparksJsonSchema.h"
#include "online/friends/FriendStatusType.h"

namespace kor {

class FriendData {
public:
    static constexpr std::string_view UserIdKey = "UserId";
    static constexpr std::string_view DisplayNameKey = "DisplayName";
    static constexpr std::string_view FriendCodeKey = "FriendCode";
    static constexpr std::string_view PlayerLevelKey = "PlayerLevel";
    static constexpr std::string_view LeaderboardScoreKey = "LeaderboardScore";
    static constexpr std::string_view StatusKey = "Status";
    static constexpr std::string_view CanVisitKey = "CanVisit";
    static constexpr std::string_view CanVisitWithUploadablesKey = "CanVisitWithUploadables";
    static constexpr std::string_view CanReceiveGiftKey = "CanReceiveGift";
    static constexpr std::string_view CanSendGiftKey = "CanSendGift";
    static constexpr std::string_view RemainingCooldownKey = "RemainingCooldown";

    // The record's schema, in the order of its keys.
    static const GameSparksJsonSchema& Schema();

    // Throws GameSparksException ("FriendData Constructor", SchemaValidationError) for a record that
    // does not fit the schema (or none).
    explicit FriendData(const GSData* data);

    const std::string& UserId() const { return _userId; }
    const std::string& DisplayName() const { return _displayName; }
    const std::string& FriendCode() const { return _friendCode; }
    std::int32_t Level() const { return _level; }
    std::int32_t Score() const { return _score; }
    FriendStatusType FriendStatus() const { return _friendStatus; }
    bool CanVisit() const { return _canVisit; }
    bool CanReceiveGift() const { return _canReceiveGift; }
    bool CanSendGift() const { return _canSendGift; }
    // Milliseconds until the player may send this player a gift again.
    double RemainingCooldown() const { return _remainingCooldown; }

    std::string ToString() const;

private:
    std::string _userId;
    std::string _displayName;
    std::string _friendCode;
    std::int32_t _level = 0;
    std::int32_t _score = 0;
    FriendStatusType _friendStatus = FriendStatusType::Unknown;
    bool _canVisit = false;
    bool _canReceiveGift = false;
    bool _canSendGift = false;
    double _remainingCooldown = 0;
};

}  // namespace kor
