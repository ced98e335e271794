/*
 * Passes a click on to the stored callback, or ignores it when none is set.
 */
#include "foundation/loading/SplashSkipButton.h"

namespace kor {

void SplashSkipButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (_onClick) _onClick();
}

}  // namespace kor
