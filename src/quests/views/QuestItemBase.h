// Base of a quest's row in the quest popup: its description, its type's picture, the reward (the
// first currency: its icon and amount, or "collected"), the collect button and the banner over a
// finished row. Collecting plays a short animation, pays the reward (which flies from the row to the
// balances, with the currency's reward burst at its icon) and then reports where the row's picture stood, so the popup can fly it on.
#pragma once

#include <cstdint>

#include "currency/Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/messaging/Event.h"
#include "localization/LocalizedText.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/tweening/Tweener.h"
#include "quests/Quest.h"

namespace kor {

class QuestItemBase : public engine::Component {
public:
    // How long a row without banner and text tweeners waits after a collection, in unscaled seconds.
    static constexpr float CollectAnimationSeconds = 0.6f;

    using CollectAnimationFinishedHandler = Callback<void(engine::Vector3 from, QuestSpriteType questSpriteType)>;

    QuestItemBase() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; any may be null).
    struct Parts {
        LocalizedText* Description = nullptr;
        LocalizedText* RewardLabel = nullptr;
        engine::Image* RewardIcon = nullptr;
        engine::Image* TypeIcon = nullptr;
        engine::Button* CollectButton = nullptr;
        engine::Image* Banner = nullptr;  // shown and hidden with its object
        LocalizedText* BannerText = nullptr;
        CurrencyAnimationSource* AnimationSource = nullptr;
        // Played as the reward is collected; the row waits for both, then puts them back at their start.
        tweening::Tweener* TextTweener = nullptr;
        tweening::Tweener* BannerTweener = nullptr;
    };
    void SetParts(const Parts& parts);

    // quest is not owned; it outlives the row or sees it deinitialised first.
    virtual void Initialize(Quest& quest);
    virtual void Deinitialize();
    // The collect button: collects an achieved quest with its animation; nothing otherwise.
    void OnClaimRewardClicked();

    const Quest* ShownQuest() const { return _quest; }
    bool IsCollecting() const { return _collecting.IsRunning(); }
    // Whether the collect button takes a tap now.
    bool CanCollect() const;
    // The banner's key while shown ("rewards.collect" or "button.done"), else empty.
    const std::string& BannerKey() const { return _bannerKey; }
    // While collecting, the banner and its text draw over the list's edges as they swell.
    bool BannerDrawsOverMasks() const { return _bannerSwapped; }

    Event<void(engine::Vector3 from, QuestSpriteType questSpriteType)> CollectAnimationFinishedEvent;

protected:
    void UpdateLook();
    virtual void UpdateProgress() = 0;
    Quest* ItemQuest() const { return _quest; }
    void OnDisable() override;
    void OnDestroy() override { Deinitialize(); }

private:
    engine::Routine CollectRoutine();
    // The reward burst of the collected currency at the reward's icon, when the scene has one.
    void PlayRewardParticles(const Currency& reward);
    void DrawReward();
    void SetBanner(const char* key);
    // Both collect tweeners stopped and back at their start.
    void ResetCollectTweeners();
    // The banner and its text in the interface material that masks do not clip, the banner's own
    // material remembered; and that material given back to both (nothing when not swapped).
    void SwapBannerMaterial();
    void RestoreBannerMaterial();

    Quest* _quest = nullptr;  // not owned
    engine::Handle<LocalizedText> _description;
    engine::Handle<LocalizedText> _rewardLabel;
    engine::Handle<engine::Image> _rewardIcon;
    engine::Handle<engine::Image> _typeIcon;
    engine::Handle<engine::Button> _collectButton;
    engine::Handle<engine::Image> _banner;
    engine::Handle<LocalizedText> _bannerText;
    engine::Handle<CurrencyAnimationSource> _animationSource;
    engine::Handle<tweening::Tweener> _textTweener;
    engine::Handle<tweening::Tweener> _bannerTweener;
    engine::Coroutine _collecting;
    std::string _bannerKey;
    const engine::Material* _bannerMaterial = nullptr;  // not owned: the banner's own, while swapped
    bool _bannerSwapped = false;
};

}  // namespace kor
