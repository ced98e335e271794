// Scrolls the repeating picture of an image endlessly: every frame its texture offset grows by the
// scroll offset (texture widths and heights per second) times the engine's scaled frame time. The
// offset is never wrapped; the picture is expected to repeat.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace kor::tweening {

class ScrollingImage final : public engine::Component {
public:
    // The image scrolled (not owned); it keeps an offset of its own, shared with no other image.
    void SetImage(engine::Image* image) { _image = image; }
    void SetScrollOffset(engine::Vector2 perSecond) { _scrollOffset = perSecond; }
    engine::Vector2 Offset() const { return _offset; }

protected:
    void Update() override;

private:
    engine::Handle<engine::Image> _image;
    engine::Vector2 _scrollOffset;
    engine::Vector2 _offset;
};

}  // namespace kor::tweening
