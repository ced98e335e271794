/*
 * Builds the objects a scrolling reward row needs and the slide-in of its items. CreateRowArea
 * makes the masked area, BuildRow fills it with content and tap overlay and hands both to the row
 * component, and AddSlideIn nests two containers in an item and gives it the tweener that moves
 * the inner one. Nothing is started here.
 */
#include "events/rewards/RewardRowLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "events/rewards/RewardScrollRectItem.h"
#include "events/rewards/RewardsScrollRectBase.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor::reward_layout {

engine::GameObject& CreateRowArea(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                  engine::Vector2 anchorMax) {
    engine::GameObject& area = kit::Element::Create(name, parent, anchorMin, anchorMax).GetGameObject();
    // The mask clips items that scroll past the edges or still wait below the row.
    area.AddComponent<engine::RectMask>();
    return area;
}

void BuildRow(RewardsScrollRectBase& row, engine::GameObject& area, Row& parts) {
    // The content spans the row's height from its left edge; the row sets its width.
    engine::RectTransform& content = kit::Element::Create("Content", area, {0, 0}, {0, 1});
    // With the pivot at the left edge, a change of width grows the content to the right and leaves
    // its start in place.
    content.SetPivot({0, 0.5f});
    row.SetContent(&content);
    row.SetViewport(engine::RectTransform::Of(area.GetTransform()));
    row.SetVertical(false);
    row.SetMovementType(engine::ScrollMovementType::Elastic);
    // The tap catcher over the row while the items come in.
    engine::Image& overlay = kit::Element::Filled("AnimationOverlay", area, {0, 0}, {1, 1}, kit::Palette::Clear);
    auto& tap = overlay.GetGameObject().AddComponent<engine::Button>();
    // The listener holds a handle instead of a reference, so a tap after the row is gone does
    // nothing.
    tap.OnClick().AddListener([handle = engine::Handle<RewardsScrollRectBase>(&row)] {
        if (RewardsScrollRectBase* alive = handle.Get()) alive->OnAnimationOverlayClicked();
    });
    row.SetAnimationOverlay(&overlay.GetGameObject());
    parts.Object = &area;
    parts.Content = &content.GetGameObject();
}

// Scaling and sliding act on separate objects, so neither disturbs the other. Callers must put the
// item's content in the returned object, or it will not slide.
engine::GameObject& AddSlideIn(RewardScrollRectItem& item, float duration) {
    // The row scales the outer container; the inner one slides up into place from below the row.
    engine::GameObject& scale = kit::Element::Create("Scale", item.GetGameObject(), {0, 0}, {1, 1}).GetGameObject();
    engine::RectTransform& slideRect = kit::Element::Create("Slide", scale, {0, 0}, {1, 1});
    engine::GameObject& slide = slideRect.GetGameObject();
    auto& rise = item.GetGameObject().AddComponent<tweening::AnchoredPositionTweenerTrack>();
    rise.SetTrackComponent(&slideRect);
    rise.SetFrom({0, -SlideDistance});
    rise.SetTarget({0, 0});
    rise.SetDuration(duration);
    auto& tweener = item.GetGameObject().AddComponent<tweening::Tweener>();
    tweener.AddTrack(rise);
    item.SetParts(&scale.GetTransform(), &tweener);
    return slide;
}

}  // namespace kor::reward_layout
