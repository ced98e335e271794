/*
 * Turns the screen's safe area from pixels into anchor fractions, with a flag that keeps Start and
 * Enable from applying it twice. Both go through Apply, and Disable stretches the anchors over the
 * whole parent again.
 */
#include "presentation/widgets/SafeAreaRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace kor {

engine::RectTransform* SafeAreaRect::Target() {
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(&GetGameObject().GetTransform());
    return _rectTransform.Get();
}

void SafeAreaRect::Start() {
    if (_activateOnStart && !_enabled) {
        Apply();
        _enabled = true;
    }
}

void SafeAreaRect::Enable() {
    if (_enabled) return;
    Apply();
    _enabled = true;
}

void SafeAreaRect::Disable() {
    if (!_enabled) return;
    if (engine::RectTransform* rect = Target()) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
    }
    _enabled = false;
}

void SafeAreaRect::Apply() {
    engine::RectTransform* rect = Target();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The size is a divisor below, so the anchors stay as they are while it is zero.
    if (rect == nullptr || width <= 0 || height <= 0) return;
    const engine::Rect area = engine::Screen::SafeArea();
    // An area from x 100, 1800 wide, on a 2000 pixel screen gives anchors 0.05 and 0.95. The
    // fractions are of the screen, so they fit a parent that covers it.
    rect->SetAnchorMin({area.x / width, area.y / height});
    rect->SetAnchorMax({area.x / width + area.width / width, area.y / height + area.height / height});
}

}  // namespace kor
