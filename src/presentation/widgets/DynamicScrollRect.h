// A scroll view that scrolls only when its content does not fit: with content that exceeds the
// viewport it is elastic; otherwise it is clamped and its content sits at the start (anchored x 0).
#pragma once

#include "engine/ui/ScrollRect.h"

namespace kor {

class DynamicScrollRect final : public engine::ScrollRect {
protected:
    void LateUpdate() override;
};

}  // namespace kor
