#include "presentation/popups/Popup.h"

#include "foundation/storage/StorageController.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

namespace {

void PlaySound(Clip clip) {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip, false, 1.0f, 0.0f);
}

}  // namespace

void Popup::Initialize(Model& /*model*/, PopupManager& popupManager) {
    _popupManager = &popupManager;
    if (engine::GameObject* view = _view.Get()) view->SetActive(false);
}

void Popup::Open(PopupRequestPtr request) {
    PlaySound(Clip::PopupOpen);
    _request = std::move(request);
    if (engine::GameObject* view = _view.Get()) view->SetActive(true);
    if (!_isInFocus) {
        _isInFocus = true;
        OnFocusChanged();
    }
    Opened();
}

void Popup::Close(bool /*instant*/) {
    if (_isInFocus) {
        _isInFocus = false;
        OnFocusChanged();
    }
    Closed();
}

void Popup::Closed() {
    if (engine::GameObject* view = _view.Get()) view->SetActive(false);
    _request.reset();
}

void Popup::OnCloseClicked() {
    if (!_request || _popupManager == nullptr) return;
    // Every closed popup saves the game (the upload to the publisher's server joins it here).
    StorageController::Save();
    PlaySound(Clip::PopupClose);
    // Keep the request alive through the queue's handlers, which may close this popup first.
    const PopupRequestPtr request = _request;
    _popupManager->ClosePopup(request, !CanPlayCloseAnimation());
}

void Popup::SetFocus(bool focus) {
    if (focus == _isInFocus) return;
    _isInFocus = focus;
    OnFocusChanged();
}

void Popup::Refresh(PopupRequestPtr request) {
    Close(true);
    Open(std::move(request));
}

void Popup::OnDestroy() { _request.reset(); }

}  // namespace kor
