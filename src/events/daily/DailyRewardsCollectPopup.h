// The daily reward's collect popup: today's amount, with an offer to double it by watching a video
// while one can be shown and today's reward is not doubled yet. A watched video rolls the amount up
// to the doubled one and shows the doubled badge; a video that fails, is cancelled or cannot start
// leaves the amount as it was and the popup usable. Collecting plays the collect animation, then pays
// every stored reward through the manager (today's flies to its counter) and closes the popup.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "currency/Currency.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "events/daily/DailyRewardCollectStyle.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/ToggleableInteractionPopup.h"
#include "presentation/tweening/FlutteringImageSystem.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class DailyRewardsManager;
class SpriteLibrary;
class Timing;

class DailyRewardsCollectPopup final : public ToggleableInteractionPopup {
public:
    static constexpr const char* ScreenName = "daily_reward_collect";
    // Pauses of the doubling animation around the amount's roll, and before paying.
    static constexpr float DoublingPause = 0.2f;
    static constexpr float PayPause = 0.5f;

    struct Parts {
        // The video offer: the line asking for a video and its watch button.
        engine::GameObject* Subtitle = nullptr;
        std::vector<engine::Image*> CurrencyIcons;
        engine::GameObject* CollectIcon = nullptr;
        LocalizedText* AmountText = nullptr;
        NumberTweenHelper* AmountTweener = nullptr;
        engine::ParticleSystem* CollectParticles = nullptr;
        tweening::Tweener* CollectTweener = nullptr;
        engine::GameObject* Pling = nullptr;
        engine::GameObject* Rays = nullptr;
        engine::GameObject* DoubledBadge = nullptr;
        tweening::Tweener* DoubledBadgeTweener = nullptr;
        LocalizedText* DoubledBadgeText = nullptr;
        LocalizedText* BadgeText = nullptr;
        engine::GameObject* CurrencyParticlesParent = nullptr;
        // By currency name: "Cash", "SilverKey", "GoldKey", "Token". A style without an icon takes the
        // currency's large picture of the game's atlas at Initialize, as does the template image of
        // its drifting pictures.
        std::map<std::string, DailyRewardCollectStyle> Styles;
        std::map<std::string, engine::Image*> FlutteringTemplates;
        // The pictures the view was made with, kept as long as the popup lives.
        std::shared_ptr<SpriteLibrary> Sprites;
    };

    // The popup in code on the popup canvas.
    static DailyRewardsCollectPopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned).
    void SetParts(Parts parts);
    using ToggleableInteractionPopup::Initialize;
    // The game's daily rewards and clocks (not owned; both outlive the scene). Starts the drifting
    // images of every style on the clocks.
    void Initialize(DailyRewardsManager& manager, const Timing& timing);

    std::string AnalyticsScreenName() const override { return ScreenName; }
    void Open(PopupRequestPtr request) override;
    void OnCollectClicked();
    void OnWatchVideoClicked();

    const Currency& TodaysReward() const { return _todaysReward; }
    bool IsVideoOffered() const;
    bool IsDoubledBadgeShown() const;
    bool IsDoublingAnimationRunning() const { return _doublingAnimation.IsRunning(); }
    bool IsCollecting() const { return _collecting; }
    // The drifting images of the reward's style, or none.
    const FlutteringImageSystem* ActiveFlutteringSystem() const { return _activeFluttering.Get(); }

protected:
    void Closed() override;

private:
    void OnVideoDoubled(const Currency& doubled);
    void OnVideoCanceled();
    void ShowOfferDone();
    engine::Routine DoublingRoutine(Currency from, Currency to);
    engine::Routine CollectRoutine();

    engine::Handle<engine::GameObject> _subtitle, _collectIcon, _pling, _rays, _doubledBadge, _currencyParticlesParent;
    std::vector<engine::Handle<engine::Image>> _currencyIcons;
    engine::Handle<LocalizedText> _amountText, _doubledBadgeText, _badgeText;
    engine::Handle<NumberTweenHelper> _amountTweener;
    engine::Handle<engine::ParticleSystem> _collectParticles;
    engine::Handle<tweening::Tweener> _collectTweener, _doubledBadgeTweener;
    std::map<std::string, DailyRewardCollectStyle> _styles;
    std::map<std::string, engine::Handle<engine::Image>> _flutteringTemplates;
    std::shared_ptr<SpriteLibrary> _sprites;

    DailyRewardsManager* _manager = nullptr;  // not owned
    Currency _todaysReward = Currency::Invalid;
    engine::Coroutine _doublingAnimation;
    engine::Coroutine _collectRoutine;
    engine::Handle<FlutteringImageSystem> _activeFluttering;
    bool _collecting = false;
};

}  // namespace kor
