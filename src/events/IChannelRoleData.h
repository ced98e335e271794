// What the level-up popup reports to the publisher's channel SDK: the player's role data at each new
// level. The channel bridge lives above the events, so the composition root hands in an
// implementation over it.
#pragma once

#include <string>

namespace kor {

class IChannelRoleData {
public:
    virtual ~IChannelRoleData() = default;
    // The player's user id at the publisher's game server (empty before a login).
    virtual std::string PublisherUserId() const = 0;
    virtual void SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                             const std::string& serverId, const std::string& serverName, const std::string& ext) = 0;
};

}  // namespace kor
