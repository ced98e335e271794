#include "presentation/popups/PopupManagerView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace kor {

namespace {

void MoveToFront(Popup& popup) { popup.GetTransform().SetAsLastSibling(); }

}  // namespace

void PopupManagerView::Initialize(kor::PopupManager& popupManager, Model& model) {
    _popupManager = &popupManager;
    for (const Registered& registered : _popups) {
        if (Popup* popup = registered.View.Get()) popup->Initialize(model, popupManager);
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
    if (popup == nullptr) engine::Log::Error("Requested popup cannot be found: " + std::string(typeid(request).name()));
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
    Popup* popup = GetPopup(*request);
    if (popup == nullptr) return;
    if (!Shows(request)) _openedPopupRequests.push_back(request);
    if (popup->IsOpen() && popup->Request() == request) {
        MoveToFront(*popup);
        return;
    }
    if (popup->IsOpen()) {
        popup->Refresh(request);
    } else {
        popup->Open(request);
    }
    PopupShownEvent.Invoke(*popup);
    MoveToFront(*popup);
}

void PopupManagerView::OnPopupOpened(const PopupRequestPtr& /*request*/) {
    if (Popup* top = TopPopup()) top->SetFocus(false);
}

void PopupManagerView::OnPopupClosed(const PopupRequestPtr& request, bool instant) {
    Popup* popup = GetPopup(*request);
    if (popup == nullptr) return;
    if (!popup->IsOpen() && request->IsValid()) return;
    if (!Shows(request)) return;
    if (popup->IsOpen()) popup->Close(instant);
    _openedPopupRequests.erase(std::find(_openedPopupRequests.begin(), _openedPopupRequests.end(), request));
    if (Popup* top = TopPopup()) top->SetFocus(true);
    PopupHiddenEvent.Invoke(*popup);
}

}  // namespace kor
