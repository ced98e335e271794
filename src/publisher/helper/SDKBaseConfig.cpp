/*
 * Sends ad, payment and statistics requests to the plugin and keeps the state needed until the
 * answers come back through PluginNotify. For a rewarded video, loadad stores the callback, the
 * "cached" message leads to playad, and the "played" or "failed" message leads to adreward or
 * adfailed, which use that callback up. The ad flags live in PluginNotify and decide here whether
 * a load or a play is let through. Payment numbers are held in allpaynos and written to the
 * preferences on each change, and init reads them back.
 */
#include "publisher/helper/SDKBaseConfig.h"

#include <utility>

#include "engine/core/LogRedaction.h"
#include "engine/platform/Preferences.h"
#include "publisher/helper/LogMask.h"
#include "publisher/helper/Plugin.h"
#include "publisher/helper/TimeUtil.h"
#include "publisher/helper/logger.h"

namespace kor::SDKHelp {
namespace {

// An error line of the caller's (the log manager names the caller's method).
void Error(std::string_view format, std::initializer_list<std::string> args,
           const std::source_location& caller = std::source_location::current()) {
    const std::vector<std::string> values(args);
    logger::error(format, std::span<const std::string>(values), caller);
}

// The separator goes only between parts: {"a", "b"} with "," gives "a,b", and an empty list gives
// an empty text.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : std::string(separator)) + parts[i];
    return text;
}

// Masks each number before joining, so the commas stay visible and a log line still shows how many
// numbers there are.
std::string MaskedList(const std::vector<std::string>& parts) {
    std::vector<std::string> masked;
    for (const std::string& part : parts) masked.push_back(LogMask::Mask(part));
    return Joined(masked, ",");
}

}  // namespace

void SDKBaseConfig::EnsurePluginNotify() {
    // Constructing the receiver registers it on the message bus, so the test keeps repeated calls
    // from registering a second one.
    if (!_pluginCom) _pluginCom = std::make_unique<PluginNotify>();
}

bool SDKBaseConfig::loadad(VideoCallback callback) {
    if (PluginNotify::_is_ad_loaded) {
        logger::error("已经加载普通广告了，可以直接playad了");
        return false;
    }
    // Stored before the plugin is asked: PluginNotify plays a cached video only if a callback is
    // waiting, so an answer arriving during the call would otherwise be dropped.
    _videoCallback = std::move(callback);
    // The last text is "0" here and "1" in loadadfull. "0" equals PluginNotify::RewardedKind, by
    // which the receiver tells the answers for the two kinds of ad apart.
    Plugin::CallFunction("loadAd", {std::string(RewardedPlacementCode), std::string("1"), std::string("1"), std::string("0")});
    return true;
}

// PluginNotify calls this right after setting the flag. The flag stays set while the video plays,
// so loadad refuses a new load until the "played" or "failed" message clears it.
void SDKBaseConfig::playad() {
    if (!PluginNotify::_is_ad_loaded) {
        logger::error("还没有加载普通广告，请先调用loadad");
        return;
    }
    Plugin::CallFunction("playAd", {std::string("0")});
}

// PluginNotify clears _is_ad_loaded before calling this, so a loadad made from inside the callback
// is accepted.
void SDKBaseConfig::adreward() {
    // Cleared before the call: a repeated "played" pays nothing, and the callback may load again.
    VideoCallback callback = std::exchange(_videoCallback, VideoCallback());
    if (callback) callback(true);
}

void SDKBaseConfig::adfailed() {
    // Taken out first, as in adreward: a load started by the callback stores its own callback,
    // which must not be wiped afterwards.
    VideoCallback callback = std::exchange(_videoCallback, VideoCallback());
    if (callback) callback(false);
}

// No callback is kept for a full-screen ad; its answers only change _is_ad_full_loaded.
void SDKBaseConfig::loadadfull(const std::string& codeid) {
    if (PluginNotify::_is_ad_full_loaded) {
        logger::error("已经加载全屏广告了，可以直接playad了");
        return;
    }
    Plugin::CallFunction("loadAd", {codeid, std::string("1"), std::string("1"), std::string("1")});
}

void SDKBaseConfig::playadfull() {
    if (!PluginNotify::_is_ad_full_loaded) {
        logger::error("还没有加载全屏广告，请先调用loadad");
        return;
    }
    Plugin::CallFunction("playAd", {std::string("1")});
}

