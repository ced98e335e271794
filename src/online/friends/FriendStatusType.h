// The relation between the player and another player, as the backend names it ("Received",
// "Accepted", "Sent", "Declined", "Suggested", compared exactly); any other text is Unknown. The
// values are also the order of a friend list.
#pragma once

#include <string_view>

namespace kor {

enum class FriendStatusType { Unknown = -1, Received = 0, Accepted = 1, Sent = 2, Declined = 3, Suggested = 4 };

// The status of a backend text (case-sensitive).
FriendStatusType ParseFriendStatus(std::string_view text);
// The status's name ("Unknown" for Unknown).
std::string_view FriendStatusName(FriendStatusType status);

}  // namespace kor
