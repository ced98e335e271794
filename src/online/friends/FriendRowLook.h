// What a friend row shows and lets the player press, by the relation and the row's state: a request
// received offers accept and decline; a suggestion offers a request, which reads "sent" once made; an
// accepted friend offers a gift to receive (the whole row then takes the tap), a gift to send, or the
// countdown until the next one. A pure table, so the rows and their tests read one rule.
#pragma once

#include <string>

#include "online/friends/FriendStatusType.h"

namespace kor {

struct FriendRowLook {
    bool FrameUsable = false;
    bool RequestShown = false;
    bool RequestUsable = false;
    std::string RequestKey{};
    bool GiftShown = false;
    bool GiftUsable = false;
    // Empty: the gift button shows the cooldown's countdown.
    std::string GiftKey{};
    bool GiftBannerShown = false;
    bool VisitShown = false;
    bool VisitUsable = false;
    bool AnswerShown = false;  // accept and decline
    bool AnswerUsable = false;

    // `waiting`: the row awaits an answer; `canVisit`: the entry may be visited by the player signed in.
    static FriendRowLook Of(FriendStatusType status, bool waiting, bool giftWaits, bool canSendGift, bool canVisit);

    bool operator==(const FriendRowLook&) const = default;
};

}  // namespace kor