void SDKBaseConfig::alipay(const std::string& itemid, const std::string& itemname, std::int32_t money,
                           PayCallback callback) {
    Pay(AlipayChannel, itemid, itemname, money, std::move(callback));
}

void SDKBaseConfig::wechatpay(const std::string& itemid, const std::string& itemname, std::int32_t money,
                              PayCallback callback) {
    Pay(WechatChannel, itemid, itemname, money, std::move(callback));
}

void SDKBaseConfig::Pay(std::string_view channel, const std::string& itemid, const std::string& itemname,
                        std::int32_t money, PayCallback callback) {
    // Widened before multiplying, since the product can exceed 32 bits: 30,000,000 yuan is
    // 3,000,000,000 fen, above the int32 limit of 2,147,483,647.
    const std::int64_t fen = static_cast<std::int64_t>(money) * 100;
    last_money = money;
    last_itemid = itemid;
    last_pay_floor_count = 0;
    _pb = std::move(callback);
    const std::string payno = Plugin::CallFunctionString("newUuid", {});
    // The number is in the preferences before the payment is requested, so a process that ends
    // during the payment can still find it through init.
    addpaykey(payno);
    Plugin::CallFunction("commonpay", {std::string(channel), itemname, std::to_string(fen), "购买" + itemname,
                                       "1_" + itemid, client_uuid, std::string(), payno});
}

// Emptying _pb first means a repeated failure calls nothing, and the callback may start another
// payment. The failed payment's number stays in allpaynos; only delpaykey takes a single number
// out.
void SDKBaseConfig::payfailed() {
    PayCallback callback = std::exchange(_pb, PayCallback());
    if (callback) callback(false);
}

std::string SDKBaseConfig::JoinedPayNumbers() { return Joined(allpaynos, ","); }

void SDKBaseConfig::addpaykey(const std::string& no) {
    allpaynos.push_back(no);
    logger::error("addpaykey count = " + std::to_string(allpaynos.size()));
    // The whole list is rewritten under one key as comma-separated text, so a number must not
    // contain a comma itself.
    engine::Preferences::SetString(pay_save_key, JoinedPayNumbers());
    engine::Preferences::Save();
    Error("addpaykey save orgdata = {0}", {MaskedList(allpaynos)});
}

void SDKBaseConfig::delpaykey(const std::string& no) {
    // Runs from the back so that erasing never shifts an entry still to be tested, and removes
    // every equal one. Deleting "a" from {"a", "b", "a"} erases index 2, keeps index 1 and erases
    // index 0, leaving {"b"}.
    for (std::size_t i = allpaynos.size(); i-- > 0;) {
        const bool equal = allpaynos[i] == no;
        Error("test no = {0}, {1}, {2}", {LogMask::Mask(no), LogMask::Mask(allpaynos[i]), equal ? "True" : "False"});
        if (equal) allpaynos.erase(allpaynos.begin() + static_cast<std::ptrdiff_t>(i));
    }
    logger::error("delpaykey count = " + std::to_string(allpaynos.size()));
    if (!allpaynos.empty()) {
        engine::Preferences::SetString(pay_save_key, JoinedPayNumbers());
        engine::Preferences::Save();
        Error("2 delpaykey save orgdata = {0}", {MaskedList(allpaynos)});
    } else {
        allpaynos.clear();
        // With nothing pending the key itself is removed, so the next init finds no key and skips
        // the parsing.
        engine::Preferences::DeleteKey(pay_save_key);
        engine::Preferences::Save();
        Error("1 delpaykey save orgdata = {0}", {std::string()});
    }
}

void SDKBaseConfig::onPlayerBuySuccess(const std::string& itemname, std::int32_t itemcount, const std::string& buyway,
                                       std::int32_t money) {
    logger::error("onPlayerBuySuccess onEventPurchase");
    Plugin::CallFunction("onEventPurchase", {std::string("item"), itemname, std::string(), itemcount, buyway,
                                             std::string("¥"), money});
}

void SDKBaseConfig::onPlayerLogin(const std::string& loginmode) {
    logger::error("onPlayerLogin onEventRegister");
    Plugin::CallFunction("onEventRegister", {loginmode});
}

// Reports the amount and item that the last Pay call stored, so it belongs after a payment was
// started; before one it sends amount 0 and an empty item.
void SDKBaseConfig::onevent_pay() {
    Plugin::CallFunction("tkEvent", {std::string("um_plus_game_pay"),
                                     "game_cash#" + std::to_string(last_money) + ",game_item#" + last_itemid});
}

