// The receiver of the publisher plugin's answers: text messages "NAME:ARGUMENTS" to the object
// "__PluginNotify" (method "Call") on the message bus, dispatched through one table of names. It
// keeps whether a rewarded video and a full-screen ad are cached.
//
// A rewarded video pays only through the callback its load kept, and that callback is used once: a
// "played" message after it was called pays nothing, and a "cached" message when no load asked for a
// video plays nothing. A failure message ends the video with the callback told so. A payment result
// ("onIpaynowTransResult") or a re-issued payment ("onIpaynowTransResultWeb") grants nothing by
// itself, whatever its code: it starts the order query at the publisher's game server, and only the
// orders that server lists as paid are granted (through the payment flow).
//
// One instance, owned by SDKBaseConfig; registered on the bus while it lives. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/MessageBus.h"

namespace kor::SDKHelp {

class PluginNotify {
public:
    static constexpr std::string_view ReceiverName = "__PluginNotify";
    static constexpr std::string_view CallMethod = "Call";

    static constexpr std::string_view VideoCachedMessage = "onRewardVideoCachedZephon";
    static constexpr std::string_view VideoPlayedMessage = "playAdZephon";
    // The plugin could not load or play the ad (our stand-in's and the platform layer's answer).
    static constexpr std::string_view VideoFailedMessage = "onRewardVideoErrorZephon";
    static constexpr std::string_view PaymentResultMessage = "onIpaynowTransResult";
    static constexpr std::string_view ReissueMessage = "onIpaynowTransResultWeb";
    // The ad kind of a rewarded video (any other is a full-screen ad).
    static constexpr std::string_view RewardedKind = "0";

    PluginNotify();
    PluginNotify(const PluginNotify&) = delete;
    PluginNotify& operator=(const PluginNotify&) = delete;

    // The plugin's message.
    void Call(const std::string& info);
    // "SystemLog : " + msg at information level.
    static void Log(std::string_view msg);

    // A rewarded video, a full-screen ad is cached.
    inline static bool _is_ad_loaded = false;
    inline static bool _is_ad_full_loaded = false;

private:
    static void OnCached(std::string_view args);
    static void OnPlayed(std::string_view args);
    static void OnFailed(std::string_view args);
    static void OnPaymentResult(std::string_view args);
    static void OnReissue(std::string_view args);

    struct Route {
        std::string_view name;
        void (*handle)(std::string_view args);
    };
    static const Route Routes[];

    engine::MessageBus::Registration _registration;
};

}  // namespace kor::SDKHelp
