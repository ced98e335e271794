// Base of every item in a reward row: a scale container the row scales by the item's distance from
// its centre, and a slide-in tweener played when the item's turn comes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class RewardScrollRectItem : public engine::Component {
public:
    // Scene side (not owned; either may be null: then nothing scales or slides).
    void SetParts(engine::Transform* scaleContainer, tweening::Tweener* slideIn) {
        _scaleContainer = scaleContainer;
        _slideIn = slideIn;
    }

    // Plays the slide-in and the show-reward sound.
    void AnimateIn();
    // Stops the slide-in and puts it at its start (hidden) or its end (fully shown).
    void ResetAnimation(bool toEnd);
    bool IsAnimating() const;
    void SetScale(float scale);
    // The width the item's picture may take.
    virtual float MaxImageWidth() const { return 175; }

private:
    engine::Handle<engine::Transform> _scaleContainer;
    engine::Handle<tweening::Tweener> _slideIn;
};

}  // namespace kor
