// An invisible element that only catches touches over its rectangle (a wider tap area, a blocker):
// it is a pointer target and draws nothing.
#pragma once

#include "engine/ui/Graphic.h"

namespace kor {

class GraphicRaycastTarget final : public engine::Graphic {
public:
    GraphicRaycastTarget() { SetRaycastTarget(true); }

    void Draw(engine::DrawList&, const engine::GraphicDrawContext&) override {}
};

}  // namespace kor
