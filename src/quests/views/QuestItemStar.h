// One of the all-daily quest's three stars: filled for each daily quest collected today; filling it
// plays its pop and the coin sound.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class QuestItemStar final : public engine::Component {
public:
    QuestItemStar() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; any may be null): the filled picture, its pop.
    void SetParts(engine::Image* fill, tweening::Tweener* tweener) {
        _fill = fill;
        _tweener = tweener;
    }

    // Shows the star filled or empty at once.
    void Initialize(bool filled);
    // Fills or empties it, with the pop when it fills; nothing when unchanged.
    void UpdateLook(bool fill);
    bool Filled() const { return _filled; }

private:
    void Show();

    engine::Handle<engine::Image> _fill;
    engine::Handle<tweening::Tweener> _tweener;
    bool _filled = false;
};

}  // namespace kor
