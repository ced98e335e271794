#include "presentation/popups/PopupManagerView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace kor {

namespace {

void MoveToFront(Popup& popup) { popup.GetTransform().SetAsLastSibling(); }

}  // namespace

void PopupManagerView::Initialize(kor::PopupManager& popupManager, Model* model) {
    // One view per popup class: a second one is a scene error, and the layer does not start.
    for (std::size_t i = 0; i < _popups.size(); ++i)
        for (std::size_t j = i + 1; j < _popups.size(); ++j)
            if (_popups[i].Type == _popups[j].Type) {
                engine::Log::Error("A second view of the popup class " + std::string(_popups[j].Type.Name()) +
                                   " is in the scene; the popup views are not started");
                return;
            }
    _popupManager = &popupManager;
    if (ModalBackground* background = _modalBackground.Get()) background->Initialize();
    for (const Registered& registered : _popups) {
        if (Popup* popup = registered.View.Get()) {
            popup->SetSaveUploadRequest(_saveUpload);
            popup->SetCanvasScaler(_canvasScaler);
            popup->Initialize(model, popupManager);
        }
    }
    _popupManager->CurrentPopupChangedEvent.Add(
        kor::PopupManager::CurrentPopupChangedEventHandler::Bind(this, &PopupManagerView::OnCurrentPopupChanged));
    _popupManager->PopupOpenedEvent.Add(
        kor::PopupManager::PopupOpenedEventHandler::Bind(this, &PopupManagerView::OnPopupOpened));
    _popupManager->PopupClosedEvent.Add(
        kor::PopupManager::PopupClosedEventHandler::Bind(this, &PopupManagerView::OnPopupClosed));
    const std::vector<PopupRequestPtr> open = _popupManager->OpenedPopupRequests();
    for (const PopupRequestPtr& request : open) OnCurrentPopupChanged(request);
}

void PopupManagerView::OnDestroy() {
    if (_popupManager == nullptr) return;
    _popupManager->CurrentPopupChangedEvent.Remove(
        kor::PopupManager::CurrentPopupChangedEventHandler::Bind(this, &PopupManagerView::OnCurrentPopupChanged));
    _popupManager->PopupOpenedEvent.Remove(
        kor::PopupManager::PopupOpenedEventHandler::Bind(this, &PopupManagerView::OnPopupOpened));
    _popupManager->PopupClosedEvent.Remove(
        kor::PopupManager::PopupClosedEventHandler::Bind(this, &PopupManagerView::OnPopupClosed));
    // The next scene's view layer starts from an empty queue.
    _popupManager->ClearAllPopups();
    _popupManager = nullptr;
}

Popup* PopupManagerView::Find(PopupType type) const {
    for (const Registered& registered : _popups)
        if (registered.Type == type) return registered.View.Get();
    return nullptr;
}

Popup* PopupManagerView::GetPopup(const PopupRequest& request) const {
    Popup* popup = Find(request.PopupType());
    if (popup == nullptr) engine::Log::Error("Requested popup cannot be found: " + std::string(request.PopupType().Name()));
    return popup;
}

Popup* PopupManagerView::TopPopup() const {
    if (_openedPopupRequests.empty()) return nullptr;
    return Find(_openedPopupRequests.back()->PopupType());
}

bool PopupManagerView::Shows(const PopupRequestPtr& request) const {
    return std::find(_openedPopupRequests.begin(), _openedPopupRequests.end(), request) != _openedPopupRequests.end();
}

void PopupManagerView::OnCurrentPopupChanged(const PopupRequestPtr& request) {
    // Ending a replaced request brings this request back on top from inside the queue: the call
    // that is replacing shows it.
    if (request == _replacingWith) return;
    Popup* popup = GetPopup(*request);
    if (popup == nullptr) {
        // Nothing can ever close a request that is not shown: left open, it would keep every later
        // enqueued request waiting. The popup below gets the stage back.
        if (_popupManager != nullptr) _popupManager->ClosePopup(request, true);
        if (Popup* top = TopPopup()) top->SetFocus(true);
        return;
    }
    if (!Shows(request)) {
        if (request->ShowModalBackground()) {
            if (ModalBackground* background = _modalBackground.Get()) {
                background->Show(*popup);
                background->GetTransform().SetAsLastSibling();
            }
        }
        if (request->HiddenHudRegion() != HUDRegionType::None) {
            if (HUDRegionUpdater* updater = _hudRegionUpdater.Get()) updater->RequestHide(popup, request->HiddenHudRegion());
        }
        _openedPopupRequests.push_back(request);
    }
    if (popup->IsOpen() && popup->Request() == request) {
        MoveToFront(*popup);
        return;
    }
    if (popup->IsOpen()) {
        // The one view of the class can show one request. The older request is shown again when this
        // one closes, unless the popup's close has answered for it: then it is ended here, once. A
        // request whose close animation is still playing has been closed already.
        const PopupRequestPtr replaced = popup->Request();
        if (Shows(replaced) && !popup->CanShowReplacedRequestAgain()) EndReplacedRequest(*popup, replaced, request);
        popup->Refresh(request);
    } else {
        popup->Open(request);
    }
    popup->PushScreenView();
    PopupShownEvent.Invoke(*popup);
    MoveToFront(*popup);
}

void PopupManagerView::EndReplacedRequest(Popup& popup, const PopupRequestPtr& replaced, const PopupRequestPtr& replacement) {
    // The background and the regions count one request each: the replacement keeps its own.
    if (replaced->ShowModalBackground()) {
        if (ModalBackground* background = _modalBackground.Get()) background->Hide(popup);
    }
    if (replaced->HiddenHudRegion() != HUDRegionType::None) {
        if (HUDRegionUpdater* updater = _hudRegionUpdater.Get()) updater->RequestShow(&popup);
    }
    _openedPopupRequests.erase(std::find(_openedPopupRequests.begin(), _openedPopupRequests.end(), replaced));
    // No longer in this view's list, so the closed event passes the view by.
    _replacingWith = replacement;
    if (_popupManager != nullptr) _popupManager->ClosePopup(replaced, true);
    _replacingWith = nullptr;
    PopupHiddenEvent.Invoke(popup);
}

void PopupManagerView::OnPopupOpened(const PopupRequestPtr& /*request*/) {
    if (Popup* top = TopPopup()) top->SetFocus(false);
}

void PopupManagerView::OnPopupClosed(const PopupRequestPtr& request, bool instant) {
    // A request without a view was logged when it was to be shown.
    Popup* popup = Find(request->PopupType());
    if (popup == nullptr) return;
    if (!popup->IsOpen() && request->IsValid()) return;
    if (!Shows(request)) return;
    if (request->ShowModalBackground()) {
        if (ModalBackground* background = _modalBackground.Get()) background->Hide(*popup);
    }
    if (request->HiddenHudRegion() != HUDRegionType::None) {
        if (HUDRegionUpdater* updater = _hudRegionUpdater.Get()) updater->RequestShow(popup);
    }
    if (popup->IsOpen()) popup->Close(instant);
    _openedPopupRequests.erase(std::find(_openedPopupRequests.begin(), _openedPopupRequests.end(), request));
    if (Popup* top = TopPopup()) top->SetFocus(true);
    PopupHiddenEvent.Invoke(*popup);
}

}  // namespace kor
