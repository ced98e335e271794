/*
 * Reads the remaining pause once per refresh and sets both texts and the button from that one
 * value, so they agree within a frame.
 */
#include "store/ads/TimeControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "store/ads/FreeKeysCooldown.h"
#include "store/ads/VideoAds1Manager.h"

namespace kor {

void TimeControl::Refresh() {
    _curTime = FreeKeysCooldown::RemainingSeconds();
    const bool coolingDown = _curTime > 0;
    if (_freeText != nullptr) _freeText->SetActive(!coolingDown);
    if (_timeText != nullptr) {
        _timeText->GetGameObject().SetActive(coolingDown);
        if (coolingDown) _timeText->SetText(FreeKeysCooldown::Text(_curTime));
    }
    // Without a placement, only the pause holds the button.
    if (_button != nullptr) _button->SetInteractable(!coolingDown && (_placement == nullptr || _placement->IsReady()));
}

}  // namespace kor
