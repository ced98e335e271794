/*
 * Builds a row of reward items and keeps one of them in focus by snapping the content to that
 * item's target position. The intro visits the items in order, then FinishAnimation snaps to the
 * middle one. Dragging interrupts a snap, and releasing starts a new one to the nearest active
 * item. Each late update rescales the items from the content's current position.
 */
#include "events/rewards/FocusRewardsScrollRect.h"

#include <cmath>
#include <limits>

#include "presentation/widgets/kit/Mirror.h"

namespace kor {

void FocusRewardsScrollRect::Initialize(engine::GameObject& parent, const ItemTemplate& itemTemplate,
                                        const std::vector<RewardItemData>& dataList) {
    std::vector<RewardScrollRectItem*> items;
    for (const RewardItemData& data : dataList) {
        RewardItem& item = itemTemplate(parent);
        item.Initialize(data);
        items.push_back(&item);
    }
    // The base receives finished items in the order of the data, so an index in the row matches
    // the index in dataList.
    RewardsScrollRectBase::Initialize(items);
    // The row keeps an item in its middle by snapping, which puts the content beyond its own bounds
    // (the first item centred): bounds would pull it back against the snap.
    SetMovementType(engine::ScrollMovementType::Unrestricted);
}

bool FocusRewardsScrollRect::LaysOutRightToLeft() const { return kit::Mirror::RightToLeft(); }

engine::Routine FocusRewardsScrollRect::AnimationRoutine() {
    ShowOverlay(true);
    SetHorizontal(false);
    if (!_items.empty()) {
        co_yield engine::NextFrame();
        // Set directly, without a snap, so the first item slides in at the centre.
        SetContentX(TargetOf(0));
    }
    co_yield engine::WaitForSeconds(_startDelay);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        RewardScrollRectItem* item = _items[i].Get();
        // A destroyed item is skipped together with its snap and its delay.
        if (item == nullptr) continue;
        item->AnimateIn();
        StartSnap(TargetOf(i), _slideInSnapCurve, SnapDuration);
        while (item->IsAnimating()) co_yield engine::NextFrame();
        co_yield engine::WaitForSeconds(_slideItemDelay);
    }
    FinishAnimation();
}

void FocusRewardsScrollRect::FinishAnimation() {
    // Integer division: five items settle on index 2, and four also on index 2, the later of the
    // two middle ones.
    if (!_items.empty()) StartSnap(TargetOf(_items.size() / 2), _backToCenterSnapAnimationCurve, SnapDuration);
    RewardsScrollRectBase::FinishAnimation();
}

void FocusRewardsScrollRect::LateUpdate() {
    RewardsScrollRectBase::LateUpdate();
    // Runs after the base's update, so the scale uses the position it leaves. On the default curve
    // an item 300 units away gets 0.85.
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (RewardScrollRectItem* item = _items[i].Get()) item->SetScale(_itemScaleCurve.Evaluate(DistanceFromCentre(i)));
}

float FocusRewardsScrollRect::DistanceFromCentre(std::size_t index) const {
    // The content at an item's target puts that item at the centre.
    return std::fabs(ContentX() - TargetOf(index));
}

// Returns 0 when no item is active, and also for an empty row, so callers check for emptiness
// before using it as an index.
std::size_t FocusRewardsScrollRect::NearestToCentre() const {
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const RewardScrollRectItem* item = _items[i].Get();
        if (item == nullptr || !item->GetGameObject().ActiveInHierarchy()) continue;
        const float distance = DistanceFromCentre(i);
        if (distance < best) {  // the first of equals
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void FocusRewardsScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    // A snap still running would pull the content against the drag.
    StopSnap();
    RewardsScrollRectBase::OnBeginDrag(eventData);
}

void FocusRewardsScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    RewardsScrollRectBase::OnEndDrag(eventData);
    if (_items.empty()) return;
    // Ends the motion left over from the drag first, so that it does not compete with the snap.
    StopMovement();
    StartSnap(TargetOf(NearestToCentre()), _snapCurve, SnapDuration);
}

}  // namespace kor
