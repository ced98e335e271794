// The dark frame around the pointer's target: four panels that cover the screen around a hole centred
// where the pointer stands. While clickable the panels catch every touch, so only the hole reaches
// the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace kor {

class MaskView : public engine::Component {
public:
    MaskView() { SetReceivesFrameCalls(false); }

    // The hole and the four panels around it (components of the mask's template; not owned). The
    // panels are laid out around the hole by anchors, so only the hole's size is set here.
    void SetParts(engine::RectTransform* hole, engine::Image* top, engine::Image* bottom, engine::Image* left,
                  engine::Image* right);

    // Sizes the hole, shows the mask and makes the panels catch touches or not.
    void Show(engine::Vector2 size, bool clickable);
    void SetClickable(bool clickable);
    void Hide();

    bool IsShowing() const;
    bool IsClickable() const { return _clickable; }
    engine::Vector2 HoleSize() const;

private:
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::Image> _top;
    engine::Handle<engine::Image> _bottom;
    engine::Handle<engine::Image> _left;
    engine::Handle<engine::Image> _right;
    bool _clickable = false;
};

}  // namespace kor
