// The reward popup's row: the items come in one by one, the row moving to each as it slides in, and
// the row settles on its middle item; items are scaled by their distance from the row's centre, and
// a released drag settles on the item nearest to the centre. Its content is to be marked NotMirrored:
// the row moves it to centre an item, and in right-to-left languages it lays its items out from the
// right itself.
#pragma once

#include <functional>
#include <vector>

#include "events/rewards/RewardItem.h"
#include "events/rewards/RewardItemData.h"
#include "events/rewards/RewardsScrollRectBase.h"

namespace kor {

class FocusRewardsScrollRect final : public RewardsScrollRectBase {
public:
    // Makes one item object under the parent (the scene's item template).
    using ItemTemplate = std::function<RewardItem&(engine::GameObject& parent)>;

    void SetCurves(engine::AnimationCurve itemScale, engine::AnimationCurve snap, engine::AnimationCurve slideInSnap) {
        _itemScaleCurve = std::move(itemScale);
        _snapCurve = std::move(snap);
        _slideInSnapCurve = std::move(slideInSnap);
    }
    // One item per entry from the template under the parent, initialised, then laid out in the row.
    void Initialize(engine::GameObject& parent, const ItemTemplate& itemTemplate, const std::vector<RewardItemData>& dataList);
    void FinishAnimation() override;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    engine::Routine AnimationRoutine() override;
    bool LaysOutRightToLeft() const override;
    void LateUpdate() override;

private:
    // The item at the middle of the row now, or the nearest active one.
    std::size_t NearestToCentre() const;
    float DistanceFromCentre(std::size_t index) const;

    engine::AnimationCurve _itemScaleCurve = engine::AnimationCurve::Linear(0, 1, 600, 0.7f);
    engine::AnimationCurve _snapCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve _slideInSnapCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
};

}  // namespace kor
