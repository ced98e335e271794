// The publisher's plugin on a desktop, where neither the plugin nor any ad network exists: it answers
// as the plugin does, with text messages to "__PluginNotify" on the message bus, delivered at the next
// frame. A load of an ad is answered "cached", a play "played"; how it answers is the setting
// Debug.AdPlugin, read at every call (a play script's `setting` step changes it mid-run), unless a
// test fixed the mode:
//   "" or "answer"  the plugin's own answers;
//   "fail"          every load is answered with the failure message;
//   "never"         loads and plays are never answered;
//   "twice"         every answer is sent twice.
// There is no payment aggregator here either: a payment is answered as failed. Statistics events are
// only recorded. The user id is the setting Publisher.PluginUserId; new payment numbers are made from
// the clock and a counter. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publisher/helper/IPublisherPlugin.h"

namespace kor::SDKHelp {

class DesktopPublisherPlugin final : public IPublisherPlugin {
public:
    static constexpr std::string_view ModeSetting = "Debug.AdPlugin";
    static constexpr std::string_view UserIdSetting = "Publisher.PluginUserId";
    enum class Mode { Answer, Fail, Never, Twice };

    struct PluginCall {
        std::string function;
        std::vector<std::string> args;
    };

    void CallFunction(const std::string& function, const std::vector<std::string>& args) override;
    bool CallFunctionBool(const std::string& function, const std::vector<std::string>& args) override;
    std::int32_t CallFunctionInt(const std::string& function, const std::vector<std::string>& args) override;
    float CallFunctionFloat(const std::string& function, const std::vector<std::string>& args) override;
    std::string CallFunctionString(const std::string& function, const std::vector<std::string>& args) override;

    // The mode now: the fixed one, else the setting's (an unknown value answers normally, logged).
    Mode CurrentMode() const;
    void SetMode(std::optional<Mode> mode) { _mode = mode; }
    static std::optional<Mode> ParseMode(std::string_view text);

    // Every call in order (general and typed).
    const std::vector<PluginCall>& Calls() const { return _calls; }

private:
    void Answer(const std::string& message, Mode mode) const;

    std::optional<Mode> _mode;
    std::vector<PluginCall> _calls;
    std::uint64_t _payNumbers = 0;
};

}  // namespace kor::SDKHelp
