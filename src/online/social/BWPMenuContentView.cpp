/*
 * Wires a view to its menu at initialisation, then switches its content object and its open or
 * closed state together through one call.
 */
#include "online/social/BWPMenuContentView.h"

#include "engine/core/GameObject.h"
#include "online/social/BWPMenuPopup.h"

namespace kor {

void BWPMenuContentView::Initialize(BWPMenuPopup& popup, Model* /*model*/) {
    _popup = &popup;
    _popupManager = popup.GetServices().popupManager;
    _webService = popup.GetServices().webService;
}

void BWPMenuContentView::Toggle(bool active) {
    GetGameObject().SetActive(active);
    if (active)
        Open();
    else
        Close();
}

}  // namespace kor
