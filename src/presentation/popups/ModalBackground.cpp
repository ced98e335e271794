/*
 * Drives one shared background from a newest-first list of popup handles. Show adds an entry and
 * starts the fade unless the background is already up; Hide removes one entry and starts the
 * reverse fade once the list is empty. The tweener's finish handler then deactivates the object,
 * so Initialize has to attach it before the first Hide.
 */
#include "presentation/popups/ModalBackground.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace kor {

void ModalBackground::Initialize() {
    GetGameObject().SetActive(false);
    // The flag keeps a repeated Initialize from adding the handler twice, and tells OnDestroy
    // whether there is one to remove.
    if (tweening::Tweener* tweener = _showTweener.Get(); tweener != nullptr && !_subscribed) {
        tweener->FinishedPlaying.Add(
            tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &ModalBackground::OnShowTweenerFinished));
        _subscribed = true;
    }
}

void ModalBackground::Show(Popup& popup) {
    _popups.insert(_popups.begin(), engine::Handle<Popup>(&popup));
    UpdateOverlay();
    tweening::Tweener* tweener = _showTweener.Get();
    // A second popup over an active background only reorders the layers; replaying here would make
    // the dimming flash.
    if (!GetGameObject().ActiveInHierarchy() || (tweener != nullptr && tweener->IsPlaybackReversed())) {
        GetGameObject().SetActive(true);
        BlockPointers(true);
        if (tweener != nullptr) {
            tweener->StopAndReset(false);
            tweener->Play();
        }
    }
}

void ModalBackground::Hide(Popup& popup) {
    const auto found = std::find_if(_popups.begin(), _popups.end(),
                                    [&popup](const engine::Handle<Popup>& shown) { return shown.Get() == &popup; });
    // Erases a single entry, so a popup shown for two requests keeps the background until its
    // second Hide.
    if (found != _popups.end()) _popups.erase(found);
    UpdateOverlay();
    if (!_popups.empty()) return;
    if (tweening::Tweener* tweener = _showTweener.Get()) {
        BlockPointers(false);
        tweener->StopAndReset(true);
        tweener->PlayReverse();
    } else {
        GetGameObject().SetActive(false);
    }
}

void ModalBackground::BlockPointers(bool block) {
    auto* group = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        if (block) return;  // blocks as every element does
        group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    group->SetBlocksRaycasts(block);
}

void ModalBackground::OnShowTweenerFinished(tweening::Tweener& tweener) {
    // The same event ends the fade-in, after which the background must stay active.
    if (tweener.IsPlaybackReversed()) GetGameObject().SetActive(false);
}

void ModalBackground::OnDestroy() {
    if (tweening::Tweener* tweener = _showTweener.Get(); tweener != nullptr && _subscribed)
        tweener->FinishedPlaying.Remove(
            tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &ModalBackground::OnShowTweenerFinished));
    _subscribed = false;
}

void ModalBackground::UpdateOverlay() {
    if (_popups.empty()) return;
    // Order matters: with siblings A, B, background and A in front, the first move changes nothing
    // and the second gives B, background, A.
    GetTransform().SetAsLastSibling();
    if (Popup* front = _popups.front().Get()) front->GetTransform().SetAsLastSibling();
}

void ModalBackground::OnBackgroundClicked() {
    if (_popups.empty()) return;
    if (Popup* front = _popups.front().Get()) front->OnModalBackgroundClicked();
}

}  // namespace kor
