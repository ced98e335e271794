// The item shown big under the chest while it flies out: a building's picture and name with its
// price, or a currency's picture and amount. It pops in (the drop sound a moment later) and, when the
// next tap comes, vanishes and removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Callback.h"

namespace engine {
class GameObject;
}

namespace kor {

class BuildingImage;
class CurrencyView;
class LocalizedText;
struct RewardItemData;
namespace tweening {
class Tweener;
}

class TreasureChestSingleRewardItem final : public engine::Component {
public:
    static constexpr float DropSoundDelay = 0.3f;

    struct Parts {
        BuildingImage* Picture = nullptr;
        LocalizedText* Name = nullptr;
        CurrencyView* Price = nullptr;
        engine::GameObject* Particles = nullptr;  // shown for a landmark
        tweening::Tweener* Appear = nullptr;
        tweening::Tweener* Vanish = nullptr;
    };

    TreasureChestSingleRewardItem();
    // Scene side (not owned).
    void SetParts(const Parts& parts);

    void Initialize(const RewardItemData& item);
    void Vanish();

    bool IsVanishing() const { return _vanishing; }
    bool PriceShown() const;

protected:
    void OnDestroy() override;

private:
    void OnVanished(tweening::Tweener& tweener);

    engine::Handle<BuildingImage> _picture;
    engine::Handle<LocalizedText> _name;
    engine::Handle<CurrencyView> _price;
    engine::Handle<engine::GameObject> _particles;
    engine::Handle<tweening::Tweener> _appear;
    engine::Handle<tweening::Tweener> _vanish;
    bool _vanishing = false;
    Callback<void(tweening::Tweener&)> _vanishHandler{
        Callback<void(tweening::Tweener&)>::Bind(this, &TreasureChestSingleRewardItem::OnVanished)};
};

}  // namespace kor
