/*
 * Runs an overlay's appearance and departure on one shared tweener, forwards for showing and
 * backwards for removal. Both directions first cancel whatever is running, then subscribe their
 * own finish handler and play. The handler unsubscribes itself before it calls the matching hook,
 * and the default removal hook destroys the object. Without a tweener the hooks run directly
 * inside the call.
 */
#include "presentation/hud/Overlay.h"

#include "engine/core/GameObject.h"
#include "foundation/messaging/Callback.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {
using Finished = Callback<void(tweening::Tweener&)>;
}

void Overlay::SetTweener(tweening::Tweener* tweener) { _tweener = engine::Handle<tweening::Tweener>(tweener); }

void Overlay::Show() {
    TryStopTweener();
    tweening::Tweener* tweener = _tweener.Get();
    if (tweener == nullptr) {
        OnOverlayShown();
        return;
    }
    GetGameObject().SetActive(true);
    tweener->FinishedPlaying += Finished::Bind(this, &Overlay::OnShowFinished);
    tweener->Play();
}

void Overlay::Remove() {
    TryStopTweener();
    tweening::Tweener* tweener = _tweener.Get();
    if (tweener == nullptr || !GetGameObject().ActiveInHierarchy()) {
        OnOverlayRemoved();
        return;
    }
    tweener->FinishedPlaying += Finished::Bind(this, &Overlay::OnRemoveFinished);
    tweener->PlayReverse();
}

// Both handlers come off before the stop, so a cancelled animation cannot reach either hook: a
// Show during a removal keeps the overlay from being destroyed.
void Overlay::TryStopTweener() {
    tweening::Tweener* tweener = _tweener.Get();
    if (tweener == nullptr) return;
    tweener->FinishedPlaying -= Finished::Bind(this, &Overlay::OnShowFinished);
    tweener->FinishedPlaying -= Finished::Bind(this, &Overlay::OnRemoveFinished);
    tweener->StopAndReset(false);
}

void Overlay::OnShowFinished(tweening::Tweener& tweener) {
    // The removal plays the same tweener, so a handler left here would report the overlay as shown
    // when it has gone.
    tweener.FinishedPlaying -= Finished::Bind(this, &Overlay::OnShowFinished);
    OnOverlayShown();
}

void Overlay::OnRemoveFinished(tweening::Tweener& tweener) {
    tweener.FinishedPlaying -= Finished::Bind(this, &Overlay::OnRemoveFinished);
    OnOverlayRemoved();
}

void Overlay::OnOverlayRemoved() { engine::Object::Destroy(GetGameObject()); }

}  // namespace kor
