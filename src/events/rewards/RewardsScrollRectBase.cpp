/*
 * Lays reward items out along the content, runs the reveal coroutine that a subclass supplies, and
 * slides the content to a wanted x. Initialize fills the item list that the layout, the reveal and
 * the snap targets all read, and Deinitialize destroys those items and empties it. The reveal and
 * the snap are two separate coroutines, each stopped before a new one of its kind starts, so no
 * two snaps move the content at once.
 */
#include "events/rewards/RewardsScrollRectBase.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace kor {

void RewardsScrollRectBase::SetAnimationOverlay(engine::GameObject* overlay) {
    _animationOverlay = overlay;
    if (overlay != nullptr) overlay->SetActive(false);
}

void RewardsScrollRectBase::Initialize(const std::vector<RewardScrollRectItem*>& items) {
    for (RewardScrollRectItem* item : items) {
        if (item == nullptr) continue;
        item->ResetAnimation(false);
        _items.emplace_back(item);
    }
    // Side by side from the content's left edge, one spacing apart; the first item on the right
    // where the row reads from the right.
    const bool rightToLeft = LaysOutRightToLeft();
    // With a spacing of 220, three items get their centres at 110, 330 and 550 and the content
    // becomes 660 wide. Reading from the right, item 0 takes slot 2 and sits at 550.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        RewardScrollRectItem* item = _items[i].Get();
        auto* rect = item != nullptr ? engine::RectTransform::Of(item->GetTransform()) : nullptr;
        if (rect == nullptr) continue;
        const std::size_t slot = rightToLeft ? _items.size() - 1 - i : i;
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({0, 0.5f});
        rect->SetAnchoredPosition({_itemSpacing * (static_cast<float>(slot) + 0.5f), 0});
    }
    if (engine::RectTransform* content = Content()) {
        content->SetSizeDelta({_itemSpacing * static_cast<float>(_items.size()), content->SizeDelta().y});
    }
}

// Both coroutines stop before the items go, and unlike FinishAnimation this raises no
// AnimationFinishedEvent.
void RewardsScrollRectBase::Deinitialize() {
    StopSnap();
    if (_animationRoutine.IsRunning()) StopCoroutine(_animationRoutine);
    _animationRoutine = {};
    for (const engine::Handle<RewardScrollRectItem>& item : _items)
        if (RewardScrollRectItem* alive = item.Get()) engine::Object::Destroy(alive->GetGameObject());
    _items.clear();
    ShowOverlay(false);
}

void RewardsScrollRectBase::StartAnimation() {
    if (_animationRoutine.IsRunning()) StopCoroutine(_animationRoutine);
    _animationRoutine = StartCoroutine(AnimationRoutine());
}

void RewardsScrollRectBase::FinishAnimation() {
    ShowOverlay(false);
    if (_animationRoutine.IsRunning()) StopCoroutine(_animationRoutine);
    _animationRoutine = {};
    for (const engine::Handle<RewardScrollRectItem>& item : _items)
        if (RewardScrollRectItem* alive = item.Get()) alive->ResetAnimation(true);
    SetHorizontal(true);
    // Raised last, so listeners find every item shown and dragging already on.
    AnimationFinishedEvent.Invoke();
}

float RewardsScrollRectBase::TargetOf(std::size_t index) const {
    const RewardScrollRectItem* item = index < _items.size() ? _items[index].Get() : nullptr;
    const auto* rect = item != nullptr ? engine::RectTransform::Of(item->GetTransform()) : nullptr;
    const float x = rect != nullptr ? rect->AnchoredPosition().x : 0.0f;
    // In a view 800 wide, an item at 330 needs the content at 400 - 330 = 70. An index out of
    // range or a destroyed item counts as x 0 and gives half the view's width.
    return ViewWidth() / 2 - x;
}

void RewardsScrollRectBase::StartSnap(float target, const engine::AnimationCurve& curve, float duration) {
    StopSnap();
    _snapRoutine = StartCoroutine(SnapRoutine(target, curve, duration));
}

void RewardsScrollRectBase::StopSnap() {
    if (_snapRoutine.IsRunning()) StopCoroutine(_snapRoutine);
    _snapRoutine = {};
}

// The curve is taken by value because the coroutine runs on after StartSnap's reference may have
// ended.
engine::Routine RewardsScrollRectBase::SnapRoutine(float target, engine::AnimationCurve curve, float duration) {
    const float start = ContentX();
    const float end = curve.Keys().empty() ? 0.0f : curve.Keys().back().Time;
    // The curve's length is run through in `duration` seconds.
    const float rate = duration > 0 ? end / duration : 0.0f;
    float t = 0;
    // A curve ending at time 1 with a duration of 0.5 has rate 2, so a frame of 0.1 seconds
    // advances t by 0.2. An empty curve or a duration of zero skips the loop and the content jumps
    // to the target.
    while (rate > 0 && t < end) {
        t = std::min(end, t + engine::Time::DeltaTime() * rate);
        SetContentX(start + (target - start) * curve.Evaluate(t));
        if (t >= end) break;
        co_yield engine::NextFrame();
    }
    // Lands exactly on the target even where the curve's last value is not 1.
    SetContentX(target);
}

float RewardsScrollRectBase::ContentX() const {
    const engine::RectTransform* content = Content();
    return content != nullptr ? content->AnchoredPosition().x : 0.0f;
}

void RewardsScrollRectBase::SetContentX(float x) {
    if (engine::RectTransform* content = Content()) content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

float RewardsScrollRectBase::ViewWidth() const {
    const engine::RectTransform* view = Viewport();
    if (view == nullptr) view = engine::RectTransform::Of(GetTransform());
    return view != nullptr ? view->GetRect().width : 0.0f;
}

void RewardsScrollRectBase::ShowOverlay(bool shown) {
    if (engine::GameObject* overlay = _animationOverlay.Get()) overlay->SetActive(shown);
}

void RewardsScrollRectBase::OnDestroy() {
    StopSnap();
    engine::ScrollRect::OnDestroy();
}

}  // namespace kor
