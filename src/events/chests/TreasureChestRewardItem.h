// An item of a reward row that lists a chest's content: a building's picture (up to 225 wide) with its
// construction price, or a currency's picture (up to 112 wide) without one; the particles behind it
// show only for a landmark. A row's item template sets it up; what it shows is the reward item's.
#pragma once

#include "engine/core/Handle.h"
#include "events/rewards/RewardItem.h"

namespace engine {
class GameObject;
}

namespace kor {

class CurrencyView;

class TreasureChestRewardItem final : public RewardItem {
public:
    static constexpr float BuildingMaxImageWidth = 225;
    static constexpr float CurrencyMaxImageWidth = 112;

    // Scene side (not owned; either may be null).
    void SetExtras(CurrencyView* price, engine::GameObject* particles);

    float MaxImageWidth() const override { return _maxImageWidth; }
    void Initialize(const RewardItemData& data) override;

    bool PriceShown() const;
    bool ParticlesShown() const;

private:
    engine::Handle<CurrencyView> _price;
    engine::Handle<engine::GameObject> _particles;
    float _maxImageWidth = CurrencyMaxImageWidth;
};

}  // namespace kor
