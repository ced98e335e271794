/*
 * Forwards game calls to one channel SDK object that is never null, and turns both payment
 * messages into a single listener call that carries neither outcome nor text.
 */
#include "publisher/SDKManager.h"

#include "engine/platform/Settings.h"
#include "publisher/DesktopChannelSdk.h"
#include "publisher/PublisherAnalytics.h"

namespace kor {

SDKManager& SDKManager::Instance() {
    static SDKManager instance;
    return instance;
}

SDKManager::SDKManager() : _sdk(std::make_unique<DesktopChannelSdk>()) {
    // The handler looks up the listener when a message arrives, so the listener may be set or
    // replaced after this registration.
    const auto receive = [this](const std::string& text) { OnPaymentMessage(text); };
    _paymentSuccess = engine::MessageBus::Register(std::string(ReceiverName), std::string(PaymentSuccessMethod), receive);
    _paymentError = engine::MessageBus::Register(std::string(ReceiverName), std::string(PaymentErrorMethod), receive);
}

void SDKManager::SetChannelSdk(std::unique_ptr<IChannelSdk> sdk) {
    // The previous SDK is destroyed here, so a reference taken earlier from ChannelSdk() dangles.
    _sdk = sdk ? std::move(sdk) : std::make_unique<DesktopChannelSdk>();
}

void SDKManager::StartAnalytics(std::string_view version) {
    const std::string appId = engine::Settings::GetString(std::string(AnalyticsAppIdSetting));
    PublisherAnalytics::EnableAdvertiserIdCollection(true);
    // Each call adds two entries to Starts(), WithProperties false, then true.
    PublisherAnalytics::Start(appId, "", version);
    PublisherAnalytics::StartWithProperties(appId, "", version);
}

void SDKManager::Logout() {
    _sdk->Logout();
    UserName.clear();
}

void SDKManager::OnPaymentMessage(const std::string& text) {
    (void)text;
    if (_paymentListener) _paymentListener();
}

}  // namespace kor
