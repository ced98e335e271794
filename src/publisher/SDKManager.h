// The bridge to the publisher's channel SDK: its login state, the account user name entered at the
// publisher login and the log-out. This platform has no channel SDK, so the log-out only ends the
// login state kept here. A plain process-wide singleton. Main thread only.
#pragma once

#include <string>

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

private:
    SDKManager() = default;
};

}  // namespace kor
