// The chest of the chest popup's small scene and its tap logic: it is given the content's items
// (landmarks last) and lets one fly out per accepted tap once its animation has opened it. Taps on
// the open chest closer than TapCooldown (unscaled time, the engine's clock) reward nothing; every
// tap is reported. A landmark stops the taps and has the animation present it; the last item makes
// the chest close. The animation calls OnChestOpened, OnChestLandmarkOpened and OnChestClosed; the
// popup's views follow the events. Focus loss (another popup over this one) stops the taps and the
// animation's sounds until the focus comes back.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "events/rewards/RewardItemData.h"
#include "foundation/config/TreasureChestType.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace kor {

class AnimationSfxTrigger;
class BuildingProperties;
class TreasureChestAnimator;
class TreasureChestFlyingReward;
namespace tweening {
class Tweener;
}

class TreasureChestView final : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr double TapCooldown = 0.5;
    // Where an item's particles start, above the chest (world units).
    static constexpr float ParticleHeight = 2.0f;

    using FlyingRewardTemplate = std::function<TreasureChestFlyingReward&(engine::GameObject& parent)>;
    using TapEffect = std::function<void(engine::GameObject& chest, engine::Vector3 worldPosition)>;

    struct Parts {
        TreasureChestAnimator* Animator = nullptr;
        engine::Collider2D* Collider = nullptr;
        FlyingRewardTemplate FlyingReward;
        TapEffect TapParticles;  // may be empty
        // Plays an item's particles where they start (above the chest); may be empty.
        std::function<void(engine::GameObject& chest, ParticleType type, engine::Vector3 worldPosition)> ItemParticles;
        tweening::Tweener* LeaveTweener = nullptr;
        AnimationSfxTrigger* SoundTrigger = nullptr;  // may be null
    };

    TreasureChestView();

    // Scene side (not owned).
    void SetParts(Parts parts);

    // The items in the order they come out, the renderer's camera tweener (not owned; may be null).
    void Initialize(TreasureChestType type, std::vector<RewardItemData> items, tweening::Tweener* cameraTweener);
    void Deinitialize();
    void SetInputActive(bool active);
    // The popup's focus.
    void SetActive(bool active);
    void Leave();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The animation's callbacks.
    void OnChestOpened();
    void OnChestLandmarkOpened();
    void OnChestClosed(int landmark);

    TreasureChestType Type() const { return _type; }
    const std::vector<RewardItemData>& Items() const { return _items; }
    std::size_t RewardIndex() const { return _rewardIndex; }
    bool ChestOpened() const { return _chestOpened; }
    bool InputEnabled() const;

    Event<void(bool afterCooldown, bool finalTap)> TreasureChestTappedEvent;
    Event<void()> TreasureChestOpenedEvent;
    Event<void(const RewardItemData& item)> TreasureChestRewardFlyStartEvent;
    Event<void(bool landmark)> TreasureChestClosedEvent;
    Event<void()> TreasureChestLeftEvent;
    Event<void(const BuildingProperties& building)> TreasureChestLandmarkOpenedEvent;

    // A landmark item: its building is a landmark kind.
    static bool IsLandmark(const RewardItemData& item);

private:
    void RewardItem();
    void StartFlyingItem(const RewardItemData& item);
    void OnLeaveFinished(tweening::Tweener& tweener);

    Parts _parts;
    engine::Handle<TreasureChestAnimator> _animator;
    engine::Handle<engine::Collider2D> _collider;
    engine::Handle<tweening::Tweener> _leaveTweener;
    engine::Handle<AnimationSfxTrigger> _soundTrigger;
    engine::Handle<tweening::Tweener> _cameraTweener;
    TreasureChestType _type = TreasureChestType::Wooden;
    bool _colliderShouldBeActive = true;
    bool _inputEnabled = true;
    bool _chestOpened = false;
    bool _listening = false;
    std::vector<RewardItemData> _items;
    std::size_t _rewardIndex = 0;
    double _tapTimeStamp = -1e9;
    Callback<void(tweening::Tweener&)> _leaveHandler{
        Callback<void(tweening::Tweener&)>::Bind(this, &TreasureChestView::OnLeaveFinished)};
};

}  // namespace kor
