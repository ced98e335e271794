// An interface object that flies from one point to another along its tweener's two position tracks
// and reports when it has arrived (the quest pictures); destroyed before arriving it reports nothing.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class FlyingObject final : public engine::Component {
public:
    FlyingObject() { SetReceivesFrameCalls(false); }

    // Template side (not owned).
    void SetParts(tweening::Tweener* tweener, tweening::TransformPositionXTweenerTrack* positionX,
                  tweening::TransformPositionYTweenerTrack* positionY) {
        _tweener = tweener;
        _positionX = positionX;
        _positionY = positionY;
    }

    // The size of its rectangle.
    engine::Vector2 Size() const;

    // Flies from start to target (world positions), then runs onComplete and removes itself.
    void PlayAnimation(engine::Vector3 start, engine::Vector3 target, std::function<void()> onComplete);

protected:
    void OnDestroy() override;

private:
    void OnArrived(tweening::Tweener& tweener);
    void Arrive();

    engine::Handle<tweening::Tweener> _tweener;
    engine::Handle<tweening::TransformPositionXTweenerTrack> _positionX;
    engine::Handle<tweening::TransformPositionYTweenerTrack> _positionY;
    std::function<void()> _onComplete;
};

}  // namespace kor
