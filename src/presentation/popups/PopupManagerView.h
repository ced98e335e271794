// Turns the popup queue's lists into what the player sees: the game scene's one view layer, with one
// popup view per popup class (registered by the scene), shows the view of each request the queue
// opens and hides it when the queue closes it, keeping its own list of the requests it shows and
// giving focus to the top one. The tutorials and the game quitter follow its shown and hidden events.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Event.h"
#include "presentation/popups/Popup.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupType.h"

namespace kor {

class Model;

class PopupManagerView final : public engine::Component {
public:
    using PopupEventHandler = Callback<void(Popup& popup)>;

    // Scene side: the view of the popup class T (one per class).
    template <class T>
    void AddPopup(T& popup) {
        _popups.push_back({PopupType::Of<T>(), engine::Handle<Popup>(&popup)});
    }

    // Neither is owned; the game outlives the scene. Initialises every popup view, follows the queue's
    // events and shows the requests already open, oldest first.
    void Initialize(kor::PopupManager& popupManager, Model& model);

    kor::PopupManager* PopupManager() const { return _popupManager; }
    bool IsShowingPopup() const { return !_openedPopupRequests.empty(); }
    // The popup of the newest request shown, or null.
    Popup* TopPopup() const;
    // The view for the request's popup class, or null (logged) when the scene has none.
    Popup* GetPopup(const PopupRequest& request) const;
    template <class T>
    T* GetPopup() const {
        return dynamic_cast<T*>(Find(PopupType::Of<T>()));
    }

    Event<void(Popup& popup)> PopupShownEvent;
    Event<void(Popup& popup)> PopupHiddenEvent;

protected:
    void OnDestroy() override;

private:
    struct Registered {
        PopupType Type;
        engine::Handle<Popup> View;
    };

    Popup* Find(PopupType type) const;
    void OnCurrentPopupChanged(const PopupRequestPtr& request);
    void OnPopupOpened(const PopupRequestPtr& request);
    void OnPopupClosed(const PopupRequestPtr& request, bool instant);
    bool Shows(const PopupRequestPtr& request) const;

    std::vector<Registered> _popups;
    kor::PopupManager* _popupManager = nullptr;  // not owned
    std::vector<PopupRequestPtr> _openedPopupRequests;
};

}  // namespace kor
