#include "publisher/helper/PluginNotify.h"

#include <charconv>
#include <optional>
#include <vector>

#include "publisher/helper/LogMask.h"
#include "publisher/helper/SDKBaseConfig.h"
#include "publisher/helper/logger.h"
#include "publisher/payment/ThirdManager.h"

namespace kor::SDKHelp {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A result code as a 32-bit integer; nothing when it is not one.
std::optional<std::int32_t> Code(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An error line of the caller's (the log manager names the caller's method).
void Error(std::string_view format, std::initializer_list<std::string> args,
           const std::source_location& caller = std::source_location::current()) {
    const std::vector<std::string> values(args);
    logger::error(format, std::span<const std::string>(values), caller);
}

}  // namespace

const PluginNotify::Route PluginNotify::Routes[] = {
    {VideoCachedMessage, &PluginNotify::OnCached},
    {VideoPlayedMessage, &PluginNotify::OnPlayed},
    {VideoFailedMessage, &PluginNotify::OnFailed},
    {PaymentResultMessage, &PluginNotify::OnPaymentResult},
    {ReissueMessage, &PluginNotify::OnReissue},
};

PluginNotify::PluginNotify()
    : _registration(engine::MessageBus::Register(std::string(ReceiverName), std::string(CallMethod),
                                                 [this](const std::string& text) { Call(text); })) {}

void PluginNotify::Call(const std::string& info) {
    const std::size_t colon = info.find(':');
    if (colon == std::string::npos) {
        logger::error("PluginNotify 找不到函数名称 : " + LogMask::Mask(info));
        return;
    }
    const std::string_view name = std::string_view(info).substr(0, colon);
    const std::string_view args = std::string_view(info).substr(colon + 1);
    // The arguments may hold payment numbers: each part is masked.
    logger::error("PluginNotify call " + std::string(name) + ":" + LogMask::MaskParts(args, "|,#"));
    for (const Route& route : Routes) {
        if (route.name == name) {
            route.handle(args);
            return;
        }
    }
}

void PluginNotify::Log(std::string_view msg) { logger::info("SystemLog : " + std::string(msg)); }

void PluginNotify::OnCached(std::string_view args) {
    if (args != RewardedKind) {
        logger::error("穿山甲全屏广告加载好了，可以调用playad了");
        _is_ad_full_loaded = true;
        return;
    }
    // A video nobody asked for would play without a reward, and would hold back the next load.
    if (!SDKBaseConfig::HasVideoCallback()) {
        logger::error("A rewarded video is cached, but no load asked for one: it is not played.");
        return;
    }
    logger::error("穿山甲普通广告加载好了，可以调用playad了");
    _is_ad_loaded = true;
    SDKBaseConfig::playad();
}

void PluginNotify::OnPlayed(std::string_view args) {
    if (args != RewardedKind) {
        logger::error("穿山甲全屏广告播放完成，可以发货了");
        _is_ad_full_loaded = false;
        return;
    }
    logger::error("穿山甲普通广告播放完成，可以发货了");
    _is_ad_loaded = false;
    SDKBaseConfig::adreward();
}

void PluginNotify::OnFailed(std::string_view args) {
    if (args != RewardedKind) {
        logger::error("The full-screen ad failed.");
        _is_ad_full_loaded = false;
        return;
    }
    logger::error("The rewarded video failed: nothing is paid.");
    _is_ad_loaded = false;
    SDKBaseConfig::adfailed();
}

void PluginNotify::OnPaymentResult(std::string_view args) {
    const std::vector<std::string_view> parts = Split(args, '|');
    const std::string payno(parts.size() > 1 ? parts[1] : std::string_view());
    Error("1支付完成，结果是 {0}", {LogMask::MaskParts(args, "|")});
    if (Code(parts[0]) != 0) {
        Error("1支付失败了，详细信息: {0}", {LogMask::Mask(payno)});
        SDKBaseConfig::payfailed();
        return;
    }
    // The aggregator's word is not a payment: the publisher's game server decides what was paid,
    // and the payment flow grants what it lists. The number stays pending until the second server's
    // pay query delivers or deletes it.
    Error("1支付成功可以发货 {0}: the order query decides what is granted", {LogMask::Mask(payno)});
    ThirdManager::Instance().Chaxun();
}

void PluginNotify::OnReissue(std::string_view args) {
    const std::vector<std::string_view> parts = Split(args, '|');
    const std::string payno(parts.size() > 1 ? parts[1] : std::string_view());
    const std::string id(parts.size() > 2 ? parts[2] : std::string_view());
    Error("2补单完成，结果是 {0}", {LogMask::MaskParts(args, "|")});
    if (Code(parts[0]) != 0) {
        Error("2支付失败了，详细信息: {0}", {LogMask::Mask(payno)});
        return;
    }
    Error("2补单成功可以发货 {0}, {1}", {LogMask::Mask(payno), id});
    // Starts the order query; only orders the publisher's game server lists as paid are granted.
    ThirdManager::Instance().BuDan(id);
    SDKBaseConfig::aftersendbuyitem(payno);
}

}  // namespace kor::SDKHelp
