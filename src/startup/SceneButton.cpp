/*
 * Runs the stored handler on a click; an empty one is skipped.
 */
#include "startup/SceneButton.h"

namespace kor {

void SceneButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (_onClick) _onClick();
}

}  // namespace kor
