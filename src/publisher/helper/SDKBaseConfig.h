// The publisher helper library's state and the operations the game calls on the publisher's plugin:
// the rewarded video (load, play once cached, reward once played), the full-screen ad, payments
// through the payment aggregators with their pending payment numbers (kept in the preferences under
// "all_pay_no_key"), statistics events, the library's set-up and its queries to the publisher's
// second server. Class-wide; main thread only.
//
// In this game only the rewarded video is used (through PublisherRewardedVideoPlugin); nothing calls
// init, the payments or the second-server queries. The plugin's user id (client_uuid) is registered
// with the log's redaction and, like payment numbers, never logged in full.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "foundation/messaging/Callback.h"
#include "publisher/helper/HttpHelper.h"
#include "publisher/helper/PluginNotify.h"

namespace kor::SDKHelp {

class SDKBaseConfig {
public:
    using VideoCallback = Callback<void(bool played)>;
    using PayCallback = Callback<void(bool paid)>;

    static constexpr std::string_view pay_save_key = "all_pay_no_key";
    static constexpr std::string_view ClientUuidSuffix = "tirun";
    static constexpr std::uint32_t DefaultSeed = 4574567;
    static constexpr std::string_view RewardedPlacementCode = "123";
    static constexpr std::string_view AlipayChannel = "12";
    static constexpr std::string_view WechatChannel = "13";
    static constexpr std::string_view ClientUuidSecret = "publisher.clientUuid";

    // The receiver of the plugin's messages; made by init or EnsurePluginNotify.
    static PluginNotify* m_PluginCom() { return _pluginCom.get(); }
    // The second server's client; made by init only.
    static HttpHelper* m_HttpGameCom() { return _httpGameCom.get(); }

    inline static std::vector<std::string> allpaynos;
    inline static std::string client_uuid;
    inline static std::string nick_name;
    inline static std::int32_t last_money = 0;
    inline static std::string last_itemid;
    inline static std::int32_t last_pay_floor_count = 0;

    // Makes the receiver of the plugin's messages unless it exists (the game's rewarded videos need
    // it, and nothing in the game calls init).
    static void EnsurePluginNotify();

    // Rewarded video. loadad keeps the callback and asks the plugin for a video; false (nothing kept,
    // nothing asked) while a video is cached.
    static bool loadad(VideoCallback callback);
    static void playad();
    // The video was played: the kept callback once, with true.
    static void adreward();
    // The video failed: the kept callback once, with false.
    static void adfailed();
    // Whether a load waits for its video.
    static bool HasVideoCallback() { return static_cast<bool>(_videoCallback); }

    static void loadadfull(const std::string& codeid);
    static void playadfull();

    // Aggregator payments, money in yuan.
    static void alipay(const std::string& itemid, const std::string& itemname, std::int32_t money, PayCallback callback);
    static void wechatpay(const std::string& itemid, const std::string& itemname, std::int32_t money, PayCallback callback);
    // The aggregator reported a failure: the payment's callback once, with false.
    static void payfailed();

    static void addpaykey(const std::string& no);
    static void delpaykey(const std::string& no);
    static void aftersendbuyitem(const std::string& payno) { delpaykey(payno); }

    static void onPlayerBuySuccess(const std::string& itemname, std::int32_t itemcount, const std::string& buyway,
                                   std::int32_t money);
    static void onPlayerLogin(const std::string& loginmode);
    static void onevent_pay();
    static void onevent_buy(const std::string& item, std::int32_t count, std::int32_t LastFloorCount);
    static void onevent_level(std::int32_t level);

    // The library's set-up: the receivers (the second server's client on `httpClient`, not owned),
    // the pending numbers from the preferences and the plugin's user id.
    static void init(engine::HttpClient* httpClient);

    static void queryNoSendItemPay();
    static void querylogin();
    static void queryversion();
    static void sendexchangecode(const std::string& excode);

    static void SetSeed(std::uint32_t seed);
    static std::string RangeRandomInt(std::int32_t low, std::int32_t high);

    // Back to the state of a new process (tests): receivers dropped, flags and lists cleared.
    static void Reset();

private:
    static void Pay(std::string_view channel, const std::string& itemid, const std::string& itemname,
                    std::int32_t money, PayCallback callback);
    static std::string JoinedPayNumbers();

    inline static std::unique_ptr<PluginNotify> _pluginCom;
    inline static std::unique_ptr<HttpHelper> _httpGameCom;
    inline static VideoCallback _videoCallback;
    inline static PayCallback _pb;
    inline static std::mt19937 _random{DefaultSeed};
};

}  // namespace kor::SDKHelp
