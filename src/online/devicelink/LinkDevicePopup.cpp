/*
 * Leads from the entry popup to the two sides of a link. Taking a code is a chain of sign-in, code
 * request and code popup, with the popup's interaction off from the click until an answer arrives.
 * Using a code only opens the next popup.
 */
#include "online/devicelink/LinkDevicePopup.h"

#include <memory>

#include "online/GameSparksServer.h"
#include "online/backend/GameSparksUtils.h"
#include "online/devicelink/DeviceLinkSteps.h"
#include "online/devicelink/LinkGetCodePopupRequest.h"
#include "online/devicelink/LinkUseCodePopupRequest.h"

namespace kor {

void LinkDevicePopup::OnGetCode() {
    if (!Interactable()) return;
    SetInteractable(false);
    // The answers may come after this view has gone with its scene.
    const engine::Handle<LinkDevicePopup> self(this);
    // Serves both a failed sign-in and a failed code request, so both end in the general message
    // and with the buttons usable again.
    const auto failed = [self] {
        if (LinkDevicePopup* popup = self.Get()) {
            popup->SetInteractable(true);
            DeviceLinkSteps::ShowError(popup->Manager(), DeviceLinkSteps::GeneralErrorKey);
        }
    };
    DeviceLinkSteps::SignIn(
        _gameSparksServer, _settings,
        [self, failed] {
            LinkDevicePopup* popup = self.Get();
            if (popup == nullptr || popup->_gameSparksServer == nullptr) return;
            popup->_gameSparksServer->User().RequestLinkCode(
                [self](const GameSparksUser::LinkCode& code) {
                    LinkDevicePopup* shown = self.Get();
                    if (shown == nullptr) return;
                    shown->SetInteractable(true);
                    if (shown->Manager() != nullptr)
                        shown->Manager()->RequestPopup(std::make_shared<LinkGetCodePopupRequest>(code));
                },
                [failed](const GameSparksException& error) {
                    GameSparksUtils::LogGameSparksError(error);
                    failed();
                });
        },
        failed);
}

// No sign-in here: LinkUseCodePopup signs in itself once a code is confirmed.
void LinkDevicePopup::OnUseCode() {
    if (Manager() != nullptr) Manager()->RequestPopup(std::make_shared<LinkUseCodePopupRequest>());
}

void LinkDevicePopup::OnDestroy() {
    _gameSparksServer = nullptr;
    _settings = nullptr;
    ToggleableInteractionPopup::OnDestroy();
}

}  // namespace kor
