/*
 * Maps a status and four flags to a row's look without touching any state, so equal inputs give
 * equal looks.
 */
#include "online/friends/FriendRowLook.h"

namespace kor {

FriendRowLook FriendRowLook::Of(FriendStatusType status, bool waiting, bool giftWaits, bool canSendGift, bool canVisit) {
    FriendRowLook look;
    const bool accepted = status == FriendStatusType::Accepted;
    look.FrameUsable = giftWaits;
    look.RequestShown = status == FriendStatusType::Suggested || status == FriendStatusType::Sent;
    look.RequestUsable = status == FriendStatusType::Suggested && !waiting;
    if (look.RequestShown) look.RequestKey = status == FriendStatusType::Suggested ? "send_request" : "request_sent";
    look.GiftShown = accepted;
    look.GiftUsable = accepted && !waiting && (giftWaits || canSendGift);
    // A waiting gift hides the chance to send one. Accepted with neither gives an empty key and an
    // unusable button; Declined and Unknown show no action but the visit.
    if (accepted) look.GiftKey = giftWaits ? "receive_gift" : canSendGift ? "bwpmenu.sendgift" : "";
    look.GiftBannerShown = accepted && giftWaits;
    look.VisitShown = status != FriendStatusType::Received;
    look.VisitUsable = look.VisitShown && canVisit;
    look.AnswerShown = status == FriendStatusType::Received;
    look.AnswerUsable = look.AnswerShown && !waiting;
    return look;
}

}  // namespace kor
