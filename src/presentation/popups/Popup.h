// Base of every popup view: a component on the popup's root object whose content object is active
// only while it shows a request. The popup view layer opens and closes it; its close button asks the
// popup queue to close its request. Opening and closing play the popup sounds. (Open and close
// animations join with the tweening library; until then popups open and close at once.)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class Model;

class Popup : public engine::Component {
public:
    // The name reported while the popup is shown.
    virtual std::string AnalyticsScreenName() const = 0;

    // Called once by the view layer before any use: keeps the game's popup queue (not owned; the game
    // outlives the scene) and hides the content. The model is for popups that show its parts.
    virtual void Initialize(Model& model, PopupManager& popupManager);
    virtual void Open(PopupRequestPtr request);
    virtual void Close(bool instant);
    // The close button: asks the queue to close the request shown (nothing without one).
    virtual void OnCloseClicked();

    // Scene-side content object (not owned).
    void SetView(engine::GameObject* view) { _view = view; }

    const PopupRequestPtr& Request() const { return _request; }
    bool IsOpen() const { return _request != nullptr; }
    bool IsInFocus() const { return _isInFocus; }
    bool CanPlayCloseAnimation() const { return false; }
    void SetFocus(bool focus);
    // Closes and opens again for the request.
    void Refresh(PopupRequestPtr request);

protected:
    virtual void Opened() {}
    // The popup has fully closed: hides the content and forgets the request.
    virtual void Closed();
    virtual void OnFocusChanged() {}
    void OnDestroy() override;

    PopupManager* Manager() const { return _popupManager; }

private:
    engine::Handle<engine::GameObject> _view;
    PopupManager* _popupManager = nullptr;  // not owned
    PopupRequestPtr _request;
    bool _isInFocus = false;
};

}  // namespace kor
