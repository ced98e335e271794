// A drop shadow under a text label on the same object: the label's glyphs drawn once more in the
// effect colour, moved by the effect distance (canvas units, y up: (1, -1) is right and down), before
// the label itself. Outline derives from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

namespace engine {

class Shadow : public Component {
public:
    Color EffectColor() const { return _effectColor; }
    void SetEffectColor(Color color) { _effectColor = color; }
    Vector2 EffectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 distance) { _effectDistance = distance; }
    // The label's own alpha multiplies the effect colour's (default true).
    bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool use) { _useGraphicAlpha = use; }

    // Offsets (canvas units) at which the label's glyphs are drawn in the effect colour.
    virtual int CopyCount() const { return 1; }
    virtual Vector2 CopyOffset(int /*index*/) const { return _effectDistance; }

private:
    Color _effectColor{0, 0, 0, 0.5f};
    Vector2 _effectDistance{1, -1};
    bool _useGraphicAlpha = true;
};

}  // namespace engine
