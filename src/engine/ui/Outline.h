// An outline around a text label on the same object: the label's glyphs drawn four times in the
// effect colour, moved diagonally by the effect distance each way, before the label itself.
#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    int CopyCount() const override { return 4; }
    Vector2 CopyOffset(int index) const override {
        const Vector2 d = EffectDistance();
        switch (index) {
            case 0: return {d.x, d.y};
            case 1: return {d.x, -d.y};
            case 2: return {-d.x, d.y};
            default: return {-d.x, -d.y};
        }
    }
};

}  // namespace engine
