/*
 * Chooses the movement type after each late update of the base, by comparing content and viewport
 * along the enabled axes.
 */
#include "presentation/widgets/DynamicScrollRect.h"

#include "engine/ui/RectTransform.h"

namespace kor {

void DynamicScrollRect::LateUpdate() {
    engine::ScrollRect::LateUpdate();
    engine::RectTransform* content = Content();
    engine::RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return;
    bool exceeds = false;
    // Content exactly as large as the viewport counts as fitting. One overflowing axis is enough,
    // so height is tested only when width does not overflow.
    if (Horizontal() && content->GetRect().width > viewport->GetRect().width) {
        exceeds = true;
    } else if (Vertical() && content->GetRect().height > viewport->GetRect().height) {
        exceeds = true;
    }
    if (exceeds) {
        SetMovementType(engine::ScrollMovementType::Elastic);
        return;
    }
    SetMovementType(engine::ScrollMovementType::Clamped);
    const engine::Vector2 anchored = content->AnchoredPosition();
    // Only x returns to 0; y keeps its value.
    if (anchored.x != 0) content->SetAnchoredPosition({0, anchored.y});
}

}  // namespace kor
