// The level-up popup: congratulates the player on the new level, shows the buildings it unlocks in a
// row that slides in (each opens its preview) and the level's reward, and reports the new level to
// the publisher's channel SDK. The reward is paid when the popup closes, exactly once however it
// closes; the continue button shows once the row has come in.
#pragma once

#include "engine/ui/Text.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "currency/Currencies.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "events/LevelUpBuilding.h"
#include "events/LevelUpRewardItem.h"
#include "events/rewards/FastRewardsScrollRect.h"
#include "presentation/popups/Popup.h"
#include "presentation/screens/ScreenView.h"

namespace kor {

class BuildingProperties;
class GameState;
class IChannelRoleData;
class OneTimeOfferManager;

class LevelUpPopup final : public Popup {
public:
    static constexpr float TweenerDelay = 0.5f;

    // The scene's templates: one building item or one reward item under the parent.
    using BuildingTemplate = std::function<LevelUpBuilding&(engine::GameObject& parent)>;
    using RewardTemplate = std::function<LevelUpRewardItem&(engine::GameObject& parent)>;

    struct Parts {
        engine::Text* Title = nullptr;
        engine::Text* Subtitle = nullptr;
        FastRewardsScrollRect* Row = nullptr;
        engine::GameObject* BuildingParent = nullptr;
        BuildingTemplate Building;
        engine::GameObject* RewardParent = nullptr;
        RewardTemplate Reward;
        engine::GameObject* ContinueButton = nullptr;
        tweening::Tweener* HeaderTweener = nullptr;
        std::vector<tweening::Tweener*> OpenTweeners;
    };

    // The popup in code on the popup canvas: a panel with the title, the subtitle, the row of
    // buildings, the reward and the continue button.
    static LevelUpPopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned).
    void SetParts(Parts parts);
    using Popup::Initialize;
    // The game state that pays the reward, every building's configuration in configuration order, the
    // channel SDK's role data (none: nothing reported) and the one-time offers asked for an offer as
    // the popup closes (none: nothing follows). None is owned; all outlive the scene.
    void Initialize(GameState& gameState, std::vector<const BuildingProperties*> allBuildings,
                    IChannelRoleData* roleData, OneTimeOfferManager* oneTimeOffers = nullptr);

    std::string AnalyticsScreenName() const override { return std::string(ScreenView::ScreenPopupLevelUp); }
    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;
    void OnContinueClicked();

    std::int32_t Level() const { return _level; }
    bool HasPendingReward() const { return _pending.has_value(); }
    // The continue button shows (it waits for the row to come in).
    bool IsContinueShown() const;
    const std::vector<engine::Handle<LevelUpRewardItem>>& RewardItems() const { return _rewardItems; }

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    void Fill(const std::vector<const BuildingProperties*>& buildings, const Currencies& reward);
    engine::Routine AnimationRoutine();
    void OnRowAnimationFinished();
    void ShowContinue(bool shown);
    void ReleaseFrameRate();

    engine::Handle<engine::Text> _title, _subtitle;
    engine::Handle<FastRewardsScrollRect> _row;
    engine::Handle<engine::GameObject> _buildingParent, _rewardParent, _continueButton;
    BuildingTemplate _buildingTemplate;
    RewardTemplate _rewardTemplate;
    engine::Handle<tweening::Tweener> _headerTweener;
    std::vector<engine::Handle<tweening::Tweener>> _openTweeners;

    GameState* _gameState = nullptr;              // not owned
    IChannelRoleData* _roleData = nullptr;        // not owned
    OneTimeOfferManager* _oneTimeOffers = nullptr;  // not owned
    std::vector<const BuildingProperties*> _allBuildings;  // not owned: the configuration's
    std::int32_t _level = 0;
    std::optional<Currencies> _pending;
    // An offer is asked for once per opening; queued unless the player tapped continue.
    bool _offerPending = false;
    bool _enqueueOneTimeOffer = true;
    std::vector<engine::Handle<LevelUpRewardItem>> _rewardItems;
    engine::Coroutine _animation;
    bool _unlimitedFrames = false;
};

}  // namespace kor
