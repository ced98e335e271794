// The request of the reward popup: a reward received outside the normal play (a gift, a rewarded
// video's keys), granted when the popup closes. Not dismissable, over the modal background. The
// buildings it gives go to the warehouse marked with the request's source: a gift is a gift, a
// video's reward is not.
#pragma once

#include "buildings/WarehouseSource.h"
#include "events/rewards/Reward.h"
#include "foundation/messaging/Callback.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class ReceiveRewardPopup;

class ReceiveRewardPopupRequest final : public PopupRequest {
public:
    // Called with the reward as given, once it has been given.
    using CollectAction = Callback<void(const Reward& reward)>;

    ReceiveRewardPopupRequest(Reward reward, bool enqueue, CollectAction onCollect = {},
                              WarehouseSource source = WarehouseSource::Gift)
        : PopupRequest(PopupType::Of<ReceiveRewardPopup>(), enqueue, /*dismissable=*/false,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _reward(std::move(reward)),
          _onCollect(std::move(onCollect)),
          _source(source) {}

    const Reward& GetReward() const { return _reward; }
    const CollectAction& OnCollect() const { return _onCollect; }
    WarehouseSource Source() const { return _source; }

private:
    Reward _reward;
    CollectAction _onCollect;
    WarehouseSource _source;
};

}  // namespace kor
