/*
 * Plays an idle animation while the icon is shown: OnOverlayShown starts it, and Hide and Remove
 * stop it before the base class acts.
 */
#include "buildings/icons/DemolishGridTileIcon.h"

#include "presentation/tweening/Tweener.h"

namespace kor {

void DemolishGridTileIcon::SetIdleTweener(tweening::Tweener* tweener) { _idleTweener = tweener; }

void DemolishGridTileIcon::OnOverlayShown() {
    ButtonGridTileIcon::OnOverlayShown();
    if (tweening::Tweener* idle = _idleTweener.Get()) {
        // Reset first, so a repeated showing starts from the beginning.
        idle->StopAndReset(false);
        idle->Play();
    }
}

void DemolishGridTileIcon::StopIdle() {
    if (tweening::Tweener* idle = _idleTweener.Get()) idle->StopAndReset(false);
}

void DemolishGridTileIcon::Hide() {
    StopIdle();
    ButtonGridTileIcon::Hide();
}

void DemolishGridTileIcon::Remove() {
    StopIdle();
    ButtonGridTileIcon::Remove();
}

}  // namespace kor
