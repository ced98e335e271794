/*
 * Turns a backend friend record into plain values, checking it against a schema before reading any
 * of it. The status travels as text and is matched with the names from FriendStatusName, so
 * parsing and printing share one table.
 */
#include "online/friends/FriendData.h"

#include "online/backend/GameSparksException.h"

namespace kor {

// Compares the exact spelling, case included: "Sent" is found, "sent" becomes Unknown. A new
// status has to be added to this list as well as to the switch in FriendStatusName.
FriendStatusType ParseFriendStatus(std::string_view text) {
    for (FriendStatusType status : {FriendStatusType::Received, FriendStatusType::Accepted, FriendStatusType::Sent,
                                    FriendStatusType::Declined, FriendStatusType::Suggested})
        if (text == FriendStatusName(status)) return status;
    return FriendStatusType::Unknown;
}

std::string_view FriendStatusName(FriendStatusType status) {
    switch (status) {
        case FriendStatusType::Received: return "Received";
        case FriendStatusType::Accepted: return "Accepted";
        case FriendStatusType::Sent: return "Sent";
        case FriendStatusType::Declined: return "Declined";
        case FriendStatusType::Suggested: return "Suggested";
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enum, such as one cast from a stored number.
        case FriendStatusType::Unknown: break;
    }
    return "Unknown";
}

const GameSparksJsonSchema& FriendData::Schema() {
    // Built on the first call and then reused, so reading many records does not rebuild it.
    static const GameSparksJsonSchema schema = GameSparksJsonSchema()
                                                   .Field<std::string>(UserIdKey)
                                                   .Field<std::string>(DisplayNameKey)
                                                   .Field<std::string>(FriendCodeKey)
                                                   .Field<std::int32_t>(PlayerLevelKey)
                                                   .Field<std::int32_t>(LeaderboardScoreKey)
                                                   .Field<std::string>(StatusKey)
                                                   .Field<bool>(CanVisitKey)
                                                   .Field<bool>(CanVisitWithUploadablesKey)
                                                   .Field<bool>(CanReceiveGiftKey)
                                                   .Field<bool>(CanSendGiftKey)
                                                   .Field<double>(RemainingCooldownKey);
    return schema;
}

FriendData::FriendData(const GSData* data) {
    const std::string invalid = Schema().Validate(data);
    // Has to come before the reads below, which dereference each value without a check and rely on
    // the schema for its presence and type.
    if (!invalid.empty()) throw GameSparksException("FriendData Constructor", invalid, GSError::SchemaValidationError);
    _userId = *data->GetString(UserIdKey);
    _displayName = *data->GetString(DisplayNameKey);
    _friendCode = *data->GetString(FriendCodeKey);
    _level = *data->GetInt(PlayerLevelKey);
    _score = *data->GetInt(LeaderboardScoreKey);
    // An unfamiliar status text does not reject the record, as the schema asks only for a string;
    // the status becomes Unknown.
    _friendStatus = ParseFriendStatus(*data->GetString(StatusKey));
    // CanVisit false with CanVisitWithUploadables true still gives true. The two are merged here,
    // so later code cannot tell which one allowed the visit.
    _canVisit = *data->GetBoolean(CanVisitKey) || *data->GetBoolean(CanVisitWithUploadablesKey);
    _canReceiveGift = *data->GetBoolean(CanReceiveGiftKey);
    _canSendGift = *data->GetBoolean(CanSendGiftKey);
    // A duration counted from when the backend answered; Friend turns it into an end time when it
    // takes the record.
    _remainingCooldown = *data->GetDouble(RemainingCooldownKey);
}

// The gift flags and the cooldown are left out of this text, so their absence says nothing about
// the record.
std::string FriendData::ToString() const {
    return _displayName + ", userId: " + _userId + ", friendCode: " + _friendCode + ", level: " + std::to_string(_level) +
           ", score: " + std::to_string(_score) + ", status: " + std::string(FriendStatusName(_friendStatus)) +
           ", canVisit: " + (_canVisit ? "True" : "False");
}

}  // namespace kor
