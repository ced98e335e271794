// The channel SDK on a desktop, where the publisher's SDK does not exist: it logs in at once with the
// identity of the settings (Publisher.ChannelUserName, Publisher.ChannelSign,
// Publisher.ChannelRealNameType) and answers, as the real SDK does, with a text message on the
// message bus to the welcome view's object; the login time is the device clock's. The role data is
// only kept (the last call's values); a payment is answered "paymentError", as no payment channel
// exists here (the order query decides what was paid in any case).
#pragma once

#include <string>
#include <vector>

#include "publisher/IChannelSdk.h"

namespace kor {

class DesktopChannelSdk final : public IChannelSdk {
public:
    static constexpr const char* UserNameSetting = "Publisher.ChannelUserName";
    static constexpr const char* SignSetting = "Publisher.ChannelSign";
    static constexpr const char* RealNameTypeSetting = "Publisher.ChannelRealNameType";

    void Login() override;
    void Logout() override { _loggedIn = false; }
    void SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                     const std::string& serverId, const std::string& serverName, const std::string& ext) override;
    void ShowPay(const std::string& roleId, const std::string& money, const std::string& serverId,
                 const std::string& productName, const std::string& productDesc, const std::string& attach) override;
    void ShowPay_Bazzar(const std::string& roleId, const std::string& money, const std::string& serverId,
                        const std::string& productId, const std::string& productName, const std::string& productDesc,
                        const std::string& attach) override;

    bool IsLoggedIn() const { return _loggedIn; }
    const std::vector<std::string>& LastRoleData() const { return _roleData; }

private:
    bool _loggedIn = false;
    std::vector<std::string> _roleData;
};

}  // namespace kor
