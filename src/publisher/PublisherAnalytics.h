// The publisher's analytics service as this build has it: no SDK of the service exists on this
// platform, so the calls are recorded in memory (the latest user, how often it was set, and the
// latest charges) for the game's own checks. Nothing is sent and nothing is logged: the user is the server's user id.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace kor {

class PublisherAnalytics {
public:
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
