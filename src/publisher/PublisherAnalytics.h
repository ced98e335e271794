// The publisher's analytics service as this build has it: no SDK of the service exists on this
// platform, so the calls are recorded in memory (the service's starts with the advertiser-id switch,
// the latest user, how often it was set, and the latest charges) for the game's own checks. Nothing
// is sent and nothing is logged: the user is the server's user id. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kor {

class PublisherAnalytics {
public:
    // One start of the service: its app identifier, channel (empty: none), the game's version, and
    // whether it came with properties (the second form of the start).
    struct StartCall {
        std::string AppId, Channel, Version;
        bool WithProperties = false;
        bool operator==(const StartCall&) const = default;
    };

    static void EnableAdvertiserIdCollection(bool enable) { State().advertiserIdCollection = enable; }
    static void Start(std::string_view appId, std::string_view channel, std::string_view version) {
        State().starts.push_back({std::string(appId), std::string(channel), std::string(version), false});
    }
    // The start with properties; none are given in this game, so only their presence is kept.
    static void StartWithProperties(std::string_view appId, std::string_view channel, std::string_view version) {
        State().starts.push_back({std::string(appId), std::string(channel), std::string(version), true});
    }
    static const std::optional<bool>& AdvertiserIdCollection() { return State().advertiserIdCollection; }
    static const std::vector<StartCall>& Starts() { return State().starts; }

    // The user of the events that follow: the server's user id after a login or registration.
    static void SetUser(std::string_view userId) {
        State().user = std::string(userId);
        ++State().setUserCalls;
    }
    static const std::string& User() { return State().user; }

    // A paid order: its id, the product, the amount in the currency's smallest unit (fen for "CNY")
    // and the payment method (empty when unknown).
    struct Charge {
        std::string orderId;
        std::string product;
        std::int64_t amount = 0;
        std::string currency;
        std::string paymentMethod;
    };
    // The record keeps the latest charges only.
    static constexpr std::size_t MaxCharges = 256;
    static void OnChargeSuccess(Charge charge) {
        std::deque<Charge>& charges = State().charges;
        charges.push_back(std::move(charge));
        while (charges.size() > MaxCharges) charges.pop_front();
    }
    static const std::deque<Charge>& Charges() { return State().charges; }
    static std::size_t SetUserCalls() { return State().setUserCalls; }
    static void Clear() { State() = {}; }

private:
    struct Recorded {
        std::optional<bool> advertiserIdCollection;
        std::vector<StartCall> starts;
        std::string user;
        std::size_t setUserCalls = 0;
        std::deque<Charge> charges;
    };
    static Recorded& State() {
        static Recorded recorded;
        return recorded;
    }
};

}  // namespace kor
