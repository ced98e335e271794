/*
 * Escape toggles a single reusable request, built in Initialize and recognised by identity
 * afterwards. The popup view's shown and hidden events maintain a handle to the popup displaying
 * that request, and Close works only through this handle. Until Initialize has run, Update ignores
 * the key.
 */
#include "model/GameQuitter.h"

#include "engine/input/Input.h"
#include "foundation/application/KorApp.h"
#include "localization/Localization.h"

namespace kor {

void GameQuitter::Initialize(PopupManagerView& popupManagerView) {
    _popupManagerView = &popupManagerView;
    _popupManager = popupManagerView.PopupManager();
    _quitRequest = std::make_shared<GenericPopupRequest>(AnalyticsScreenName, false);
    _quitRequest->SetTexts(Localization::Key("confirm_exit.title"), Localization::Key("confirm_exit.body"), nullptr)
        .SetGreenOkButton(&KorApp::Quit)
        .SetRedCancelButton({});
    popupManagerView.PopupShownEvent.Add(PopupManagerView::PopupEventHandler::Bind(this, &GameQuitter::OnPopupShown));
    popupManagerView.PopupHiddenEvent.Add(PopupManagerView::PopupEventHandler::Bind(this, &GameQuitter::OnPopupHidden));
}

void GameQuitter::Update() {
    if (_popupManager == nullptr || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (_popupManager->IsPopupRequested(_quitRequest)) {
        // If the request is pending but its popup has not been reported as shown, Close finds an
        // empty handle and does nothing.
        Close();
    } else {
        _popupManager->RequestPopup(_quitRequest);
    }
}

void GameQuitter::Close() {
    Popup* popup = _quitPopup.Get();
    if (popup == nullptr) return;
    // Emptied before the call, so another Close while this popup is still going away returns
    // early.
    _quitPopup.Reset();
    popup->OnCloseClicked();
}

void GameQuitter::OnPopupShown(Popup& popup) {
    if (popup.Request() == _quitRequest) _quitPopup = &popup;
}

void GameQuitter::OnPopupHidden(Popup& popup) {
    // The popup has let its request go by now when it closed at once.
    if (&popup == _quitPopup.Get() || popup.Request() == _quitRequest) _quitPopup.Reset();
}

void GameQuitter::OnDestroy() {
    if (PopupManagerView* view = _popupManagerView.Get()) {
        view->PopupShownEvent.Remove(PopupManagerView::PopupEventHandler::Bind(this, &GameQuitter::OnPopupShown));
        view->PopupHiddenEvent.Remove(PopupManagerView::PopupEventHandler::Bind(this, &GameQuitter::OnPopupHidden));
    }
    // Update tests this pointer first, so clearing it also switches the key off.
    _popupManager = nullptr;
}

}  // namespace kor
