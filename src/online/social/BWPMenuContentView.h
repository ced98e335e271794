// Base of every tab of the social menu: a component on the tab's content object, shown while its tab
// is chosen. The menu initialises each view once with itself and the model, toggles it with the tabs
// and deinitialises it when the menu goes; a view keeps the menu, the game's popup queue and the
// maker's web service from the menu's services.
#pragma once

#include "engine/core/Component.h"
#include "localization/ILocalizedString.h"
#include "online/BWPMenuPopupRequest.h"

namespace kor {

class BWPMenuPopup;
class Model;
class PopupManager;
class WebService;

class BWPMenuContentView : public engine::Component {
public:
    BWPMenuContentView() { SetReceivesFrameCalls(false); }

    virtual BWPMenuTab Tab() const = 0;
    virtual ILocalizedStringPtr HeaderText() const = 0;
    // Once, before any open: keeps the menu (not owned; it outlives its views) and what it serves.
    // The model is opaque at this layer (null in tests); what a view needs of the game comes through
    // the menu's services.
    virtual void Initialize(BWPMenuPopup& popup, Model* model);
    virtual void Deinitialize() {}
    virtual void Open() {}
    virtual void Close() {}

    // Shows or hides the content object, then opens or closes the view.
    void Toggle(bool active);

protected:
    BWPMenuPopup* Popup() const { return _popup; }
    PopupManager* GetPopupManager() const { return _popupManager; }
    WebService* GetWebService() const { return _webService; }

private:
    BWPMenuPopup* _popup = nullptr;         // not owned
    PopupManager* _popupManager = nullptr;  // not owned
    WebService* _webService = nullptr;      // not owned
};

}  // namespace kor
