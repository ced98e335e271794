// A horizontally scrolling row of reward items that slide in one after the other: the reward popup's,
// the level-up popup's and the chest views' rows. While the items come in, a tap catcher over the
// row ends the animation at once with every item shown; then the row can be dragged. Its items are
// laid out side by side in the row's content, which moves to bring an item to the middle (a snap).
// Waits run on the engine's scaled time.
#pragma once

#include "engine/ui/RectTransform.h"
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "events/rewards/RewardScrollRectItem.h"
#include "foundation/messaging/Event.h"

namespace kor {

class RewardsScrollRectBase : public engine::ScrollRect {
public:
    static constexpr float SnapDuration = 0.5f;
    // The room one item takes in the row.
    static constexpr float DefaultItemSpacing = 220;

    // Scene side: the tap catcher over the row (inactive at start; not owned), the delays and the
    // curve the row comes back to its centre with.
    void SetAnimationOverlay(engine::GameObject* overlay);
    void SetDelays(float startDelay, float slideItemDelay) {
        _startDelay = startDelay;
        _slideItemDelay = slideItemDelay;
    }
    void SetItemSpacing(float spacing) { _itemSpacing = spacing; }
    void SetBackToCenterSnapCurve(engine::AnimationCurve curve) { _backToCenterSnapAnimationCurve = std::move(curve); }

    // Takes the items (components on objects under the row's content, not owned), lays them out
    // side by side and puts each at the start of its slide-in.
    void Initialize(const std::vector<RewardScrollRectItem*>& items);
    // Destroys the items' objects and empties the row.
    virtual void Deinitialize();
    // (Re)starts the animation.
    void StartAnimation();
    // Ends the animation at once: every item shown, the row free to drag.
    virtual void FinishAnimation();
    // The tap catcher was tapped.
    void OnAnimationOverlayClicked() { FinishAnimation(); }

    bool IsAnimationRunning() const { return _animationRoutine.IsRunning(); }
    std::size_t ItemCount() const { return _items.size(); }
    RewardScrollRectItem* Item(std::size_t index) const { return _items[index].Get(); }
    // The content's x that puts item `index` in the middle of the row's area.
    float TargetOf(std::size_t index) const;

    Event<void()> AnimationFinishedEvent;

protected:
    virtual engine::Routine AnimationRoutine() = 0;
    // Whether the row itself puts its first item on the right (else the interface's mirror places it).
    virtual bool LaysOutRightToLeft() const { return false; }
    // Moves the content from where it is to `target` along `curve` in `duration` seconds.
    void StartSnap(float target, const engine::AnimationCurve& curve, float duration);
    void StopSnap();
    float ContentX() const;
    void SetContentX(float x);
    float ViewWidth() const;
    void ShowOverlay(bool shown);

    void OnDestroy() override;

    float _startDelay = 0.3f;
    float _slideItemDelay = 0.2f;
    float _itemSpacing = DefaultItemSpacing;
    engine::AnimationCurve _backToCenterSnapAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::vector<engine::Handle<RewardScrollRectItem>> _items;

private:
    engine::Routine SnapRoutine(float target, engine::AnimationCurve curve, float duration);

    engine::Handle<engine::GameObject> _animationOverlay;
    engine::Coroutine _animationRoutine;
    engine::Coroutine _snapRoutine;
};

}  // namespace kor
