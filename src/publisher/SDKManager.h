// The bridge to the publisher's channel SDK: its login state, the account user name entered at the
// publisher login, the log-out and the player's role data. This platform has no channel SDK, so the
// log-out only ends the login state kept here and the role data is kept here and logged. A plain process-wide singleton. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace kor {

class SDKManager {
public:
    static SDKManager& Instance() {
        static SDKManager instance;
        return instance;
    }

    // Whether the channel SDK login has completed.
    bool IsLogin = false;
    // The account user name entered at the publisher login.
    std::string UserName;

    // Asks the channel SDK to log out.
    void Logout() { UserName.clear(); }

    // The player's role data as the channel SDK takes it (the level-up popup reports each new level).
    struct RoleData {
        std::string RoleId, RoleName, RoleLevel, ServerId, ServerName, Ext;
    };
    void SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                     const std::string& serverId, const std::string& serverName, const std::string& ext) {
        LastRoleData = RoleData{roleId, roleName, roleLevel, serverId, serverName, ext};
        engine::Log::Info("Channel role data: level " + roleLevel + " on server " + serverId);
    }
    // The last role data passed on; none before the first.
    std::optional<RoleData> LastRoleData;

private:
    SDKManager() = default;
};

}  // namespace kor
