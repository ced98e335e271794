/*
 * Takes a popup from open to closed around the one request it holds. Open stores the request,
 * shows the content and plays the open tweener; Close either ends at once or plays an animation,
 * and Closed hides the content and drops the request. The tweeners' finish handlers call Opened or
 * Closed, so an animated close keeps the request until playback ends. Initialize comes first,
 * since it attaches those handlers and stores the queue that the close button asks.
 */
#include "presentation/popups/Popup.h"

#include "engine/ui/CanvasGroup.h"
#include "foundation/storage/StorageController.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/screens/ScreenView.h"

namespace kor {

namespace {

void PlaySound(Clip clip) {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip, false, 1.0f, 0.0f);
}

}  // namespace

void Popup::Initialize(Model* /*model*/, PopupManager& popupManager) {
    _popupManager = &popupManager;
    if (engine::GameObject* view = _view.Get()) view->SetActive(false);
    // Removing before adding leaves each handler attached once even when Initialize runs again; a
    // double one would call Opened or Closed twice per playback.
    UnsubscribeTweeners();
    if (tweening::Tweener* open = _openTweener.Get())
        open->FinishedPlaying.Add(tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &Popup::OnOpenTweenerFinishedPlaying));
    if (tweening::Tweener* close = _closeTweener.Get())
        close->FinishedPlaying.Add(tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &Popup::OnCloseTweenerFinishedPlaying));
    if (_canvasScaler != nullptr)
        for (const engine::Handle<DPTarget>& target : _dpTargets)
            if (DPTarget* dp = target.Get()) dp->Initialize(*_canvasScaler);
}

void Popup::UnsubscribeTweeners() {
    if (tweening::Tweener* open = _openTweener.Get())
        open->FinishedPlaying.Remove(tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &Popup::OnOpenTweenerFinishedPlaying));
    if (tweening::Tweener* close = _closeTweener.Get())
        close->FinishedPlaying.Remove(tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &Popup::OnCloseTweenerFinishedPlaying));
}

void Popup::OnOpenTweenerFinishedPlaying(tweening::Tweener& tweener) {
    // Without a close tweener the open tweener also plays the closing, so its direction decides
    // which end was reached.
    const bool closing = tweener.IsPlaybackReversed();
    if (closing) {
        Closed();
    } else {
        Opened();
    }
    // Raised last, so listeners find the popup already in its opened or closed state.
    OpenCloseTweenerStoppedPlayingEvent.Invoke(closing);
}

void Popup::OnCloseTweenerFinishedPlaying(tweening::Tweener& /*tweener*/) {
    Closed();
    OpenCloseTweenerStoppedPlayingEvent.Invoke(true);
}

bool Popup::IsAnimating() const {
    const tweening::Tweener* open = _openTweener.Get();
    const tweening::Tweener* close = _closeTweener.Get();
    return (open != nullptr && open->IsPlaying()) || (close != nullptr && close->IsPlaying());
}

void Popup::BlockPointers(bool block) {
    engine::GameObject* view = _view.Get();
    if (view == nullptr) return;
    auto* group = view->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        if (block) return;  // blocks as every element does
        group = &view->AddComponent<engine::CanvasGroup>();
    }
    group->SetBlocksRaycasts(block);
}

void Popup::PlayCloseAnimation() {
    BlockPointers(false);
    // The close tweener wins when both are set; the open one is reversed only as a substitute.
    if (tweening::Tweener* close = _closeTweener.Get()) {
        close->StopAndReset(false);
        close->Play();
    } else if (tweening::Tweener* open = _openTweener.Get()) {
        open->StopAndReset(true);
        open->PlayReverse();
    }
}

void Popup::Open(PopupRequestPtr request) {
    PlaySound(Clip::PopupOpen);
    _request = std::move(request);
    if (engine::GameObject* view = _view.Get()) view->SetActive(true);
    // Undoes the pass-through left by an earlier close animation, as the same content object is
    // used again.
    BlockPointers(true);
    // The request is already stored here, so an override of OnFocusChanged can read it.
    if (!_isInFocus) {
        _isInFocus = true;
        OnFocusChanged();
    }
    if (tweening::Tweener* open = _openTweener.Get()) {
        open->StopAndReset(false);
        open->Play();
    } else {
        // Nothing to wait for: open already.
        Opened();
    }
}

void Popup::Close(bool instant) {
    // The screen name and the focus go when closing starts, not when its animation ends.
    PopScreenView();
    if (_isInFocus) {
        _isInFocus = false;
        OnFocusChanged();
    }
    if (instant || !CanPlayCloseAnimation()) {
        // A close animation still running from an earlier close must not end this popup later.
        if (tweening::Tweener* close = _closeTweener.Get()) close->StopIfPlaying();
        if (tweening::Tweener* open = _openTweener.Get()) open->StopIfPlaying();
        Closed();
    } else {
        PlayCloseAnimation();
    }
}

void Popup::Closed() {
    if (engine::GameObject* view = _view.Get()) view->SetActive(false);
    _request.reset();
}

void Popup::OnCloseClicked() {
    // Once Closed has dropped the request, a further click neither saves nor plays the sound.
    if (!_request || _popupManager == nullptr) return;
    if (_saveUpload) {
        _saveUpload();
    } else {
        StorageController::Save();
    }
    PlaySound(Clip::PopupClose);
    // Keep the request alive through the queue's handlers, which may close this popup first.
    const PopupRequestPtr request = _request;
    // The second argument asks for an instant close when the popup has no tweener to play.
    _popupManager->ClosePopup(request, !CanPlayCloseAnimation());
}

void Popup::OnModalBackgroundClicked() {
    if (_request && _request->Dismissable()) OnCloseClicked();
}

void Popup::SetFocus(bool focus) {
    if (focus == _isInFocus) return;
    _isInFocus = focus;
    OnFocusChanged();
}

void Popup::PushScreenView() {
    std::string name = AnalyticsScreenName();
    // An unchanged name leaves the stack alone, so repeated calls add nothing; a changed one is
    // passed together with the name it follows.
    if (name == _lastScreenName) return;
    ScreenView::UpdateScreenView(_lastScreenName, name);
    _lastScreenName = std::move(name);
}

void Popup::PopScreenView() {
    // An empty name means nothing is on the stack for this popup, which lets OnDestroy call this
    // after a normal close.
    if (_lastScreenName.empty()) return;
    ScreenView::PopScreenView(_lastScreenName);
    _lastScreenName.clear();
}

void Popup::Refresh(PopupRequestPtr request) {
    // The close is instant so that no animation ends the new request later. The parameter holds
    // its own reference, so reopening with the request already shown works although Closed resets
    // the member.
    Close(true);
    Open(std::move(request));
}

void Popup::OnDestroy() {
    _request.reset();
    UnsubscribeTweeners();
    // Covers a popup destroyed while shown, whose name would otherwise stay on the stack.
    PopScreenView();
}

}  // namespace kor