void SDKBaseConfig::onevent_buy(const std::string& item, std::int32_t count, std::int32_t LastFloorCount) {
    // Integer division rounds down to a step of 20, so nearby floors are reported as one level: 47
    // / 20 is 2, giving 40, and 19 gives 0.
    const std::int32_t level = LastFloorCount / 20 * 20;
    Plugin::CallFunction("tkEvent", {std::string("um_plus_game_buy"), "game_item#" + item + ",game_amount#" +
                                                                          std::to_string(count) + ",game_level#" +
                                                                          std::to_string(level)});
}

void SDKBaseConfig::onevent_level(std::int32_t level) {
    Plugin::CallFunction("tkEvent", {std::string("um_plus_game_level"),
                                     "game_level#" + std::to_string(level) + ",game_status#1"});
}

void SDKBaseConfig::init(engine::HttpClient* httpClient) {
    EnsurePluginNotify();
    if (!_httpGameCom) _httpGameCom = std::make_unique<HttpHelper>(httpClient);
    // Stored numbers are appended to allpaynos, so the list should be empty here, as it is at
    // process start or after Reset.
    if (engine::Preferences::HasKey(pay_save_key)) {
        const std::string stored = engine::Preferences::GetString(pay_save_key);
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Splits at each comma and keeps empty parts: "a,,b" gives "a", "" and "b". The <= lets a
        // trailing comma yield one last empty part; the loop below drops the empty ones.
        while (start <= stored.size()) {
            const std::size_t end = stored.find(',', start);
            parts.push_back(stored.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // Logged before the next loop, which moves the texts out of parts.
        Error("int orgdata = {0}", {MaskedList(parts)});
        for (std::string& part : parts)
            if (!part.empty()) allpaynos.push_back(std::move(part));
    }
    client_uuid = Plugin::CallFunctionString("getuid", {}) + std::string(ClientUuidSuffix);
    // Registered as soon as the id is known, so that later log lines can have it redacted.
    engine::LogRedaction::SetSecret(ClientUuidSecret, client_uuid);
    Error("xxxxxxxxxxxxx cur_time = {0}", {TimeUtil::GetDateString()});
}

void SDKBaseConfig::queryNoSendItemPay() {
    // Without init there is no client, and without pending numbers nothing to ask; in both cases
    // no query is sent.
    if (_httpGameCom && !allpaynos.empty()) _httpGameCom->querypay(JoinedPayNumbers());
}

void SDKBaseConfig::querylogin() {
    if (_httpGameCom) _httpGameCom->sendlogin();
}

void SDKBaseConfig::queryversion() {
    if (_httpGameCom) _httpGameCom->queryversion();
}

void SDKBaseConfig::sendexchangecode(const std::string& excode) {
    if (_httpGameCom) _httpGameCom->sendexchangecode(excode);
}

void SDKBaseConfig::SetSeed(std::uint32_t seed) { _random = std::mt19937(seed); }

std::string SDKBaseConfig::RangeRandomInt(std::int32_t low, std::int32_t high) {
    // Both ends are included, and 64 bits hold even the full int32 range of 4,294,967,296 values.
    // With low 5 and high 9 the span is 5, so a next of 12 gives 5 + 12 % 5, which is "7".
    const std::int64_t span = static_cast<std::int64_t>(high) - low + 1;
    // The generator's next non-negative 31-bit integer.
    const std::int64_t next = static_cast<std::int64_t>(_random() & 0x7fffffffu);
    // When high is below low the span is zero or negative; the test then returns low and avoids a
    // division by zero.
    return std::to_string(low + (span > 0 ? next % span : 0));
}

// Leaves the preferences and the plugin installed in Plugin alone, so a later init reads the
// stored payment numbers again.
void SDKBaseConfig::Reset() {
    _pluginCom.reset();
    _httpGameCom.reset();
    _videoCallback = VideoCallback();
    _pb = PayCallback();
    PluginNotify::_is_ad_loaded = false;
    PluginNotify::_is_ad_full_loaded = false;
    allpaynos.clear();
    client_uuid.clear();
    nick_name.clear();
    last_money = 0;
    last_itemid.clear();
    last_pay_floor_count = 0;
    engine::LogRedaction::SetSecret(ClientUuidSecret, std::string());
    // Restarts the generator, so RangeRandomInt repeats the sequence of a new process.
    SetSeed(DefaultSeed);
}

}  // namespace kor::SDKHelp
