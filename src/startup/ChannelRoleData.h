// The level-up popup's report of the player's role data, passed to the channel SDK bridge with the
// publisher server's user id.
#pragma once

#include <string>

#include "events/IChannelRoleData.h"
#include "publisher/MyGameSever.h"
#include "publisher/SDKManager.h"

namespace kor {

class ChannelRoleData final : public IChannelRoleData {
public:
    std::string PublisherUserId() const override { return MyGameSever::Instance().UserID; }
    void SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                     const std::string& serverId, const std::string& serverName, const std::string& ext) override {
        SDKManager::Instance().SetRoleDate(roleId, roleName, roleLevel, serverId, serverName, ext);
    }
};

}  // namespace kor
