// Turns the popup queue's lists into what the player sees: the game scene's one view layer, with one
// popup view per popup class (registered by the scene), shows the view of each request the queue
// opens and hides it when the queue closes it, keeping its own list of the requests it shows and
// giving focus to the top one. A newer request of a class whose view is open takes the view over;
// the older one comes back when it closes, unless the popup cannot show it again: then the older
// request is closed in the queue at once. For each request it shows the modal background and hides
// the heads-up-display regions the request names, and withdraws both when the request closes. A
// request whose class has no view is closed at once (logged), so it never holds up the queue behind
// it. The tutorials and the game quitter follow its shown and hidden events.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "foundation/messaging/Event.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "presentation/popups/ModalBackground.h"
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

    // Scene side (not owned): the shared background and the heads-up display's regions (either may
    // be missing: a scene without them shows popups without them).
    void SetModalBackground(ModalBackground* background) { _modalBackground = background; }
    void SetHudRegionUpdater(HUDRegionUpdater* updater) { _hudRegionUpdater = updater; }
    // Given to every popup before Initialize: its close button saves and uploads through it.
    void SetSaveUploadRequest(Popup::SaveUploadRequest request) { _saveUpload = std::move(request); }
    // The interface's scaler, by which the popups size their touch targets (not owned; may be null).
    void SetCanvasScaler(const KorCanvasScaler* canvasScaler) { _canvasScaler = canvasScaler; }

    // Neither is owned; the game outlives the scene. Initialises every popup view, follows the queue's
    // events and shows the requests already open, oldest first.
    void Initialize(kor::PopupManager& popupManager, Model* model);

    kor::PopupManager* PopupManager() const { return _popupManager; }
    bool IsShowingPopup() const { return !_openedPopupRequests.empty(); }
    // The popup of the newest request shown, or null.
    Popup* TopPopup() const;
    // The view for the request's popup class, or null (logged) when the scene has none.
    Popup* GetPopup(const PopupRequest& request) const;
    template <class T>
    T* GetPopup() const {
        Popup* found = Find(PopupType::Of<T>());
        T* typed = dynamic_cast<T*>(found);
        if (typed == nullptr)
            engine::Log::Error("Requested popup is not of type " + std::string(PopupType::Of<T>().Name()) + " but is " +
                               (found == nullptr ? std::string("null") : found->GetGameObject().Name()));
        return typed;
    }
    // Every popup view that is a T (or derives from T), in the scene's order.
    template <class T>
    std::vector<T*> GetPopups() const {
        std::vector<T*> popups;
        for (const Registered& registered : _popups)
            if (T* typed = dynamic_cast<T*>(registered.View.Get())) popups.push_back(typed);
        return popups;
    }
    // Whether some request shown has exactly this popup class.
    template <class T>
    bool IsShowingPopupOfType() const {
        for (const PopupRequestPtr& request : _openedPopupRequests)
            if (request->PopupType() == PopupType::Of<T>()) return true;
        return false;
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
    // Withdraws a request the popup shows for a newer request of its class and closes it in the queue.
    void EndReplacedRequest(Popup& popup, const PopupRequestPtr& replaced, const PopupRequestPtr& replacement);

    std::vector<Registered> _popups;
    engine::Handle<ModalBackground> _modalBackground;
    engine::Handle<HUDRegionUpdater> _hudRegionUpdater;
    Popup::SaveUploadRequest _saveUpload;
    const KorCanvasScaler* _canvasScaler = nullptr;  // not owned
    kor::PopupManager* _popupManager = nullptr;  // not owned
    std::vector<PopupRequestPtr> _openedPopupRequests;
    // The request being shown while a request it replaces is closed in the queue.
    PopupRequestPtr _replacingWith;
};

}  // namespace kor
