/*
 * Builds a picture object in code and sends it across the screen. Create puts the image, two
 * position tracks, their tweener and the flight on one object and keeps handles to the image and
 * flight; Initialize then picks the sprite and starts the flight.
 */
#include "quests/views/FlyingQuestObject.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/FlyingObject.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/kit/Element.h"
#include "quests/views/QuestSpriteAssetCollection.h"

namespace kor {

FlyingQuestObject& FlyingQuestObject::Create(engine::GameObject& parent) {
    engine::GameObject& object = kit::Element::At("FlyingQuestObject", parent, {0.5f, 0.5f}, {72, 72}).GetGameObject();
    auto& image = object.AddComponent<engine::Image>();
    // The picture takes no raycasts, so it does not block taps on what it passes over.
    image.SetRaycastTarget(false);
    // X and Y are separate tracks on the same transform, with equal durations so both axes arrive
    // together.
    auto& x = object.AddComponent<tweening::TransformPositionXTweenerTrack>();
    auto& y = object.AddComponent<tweening::TransformPositionYTweenerTrack>();
    x.SetTrackComponent(&object.GetTransform());
    y.SetTrackComponent(&object.GetTransform());
    x.SetDuration(FlightSeconds);
    y.SetDuration(FlightSeconds);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(x);
    tweener.AddTrack(y);
    auto& flight = object.AddComponent<FlyingObject>();
    flight.SetParts(&tweener, &x, &y);
    auto& flying = object.AddComponent<FlyingQuestObject>();
    flying._image = &image;
    flying._flight = &flight;
    return flying;
}

void FlyingQuestObject::Initialize(QuestSpriteType questSpriteType, engine::Vector3 start, engine::Vector3 target,
                                   std::function<void(FlyingQuestObject&)> onLanded) {
    if (engine::Image* image = _image.Get()) image->SetSprite(QuestSpriteAssetCollection::LargeOf(questSpriteType));
    FlyingObject* flight = _flight.Get();
    // Without a flight nothing moves and onLanded does not run.
    if (flight == nullptr) return;
    flight->PlayAnimation(start, target, [this, onLanded = std::move(onLanded)] {
        if (onLanded) onLanded(*this);
    });
}

}  // namespace kor
