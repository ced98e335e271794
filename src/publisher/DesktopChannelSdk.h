// The channel SDK on a desktop, where the publisher's SDK does not exist: it logs in at once with the
// identity of the settings (Publisher.ChannelUserName, Publisher.ChannelSign,
// Publisher.ChannelRealNameType) and answers, as the real SDK does, with a text message on the
// message bus to the welcome view's object; the login time is the device clock's. The role data is
// only kept (the last call's values). A payment stands in for the channel's payment screen: the
// order is marked paid at the local publisher server's control API ("/_control/orders/pay" on the
// server's own address, which must be loopback), and the answer is the channel's message,
// "paymentSuccess" when the server took it, "paymentError" otherwise (the order query decides what
// was paid in any case).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/routines/RoutineRunner.h"
#include "publisher/IChannelSdk.h"

namespace kor {

class DesktopChannelSdk final : public IChannelSdk {
public:
    static constexpr const char* UserNameSetting = "Publisher.ChannelUserName";
    static constexpr const char* SignSetting = "Publisher.ChannelSign";
    static constexpr const char* RealNameTypeSetting = "Publisher.ChannelRealNameType";
    static constexpr const char* PayControlPath = "/_control/orders/pay";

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
    // Payments sent to the control API and not answered yet.
    int PaymentsInFlight() const { return _paymentsInFlight; }
    const std::vector<std::string>& LastRoleData() const { return _roleData; }

private:
    void Pay(const std::string& orderNo);
    engine::Routine PayRoutine(std::string url, std::string orderNo);
    static bool IsLoopback(const std::string& url);

    bool _loggedIn = false;
    int _paymentsInFlight = 0;
    std::unique_ptr<RoutineRunner> _runner;
    std::vector<std::string> _roleData;
};

}  // namespace kor
