// A window whose content scrolls up and down, clipped at the window's edges: the window takes a
// mask, a clear backing that catches drags and the scroll rect; its "List" child, spanning the
// window's width and growing down from its top, is what the rows go into.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace kor::kit {

struct VerticalScroll {
    engine::RectTransform* List = nullptr;
    engine::ScrollRect* Scroll = nullptr;

    static VerticalScroll In(engine::RectTransform& window);
};

}  // namespace kor::kit
