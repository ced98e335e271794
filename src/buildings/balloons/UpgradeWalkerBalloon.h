// The balloon that suggests upgrading a house: offered while some residential building of the
// island is in use, at level 0 and not upgrading. That building becomes the target (picked at random
// among the fitting ones); if it is destroyed the balloon expires. The popup's green button moves
// the camera to it and opens its popup on the upgrade, and does nothing once the building is gone.
#pragma once

#include <vector>

#include "buildings/KorResidentialBuilding.h"
#include "buildings/balloons/WalkerBalloon.h"
#include "engine/core/Handle.h"

namespace kor {

class UpgradeWalkerBalloon final : public WalkerBalloon {
public:
    using WalkerBalloon::WalkerBalloon;
    ~UpgradeWalkerBalloon() override;

    bool IsAvailable() override;
    void OnCollected() override;
    Callback<void()> PopupAction() const override;

    KorResidentialBuilding* Target() const { return _target.Get(); }

protected:
    void OnExpired() override;

private:
    void OnTargetDestroyed(double gameTime);
    void StopListening();

    engine::Handle<KorResidentialBuilding> _target;
    // Found once per balloon and kept: the candidates of the last search.
    std::vector<KorResidentialBuilding*> _candidates;
};

}  // namespace kor
