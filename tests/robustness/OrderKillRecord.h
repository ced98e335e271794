// What the payment order kill test and its child share: where the child finds the local publisher
// server (the test's, which outlives every kill), the player's channel identity, the product it buys
// and how many purchases one run makes, and the moments of a purchase at which it kills itself.
#pragma once

#include <string_view>

namespace kor::robustness {

struct OrderKillRecord {
    // Environment of the child: the server's address and request key.
    static constexpr const char* ServerUrlVariable = "KOR5_ORDER_KILL_SERVER";
    static constexpr const char* ServerKeyVariable = "KOR5_ORDER_KILL_KEY";
    static constexpr std::string_view ChannelUser = "order-kill-player";
    static constexpr std::string_view Product = "kor5.pp4.gold.50";
    static constexpr int Gold = 50;
    static constexpr int PurchasesPerRun = 3;

    // The moments (the child's third argument); each kills at the first such moment from the kill
    // frame on, AtFrame at the kill frame itself.
    enum Moment : int {
        AtFrame = 0,
        AfterOrderCreated = 1,   // the payment screen opens for a created order
        AfterPayment = 2,        // the channel's payment was taken by the server
        AfterClaimAnswer = 3,    // the claim was answered and the store announces the purchase
        SuccessPopupOpen = 4,    // the success popup shows
        AfterGrantBeforeSave = 5,  // the consumer granted it, the save not written yet
        Moments = 6,
    };
};

}  // namespace kor::robustness
