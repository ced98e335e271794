/*
 * Builds a popup's opening from a from-to track and a tweener, both added to the animated object,
 * and hands the tweener to the popup with no separate one for closing. Each call adds new
 * components, so call it once per object.
 */
#include "presentation/popups/PopupOpenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/popups/Popup.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

tweening::Tweener& PopupOpenAnimation::Grow(Popup& popup, engine::GameObject& panel) {
    auto& grow = panel.AddComponent<tweening::TransformScaleTweenerTrack>();
    grow.SetTrackComponent(&panel.GetTransform());
    // Only width and height grow, from 0.85 to 1; depth stays at 1.
    grow.SetFrom({ClosedScale, ClosedScale, 1});
    grow.SetTarget({1, 1, 1});
    grow.SetDuration(GrowSeconds);
    auto& tweener = panel.AddComponent<tweening::Tweener>();
    tweener.AddTrack(grow);
    popup.SetTweeners(&tweener, nullptr);
    return tweener;
}

tweening::Tweener& PopupOpenAnimation::SlideUp(Popup& popup, engine::GameObject& bar, float distance) {
    auto* rect = bar.GetComponent<engine::RectTransform>();
    // The bar must already stand in its final place: at y = 20 with a distance of 300 it slides
    // from -280 to 20.
    const float shown = rect != nullptr ? rect->AnchoredPosition().y : 0.0f;
    auto& slide = bar.AddComponent<tweening::AnchoredPositionYTweenerTrack>();
    slide.SetTrackComponent(rect);
    slide.SetFrom(shown - distance);
    slide.SetTarget(shown);
    slide.SetDuration(SlideSeconds);
    auto& tweener = bar.AddComponent<tweening::Tweener>();
    tweener.AddTrack(slide);
    popup.SetTweeners(&tweener, nullptr);
    return tweener;
}

}  // namespace kor
