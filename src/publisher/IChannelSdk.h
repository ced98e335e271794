// The publisher's channel SDK as the game calls it: login, log-out, the role data and the two
// payment calls. Its answers come back as text messages on the message bus (engine::MessageBus):
// the login result to the welcome view's object, the payment results to the bridge's object.
#pragma once

#include <string>

namespace kor {

class IChannelSdk {
public:
    virtual ~IChannelSdk() = default;

    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                             const std::string& serverId, const std::string& serverName, const std::string& ext) = 0;
    virtual void ShowPay(const std::string& roleId, const std::string& money, const std::string& serverId,
                         const std::string& productName, const std::string& productDesc, const std::string& attach) = 0;
    virtual void ShowPay_Bazzar(const std::string& roleId, const std::string& money, const std::string& serverId,
                                const std::string& productId, const std::string& productName,
                                const std::string& productDesc, const std::string& attach) = 0;
};

}  // namespace kor
