#include "publisher/DesktopChannelSdk.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/SystemClock.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/Settings.h"
#include "publisher/SDKManager.h"
#include "publisher/WelcomeView.h"

namespace kor {

void DesktopChannelSdk::Login() {
    _loggedIn = true;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(engine::SystemClock::UtcNow().time_since_epoch()).count();
    nlohmann::ordered_json result;
    result["username"] = engine::Settings::GetString(UserNameSetting, "desktop-player");
    result["logintime"] = std::to_string(seconds);
    result["RealNameType"] = engine::Settings::GetDouble(RealNameTypeSetting, 0);
    result["sign"] = engine::Settings::GetString(SignSetting, "desktop");
    engine::MessageBus::Send(std::string(WelcomeView::ReceiverName), std::string(WelcomeView::LoginMethod),
                             result.dump());
}

void DesktopChannelSdk::SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                                    const std::string& serverId, const std::string& serverName, const std::string& ext) {
    _roleData = {roleId, roleName, roleLevel, serverId, serverName, ext};
}

void DesktopChannelSdk::ShowPay(const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&) {
    engine::MessageBus::Send(std::string(SDKManager::ReceiverName), std::string(SDKManager::PaymentErrorMethod), "");
}

void DesktopChannelSdk::ShowPay_Bazzar(const std::string&, const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&, const std::string&) {
    engine::MessageBus::Send(std::string(SDKManager::ReceiverName), std::string(SDKManager::PaymentErrorMethod), "");
}

}  // namespace kor
