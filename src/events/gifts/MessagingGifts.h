// The holder of gifts that arrive by push message: each gift is the key-value data of one message,
// kept until it is claimed. The push-message service never is available in this build, so the
// holder stays empty and nothing listens to it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "events/rewards/Reward.h"
#include "foundation/messaging/Event.h"

namespace kor {

class ITileConfiguration;
class RewardProperties;

class MessagingGifts {
public:
    using Gift = std::map<std::string, std::string>;

    // Raised when a gift arrives (only the push-message service delivers them).
    Event<void()>& ReceivedGiftEvent() { return _receivedGiftEvent; }

    bool HasUnclaimedGift() const { return !_gifts.empty(); }
    // The sum of every unclaimed gift's reward, in arrival order; the holder is empty afterwards.
    Reward ClaimGift(ITileConfiguration& configuration, const RewardProperties& limits) {
        Reward total;
        for (const Gift& gift : _gifts) total = total + Reward::ParseFromFirebaseMessage(gift, configuration, limits);
        _gifts.clear();
        return total;
    }

private:
    std::vector<Gift> _gifts;
    Event<void()> _receivedGiftEvent;
};

}  // namespace kor
