// Base of every popup view: a component on the popup's root object whose content object is active
// only while it shows a request. The popup view layer opens and closes it; its close button asks the
// popup queue to close its request, after saving and uploading the game. Opening and closing play
// the popup sounds and the popup's tweeners (closing plays the close tweener, or the open tweener
// backwards; without either the popup closes at once); while shown, the popup's analytics screen
// name stands on the screen-view stack. While it closes it lets pointers through to what shows
// under it: a finger that lands on the island as the popup shrinks away means the island.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "presentation/widgets/DPTarget.h"
#include "presentation/widgets/KorCanvasScaler.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupRequest.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class Model;

class Popup : public engine::Component {
public:
    // Saves the game and uploads the save to the publisher's server; the publisher layer sits above
    // this library, so the scene hands it in.
    using SaveUploadRequest = Callback<void()>;

    // The name reported while the popup is shown.
    virtual std::string AnalyticsScreenName() const = 0;

    // Called once by the view layer before any use: keeps the game's popup queue (not owned; the game
    // outlives the scene) and hides the content. The model (not owned; null in tests of views that
    // need none) is for popups that show its parts.
    virtual void Initialize(Model* model, PopupManager& popupManager);
    virtual void Open(PopupRequestPtr request);
    virtual void Close(bool instant);
    // The close button (and a background tap on a dismissable request): saves and uploads the game,
    // plays the close sound and asks the queue to close the request shown (nothing without one).
    virtual void OnCloseClicked();
    // Whether a request this popup stopped showing for a newer request of its class may be shown
    // again once the newer one closes. A popup whose close answers its request's caller says no: the
    // view layer then ends the older request in the queue when it is replaced.
    virtual bool CanShowReplacedRequestAgain() const { return true; }

    // Scene-side content object and tweeners (not owned; either tweener may be null).
    void SetView(engine::GameObject* view) { _view = view; }
    void SetTweeners(tweening::Tweener* openTweener, tweening::Tweener* closeTweener) {
        _openTweener = openTweener;
        _closeTweener = closeTweener;
    }
    // Set by the view layer (may be empty: the close button then only saves the game).
    void SetSaveUploadRequest(SaveUploadRequest request) { _saveUpload = std::move(request); }
    // Scene side: touch targets sized by screen density (not owned), and the view layer's scaler
    // they are sized by when the popup is initialised (not owned; may be null: left as they are).
    void AddDPTarget(DPTarget& target) { _dpTargets.emplace_back(&target); }
    void SetCanvasScaler(const KorCanvasScaler* canvasScaler) { _canvasScaler = canvasScaler; }

    const PopupRequestPtr& Request() const { return _request; }
    // The request as the popup's own kind; null without one. Another kind is a programming error.
    template <class T>
    std::shared_ptr<T> GetRequest() const {
        if (!_request) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(_request);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    bool IsOpen() const { return _request != nullptr; }
    bool IsInFocus() const { return _isInFocus; }
    bool CanPlayCloseAnimation() const { return _openTweener.Get() != nullptr || _closeTweener.Get() != nullptr; }
    // True while its open or close animation plays.
    bool IsAnimating() const;
    // The close tweener, or else the open tweener backwards (from its end).
    void PlayCloseAnimation();
    // An open or close animation has ended (true: closing). Tutorials wait on it.
    Event<void(bool closing)> OpenCloseTweenerStoppedPlayingEvent;
    void SetFocus(bool focus);
    // Closes at once and opens again for the request.
    void Refresh(PopupRequestPtr request);
    // A tap on the modal background below this popup: closes it only when its request is dismissable.
    void OnModalBackgroundClicked();
    // Puts the popup's screen name on the screen-view stack (again after a tab changed the name).
    void PushScreenView();
    void PopScreenView();

protected:
    virtual void Opened() {}
    // The popup has fully closed: hides the content and forgets the request.
    virtual void Closed();
    virtual void OnFocusChanged() {}
    void OnDestroy() override;

    PopupManager* Manager() const { return _popupManager; }
    // What the view layer gave for saving and uploading (may be empty), for parts that upload too.
    const SaveUploadRequest& GetSaveUploadRequest() const { return _saveUpload; }

private:
    void OnOpenTweenerFinishedPlaying(tweening::Tweener& tweener);
    void OnCloseTweenerFinishedPlaying(tweening::Tweener& tweener);
    void UnsubscribeTweeners();
    // The content's pointer blocking: off while the close animation plays, on while shown.
    void BlockPointers(bool block);

    engine::Handle<engine::GameObject> _view;
    engine::Handle<tweening::Tweener> _openTweener;
    engine::Handle<tweening::Tweener> _closeTweener;
    std::vector<engine::Handle<DPTarget>> _dpTargets;
    const KorCanvasScaler* _canvasScaler = nullptr;  // not owned
    PopupManager* _popupManager = nullptr;  // not owned
    SaveUploadRequest _saveUpload;
    std::string _lastScreenName;
    PopupRequestPtr _request;
    bool _isInFocus = false;
};

}  // namespace kor
