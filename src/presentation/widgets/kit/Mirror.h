// Mirrors a part of the interface in right-to-left languages: every element under the object (its
// children, and theirs when deep) is placed as in a mirror, left and right anchors, pivot and offset
// swapped, so rows of buttons, grids, the counters of the heads-up display and lists read from the
// right; plain labels (those without a LocalizedText, which mirrors its own) swap their alignment too,
// and bars that fill sideways (filled images) fill from the right.
//
// Code places elements in left-to-right terms, also while the language is Farsi: the mirror looks at
// its elements after every update, takes an element it has not placed itself (a new one, or one code
// or a tween has moved since) as placed left to right, and mirrors it; in a left-to-right language it
// puts back what it mirrored. A part marked NotMirrored is left alone, with all under it.
#pragma once

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace kor::kit {

class Mirror final : public engine::Component {
public:
    explicit Mirror(bool deep = true) : _deep(deep) {}

    // Places every element as the current language reads (also called after each update).
    void Apply();

    // Whether the interface reads right to left now.
    static bool RightToLeft();

protected:
    // The mirror looks at its elements once the frame's updates are over, late updates too: a layout
    // group lays out its children in its late update, a mirror made or switched on during a frame has
    // its first late update only in the next one, and a tap where the player saw the part would land
    // on the places left to right it was built with.
    void OnEnable() override;
    void Start() override { Apply(); }

private:
    struct Placed {
        engine::Vector2 AnchorMin, AnchorMax, Pivot, Position;
        engine::TextAnchor Alignment = engine::TextAnchor::UpperLeft;
        int FillOrigin = 0;
        bool Mirrored = false;
    };

    void Visit(engine::Transform& parent, bool rightToLeft, std::unordered_map<const void*, Placed>& next);

    bool _deep;
    bool _passScheduled = false;  // its pass after the frame's updates is registered
    // What the mirror last wrote on each element it looked at (by element; rebuilt on every pass, so
    // an element that is gone is forgotten).
    std::unordered_map<const void*, Placed> _placed;
};

}  // namespace kor::kit
