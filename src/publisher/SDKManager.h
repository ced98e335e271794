// The bridge to the publisher's channel SDK (behind IChannelSdk; the desktop stand-in unless another
// is installed): the channel-login flag, the account name typed at the publisher login, the login,
// log-out, role-data and payment calls, and the SDK's payment messages ("paymentSuccess",
// "paymentError" to the object "SDKManager" on the message bus), which both lead to the listener the
// payment flow sets. The last role data passed on is kept. A plain process-wide singleton. Main
// thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/MessageBus.h"
#include "foundation/messaging/Callback.h"
#include "publisher/IChannelSdk.h"

#include "engine/core/Log.h"

namespace kor {

class SDKManager {
public:
    static constexpr std::string_view ReceiverName = "SDKManager";
    static constexpr std::string_view PaymentSuccessMethod = "paymentSuccess";
    static constexpr std::string_view PaymentErrorMethod = "paymentError";

    static SDKManager& Instance();

    // Whether the channel SDK login has completed.
    bool IsLogin = false;
    // The account user name entered at the publisher login.
    std::string UserName;

    // Replaces the channel SDK (tests install one of their own); null puts the desktop stand-in back.
    void SetChannelSdk(std::unique_ptr<IChannelSdk> sdk);
    IChannelSdk& ChannelSdk() { return *_sdk; }

    // The bridge starts (the welcome screen, one frame after it was made): starts the publisher's
    // analytics service with the advertiser id collected, the app identifier of the setting
    // AnalyticsAppIdSetting, no channel and the game's version, then once more with (no) properties.
    static constexpr std::string_view AnalyticsAppIdSetting = "Publisher.AnalyticsAppId";
    void StartAnalytics(std::string_view version);

    void Login() { _sdk->Login(); }
    // Asks the channel SDK to log out; the account name goes with it.
    void Logout();
    void ShowPay(const std::string& roleId, const std::string& money, const std::string& serverId,
                 const std::string& productName, const std::string& productDesc, const std::string& attach) {
        _sdk->ShowPay(roleId, money, serverId, productName, productDesc, attach);
    }
    void ShowPay_Bazzar(const std::string& roleId, const std::string& money, const std::string& serverId,
                        const std::string& productId, const std::string& productName, const std::string& productDesc,
                        const std::string& attach) {
        _sdk->ShowPay_Bazzar(roleId, money, serverId, productId, productName, productDesc, attach);
    }

    // The payment flow's order query, run on either payment message (the message's text is not
    // read: only the server's order list decides what was paid). Empty: the messages are dropped.
    void SetPaymentListener(Callback<void()> listener) { _paymentListener = std::move(listener); }

    // The player's role data as the channel SDK takes it (the level-up popup reports each new level).
    struct RoleData {
        std::string RoleId, RoleName, RoleLevel, ServerId, ServerName, Ext;
    };
    void SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                     const std::string& serverId, const std::string& serverName, const std::string& ext) {
        LastRoleData = RoleData{roleId, roleName, roleLevel, serverId, serverName, ext};
        // The role id is the player's: only the level is logged.
        engine::Log::Info("Channel role data: level " + roleLevel);
        _sdk->SetRoleDate(roleId, roleName, roleLevel, serverId, serverName, ext);
    }
    // The last role data passed on; none before the first.
    std::optional<RoleData> LastRoleData;

private:
    SDKManager();
    void OnPaymentMessage(const std::string& text);

    std::unique_ptr<IChannelSdk> _sdk;
    Callback<void()> _paymentListener;
    engine::MessageBus::Registration _paymentSuccess;
    engine::MessageBus::Registration _paymentError;
};

}  // namespace kor
