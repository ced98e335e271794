// What the payment order kill test and its child share: where the child finds the local publisher
// server (the test's, which outlives every kill), the player's channel identity, the products one run
// buys with what each grants, and the moments of a purchase at which it kills itself.
#pragma once

#include <array>
#include <string_view>

namespace kor::robustness {

struct OrderKillRecord {
    // Environment of the child: the server's address and request key.
    static constexpr const char* ServerUrlVariable = "KOR5_ORDER_KILL_SERVER";
    static constexpr const char* ServerKeyVariable = "KOR5_ORDER_KILL_KEY";
    // The index in Products of the run's first purchase (0 when unset).
    static constexpr const char* FirstProductVariable = "KOR5_ORDER_KILL_FIRST";
    static constexpr std::string_view ChannelUser = "order-kill-player";
    // What one run buys, in turn, and what each grants through its own consumer: a gold pack (the
    // shop's), the silver chest of the one-time offer (a chest opened), the crane offer's two cranes
    // and the flying start package.
    struct Bought {
        std::string_view product;
        int gold = 0;
        int cash = 0;
        int cranes = 0;
        int silverChests = 0;
    };
    static constexpr std::array<Bought, 4> Products = {{
        {"kor5.pp4.gold.50", 50, 0, 0, 0},
        {"kor5.pp4.chest.silver.oto", 0, 0, 0, 1},
        {"kor5.pp4.craneoffer.2", 0, 0, 2, 0},
        {"kor5.pp4.flyingstartdeal", 50, 2500000, 0, 0},
    }};
    static constexpr int PurchasesPerRun = static_cast<int>(Products.size());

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
