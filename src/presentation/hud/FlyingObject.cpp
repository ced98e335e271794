/*
 * Moves an object between two points and runs a callback at the end. PlayAnimation listens to the
 * tweener for the flight, and Arrive ends it, directly when there is no tweener.
 */
#include "presentation/hud/FlyingObject.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "presentation/tweening/Extensions.h"

namespace kor {

namespace {
using Finished = tweening::Tweener::FinishedPlayingEventHandler;
}

engine::Vector2 FlyingObject::Size() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    // Without a rectangle the size is 0 by 0.
    return rect != nullptr ? engine::Vector2{rect->GetRect().width, rect->GetRect().height} : engine::Vector2{0, 0};
}

void FlyingObject::PlayAnimation(engine::Vector3 start, engine::Vector3 target, std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    tweening::extensions::SetWorldPosition(GetTransform(), start);
    if (auto* x = _positionX.Get()) {
        x->SetFrom(start.x);
        x->SetTarget(target.x);
    }
    if (auto* y = _positionY.Get()) {
        y->SetFrom(start.y);
        y->SetTarget(target.y);
    }
    tweening::Tweener* tweener = _tweener.Get();
    if (tweener == nullptr) {
        Arrive();
        return;
    }
    // The handler is added for each flight and removed in Arrive, or in OnDestroy if the object
    // goes first.
    tweener->FinishedPlaying.Add(Finished::Bind(this, &FlyingObject::OnArrived));
    tweener->Play();
}

void FlyingObject::OnArrived(tweening::Tweener&) { Arrive(); }

void FlyingObject::Arrive() {
    if (tweening::Tweener* tweener = _tweener.Get()) tweener->FinishedPlaying.Remove(Finished::Bind(this, &FlyingObject::OnArrived));
    // The callback is taken out of the member before it runs, so a second arrival finds it empty
    // and can't run it again.
    std::function<void()> done = std::exchange(_onComplete, nullptr);
    if (done) done();
    engine::Object::Destroy(GetGameObject());
}

void FlyingObject::OnDestroy() {
    if (tweening::Tweener* tweener = _tweener.Get()) tweener->FinishedPlaying.Remove(Finished::Bind(this, &FlyingObject::OnArrived));
    _tweener = nullptr;
    _onComplete = nullptr;
}

}  // namespace kor
