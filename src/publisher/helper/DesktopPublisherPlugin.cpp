#include "publisher/helper/DesktopPublisherPlugin.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/Settings.h"
#include "publisher/helper/PluginNotify.h"

namespace kor::SDKHelp {

std::optional<DesktopPublisherPlugin::Mode> DesktopPublisherPlugin::ParseMode(std::string_view text) {
    if (text.empty() || text == "answer") return Mode::Answer;
    if (text == "fail") return Mode::Fail;
    if (text == "never") return Mode::Never;
    if (text == "twice") return Mode::Twice;
    return std::nullopt;
}

DesktopPublisherPlugin::Mode DesktopPublisherPlugin::CurrentMode() const {
    if (_mode) return *_mode;
    const std::string text = engine::Settings::GetString(ModeSetting);
    if (const auto mode = ParseMode(text)) return *mode;
    engine::Log::Warning("Desktop ad plugin: unknown mode '" + text + "' (answer, fail, never, twice); answering.");
    return Mode::Answer;
}

void DesktopPublisherPlugin::Answer(const std::string& message, Mode mode) const {
    if (mode == Mode::Never) return;
    const int times = mode == Mode::Twice ? 2 : 1;
    for (int i = 0; i < times; ++i)
        engine::MessageBus::Send(std::string(PluginNotify::ReceiverName), std::string(PluginNotify::CallMethod), message);
}

void DesktopPublisherPlugin::CallFunction(const std::string& function, const std::vector<std::string>& args) {
    _calls.push_back({function, args});
    const Mode mode = CurrentMode();
    // The fourth argument of a load, the only one of a play: the ad kind (0 rewarded, 1 full-screen).
    if (function == "loadAd") {
        const std::string kind = args.size() > 3 ? args[3] : "0";
        if (mode == Mode::Fail)
            Answer(std::string(PluginNotify::VideoFailedMessage) + ":" + kind, Mode::Answer);
        else
            Answer(std::string(PluginNotify::VideoCachedMessage) + ":" + kind, mode);
    } else if (function == "playAd") {
        const std::string kind = args.empty() ? "0" : args[0];
        Answer(std::string(PluginNotify::VideoPlayedMessage) + ":" + kind, mode == Mode::Fail ? Mode::Answer : mode);
    } else if (function == "commonpay") {
        // No payment aggregator on a desktop: the payment fails.
        const std::string payNo = args.size() > 7 ? args[7] : std::string();
        Answer(std::string(PluginNotify::PaymentResultMessage) + ":-1|" + payNo, mode == Mode::Fail ? Mode::Answer : mode);
    } else if (function == "onEventPurchase" || function == "onEventRegister" || function == "tkEvent") {
        // Statistics: recorded only.
    } else {
        throw std::runtime_error("The publisher's plugin has no function " + function);
    }
}

bool DesktopPublisherPlugin::CallFunctionBool(const std::string& function, const std::vector<std::string>& args) {
    _calls.push_back({function, args});
    throw std::runtime_error("The publisher's plugin has no boolean function " + function);
}

std::int32_t DesktopPublisherPlugin::CallFunctionInt(const std::string& function, const std::vector<std::string>& args) {
    _calls.push_back({function, args});
    throw std::runtime_error("The publisher's plugin has no integer function " + function);
}

float DesktopPublisherPlugin::CallFunctionFloat(const std::string& function, const std::vector<std::string>& args) {
    _calls.push_back({function, args});
    throw std::runtime_error("The publisher's plugin has no float function " + function);
}

std::string DesktopPublisherPlugin::CallFunctionString(const std::string& function, const std::vector<std::string>& args) {
    _calls.push_back({function, args});
    if (function == "getuid") return engine::Settings::GetString(UserIdSetting, "desktop-plugin-user");
    if (function == "newUuid") {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            engine::SystemClock::UtcNow().time_since_epoch()).count();
        return "desktop" + std::to_string(ms) + "n" + std::to_string(++_payNumbers);
    }
    throw std::runtime_error("The publisher's plugin has no text function " + function);
}

}  // namespace kor::SDKHelp
