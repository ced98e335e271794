// An arrow at one edge of a scroll view that shows while there is more content to scroll to in its
// direction. It follows the view's scroll events (nothing changes before the first one).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace kor {

class ScrollArrow final : public engine::Component {
public:
    enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

    ScrollArrow() { SetReceivesFrameCalls(false); }

    // Listens to the view's scroll changes from now on (not owned).
    void Setup(engine::ScrollRect* scrollRect, engine::Image* image, Direction direction);

    bool ContentExceedsViewWidth() const;
    bool ContentExceedsViewHeight() const;

    // The arrow for a normalized scroll position.
    void OnScrollValueChanged(engine::Vector2 position);

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::Image> _image;
    Direction _direction = Direction::Down;
    int _listener = 0;
};

}  // namespace kor
