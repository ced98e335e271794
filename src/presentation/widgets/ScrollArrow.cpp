/*
 * Switches an arrow image on or off at each scroll event, from the normalized position and from
 * whether the content is larger than the viewport. Setup subscribes to the view and keeps the
 * listener id, which a later Setup and OnDestroy use to unsubscribe; an id of 0 means there is no
 * subscription.
 */
#include "presentation/widgets/ScrollArrow.h"

#include "engine/ui/RectTransform.h"
#include "foundation/utilities/KorUtilities.h"

namespace kor {

void ScrollArrow::Setup(engine::ScrollRect* scrollRect, engine::Image* image, Direction direction) {
    // The former view must be left before its handle is overwritten, or it would go on driving the
    // arrow beside the new one.
    if (engine::ScrollRect* old = _scrollRect.Get(); old != nullptr && _listener != 0) old->RemoveValueChanged(_listener);
    _scrollRect = scrollRect;
    _image = image;
    _direction = direction;
    // The lambda holds a bare this, so the subscription must not outlive the component; OnDestroy
    // ends it.
    _listener = scrollRect != nullptr
                    ? scrollRect->AddValueChanged([this](engine::Vector2 position) { OnScrollValueChanged(position); })
                    : 0;
}

void ScrollArrow::OnDestroy() {
    if (engine::ScrollRect* scroll = _scrollRect.Get(); scroll != nullptr && _listener != 0)
        scroll->RemoveValueChanged(_listener);
}

bool ScrollArrow::ContentExceedsViewWidth() const {
    const engine::ScrollRect* scroll = _scrollRect.Get();
    // A view without content or viewport counts as having nothing to scroll to, which hides the
    // arrow.
    if (scroll == nullptr || scroll->Content() == nullptr || scroll->Viewport() == nullptr) return false;
    return scroll->Content()->GetRect().width > scroll->Viewport()->GetRect().width;
}

bool ScrollArrow::ContentExceedsViewHeight() const {
    const engine::ScrollRect* scroll = _scrollRect.Get();
    if (scroll == nullptr || scroll->Content() == nullptr || scroll->Viewport() == nullptr) return false;
    return scroll->Content()->GetRect().height > scroll->Viewport()->GetRect().height;
}

void ScrollArrow::OnScrollValueChanged(engine::Vector2 position) {
    engine::Image* image = _image.Get();
    if (image == nullptr) return;
    bool show = false;
    switch (_direction) {
        case Direction::Up:
            // Vertical positions run from 0 at the bottom to 1 at the top. The plain comparison
            // hides the arrow when the view is pulled past its edge, say to 1.05, and the
            // tolerance hides it when rounding stops just short of 1.
            show = ContentExceedsViewHeight() && position.y < 1 && !detail::Approximately(position.y, 1);
            break;
        case Direction::Down:
            show = ContentExceedsViewHeight() && position.y > 0 && !detail::Approximately(position.y, 0);
            break;
        case Direction::Left:
            show = ContentExceedsViewWidth() && position.x > 0 && !detail::Approximately(position.x, 0);
            break;
        case Direction::Right:
            show = ContentExceedsViewWidth() && position.x < 1 && !detail::Approximately(position.x, 1);
            break;
    }
    image->SetEnabled(show);
}

}  // namespace kor
