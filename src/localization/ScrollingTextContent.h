// A scrolling container a label can sit in (a text that scrolls back and forth when it does not fit):
// the label tells it which rectangle to scroll. The container lives higher up (the widgets); the
// label knows it only through this.
#pragma once

namespace engine {
class RectTransform;
}

namespace kor {

class ScrollingTextContent {
public:
    // The rectangle scrolled from now on (not owned).
    virtual void SetContent(engine::RectTransform* content) = 0;

protected:
    ~ScrollingTextContent() = default;
};

}  // namespace kor
