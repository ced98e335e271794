/*
 * Decides when each requested popup opens, using a queue of waiting requests and a list of open
 * ones, newest last. Every opening passes through OpenPopupNow, and closing leads to
 * TryOpenNextPopup, which takes from the queue only when nothing is open. The lists change before
 * the events fire, so a handler that calls back in meets the new state.
 */
#include "presentation/popups/PopupManager.h"

#include <algorithm>
#include <utility>

namespace kor {

void PopupManager::RequestPopup(PopupRequestPtr request) {
    if (!request) return;
    if (!IsShowingPopup() || !request->Enqueue()) {
        OpenPopupNow(std::move(request));
    } else if (request->FirstInQueue()) {
        // Of two such requests the later one opens first: A, then B, leaves the queue as B, A.
        _popupQueue.push_front(std::move(request));
    } else {
        _popupQueue.push_back(std::move(request));
    }
}

void PopupManager::ClosePopup(const PopupRequestPtr& request, bool instant) {
    // Held here: the open list may hold the last reference.
    const PopupRequestPtr closed = request;
    const auto open = std::find(_openedPopupRequests.begin(), _openedPopupRequests.end(), closed);
    if (open != _openedPopupRequests.end()) _openedPopupRequests.erase(open);
    PopupClosedEvent.Invoke(closed, instant);
    TryOpenNextPopup();
}

bool PopupManager::IsPopupRequested(const PopupRequest* request) const {
    const auto same = [request](const PopupRequestPtr& candidate) { return candidate.get() == request; };
    return std::any_of(_popupQueue.begin(), _popupQueue.end(), same) ||
           std::any_of(_openedPopupRequests.begin(), _openedPopupRequests.end(), same);
}

PopupRequestPtr PopupManager::TopPopup() const {
    return _openedPopupRequests.empty() ? nullptr : _openedPopupRequests.back();
}

// Validity is asked only at this moment, so a run of lapsed requests is skipped one by one through
// TryOpenNextPopup.
void PopupManager::OpenPopupNow(PopupRequestPtr request) {
    if (!request->IsValid()) {
        // Dropped: neither opened nor queued; the next waiting request gets its turn.
        TryOpenNextPopup();
        return;
    }
    _openedPopupRequests.push_back(request);
    // PopupManagerView needs this order: the first event takes focus from the older popup, the
    // second shows the new one.
    PopupOpenedEvent.Invoke(request);
    CurrentPopupChangedEvent.Invoke(request);
}

void PopupManager::TryOpenNextPopup() {
    if (!_openedPopupRequests.empty()) {
        // Copied: a handler may change the open list.
        const PopupRequestPtr top = _openedPopupRequests.back();
        CurrentPopupChangedEvent.Invoke(top);
    }
    // Tested after the event, whose handlers may have opened or closed popups.
    if (!_popupQueue.empty() && _openedPopupRequests.empty()) {
        PopupRequestPtr head = std::move(_popupQueue.front());
        _popupQueue.pop_front();
        OpenPopupNow(std::move(head));
    }
}

}  // namespace kor
