// The game's single popup queue. It decides only when a requested popup is shown: at once, on top of
// whatever is open, or later from the queue once every open popup has closed. It owns no views; the
// popup view layer follows its three events. Built empty by the game and stored nowhere.
//
// Main thread only. Events fire synchronously; handlers may request popups from inside a handler.
#pragma once

#include <deque>
#include <vector>

#include "foundation/messaging/Event.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class PopupManager {
public:
    using CurrentPopupChangedEventHandler = Callback<void(const PopupRequestPtr& request)>;
    using PopupOpenedEventHandler = Callback<void(const PopupRequestPtr& request)>;
    using PopupClosedEventHandler = Callback<void(const PopupRequestPtr& request, bool instant)>;

    PopupManager() = default;
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    // Opens the request now when no popup is open or when it does not wait in the queue; otherwise
    // queues it (at the head when it is first in queue). Duplicates are not checked.
    void RequestPopup(PopupRequestPtr request);

    // Removes the request's first occurrence from the open list (a request that only waits stays
    // queued), fires PopupClosedEvent (also for a request that was not open), then gives the stage to
    // the new top popup or, with nothing open, opens the first valid waiting request.
    void ClosePopup(const PopupRequestPtr& request, bool instant);

    // Empties the queue, then closes every open popup: nothing opens afterwards.
    void CloseAllPopups(bool instant) {
        _popupQueue.clear();
        CloseAllOpenPopups(instant);
    }
    // Closes every open popup, oldest first; the queue stays, so once the last open popup has closed
    // the head of the queue opens (a flow that must clear the screen first).
    void CloseAllOpenPopups(bool instant) {
        const std::vector<PopupRequestPtr> open = _openedPopupRequests;
        for (const PopupRequestPtr& request : open) ClosePopup(request, instant);
    }

    // Empties the queue and the open list without firing any event (the popup view layer, when it
    // goes with its scene).
    void ClearAllPopups() {
        _popupQueue.clear();
        _openedPopupRequests.clear();
    }

    // Whether the request (by identity) waits in the queue or is open.
    bool IsPopupRequested(const PopupRequest* request) const;
    bool IsPopupRequested(const PopupRequestPtr& request) const { return IsPopupRequested(request.get()); }
    bool IsShowingPopup() const { return !_openedPopupRequests.empty(); }
    // The last opened request, or null when nothing is open.
    PopupRequestPtr TopPopup() const;
    // Whether an open request names exactly the popup class T (a subclass of T does not count;
    // queued requests do not count).
    template <class T>
    bool IsShowingPopupOfType() const {
        for (const PopupRequestPtr& request : _openedPopupRequests)
            if (request->PopupType() == kor::PopupType::Of<T>()) return true;
        return false;
    }
    // Open requests, oldest first.
    const std::vector<PopupRequestPtr>& OpenedPopupRequests() const { return _openedPopupRequests; }

    // A request has become the one to show on top.
    Event<void(const PopupRequestPtr& request)> CurrentPopupChangedEvent;
    // A request has just been added to the open list.
    Event<void(const PopupRequestPtr& request)> PopupOpenedEvent;
    // A request has been closed; instant means without a close animation.
    Event<void(const PopupRequestPtr& request, bool instant)> PopupClosedEvent;

private:
    void OpenPopupNow(PopupRequestPtr request);
    void TryOpenNextPopup();

    std::deque<PopupRequestPtr> _popupQueue;
    std::vector<PopupRequestPtr> _openedPopupRequests;
};

}  // namespace kor
