/*
 * Turns a typed code into the account behind it: sign in, ask the backend for the code's metadata,
 * open the confirmation popup with the answer. Interaction is off during the chain and comes back
 * on with success or failure, so the player can correct the code and try again.
 */
#include "online/devicelink/LinkUseCodePopup.h"

#include <memory>

#include "online/GameSparksServer.h"
#include "online/backend/GameSparksUtils.h"
#include "online/devicelink/DeviceLinkSteps.h"
#include "online/devicelink/LinkConfirmPopupRequest.h"

namespace kor {

void LinkUseCodePopup::Confirm() {
    // The confirm button and the end of an entry both lead here; if both fire for one code, the
    // second call finds the interaction off and stops.
    if (!Interactable()) return;
    SetInteractable(false);
    // As typed: a code is the backend's to judge.
    std::string code = _inputField.Get() != nullptr ? _inputField.Get()->GetText() : std::string();
    const engine::Handle<LinkUseCodePopup> self(this);
    // The code was read before the sign-in and is captured by value, so later changes to the field
    // do not affect this request.
    DeviceLinkSteps::SignIn(
        _gameSparksServer, _settings,
        [self, code] {
            LinkUseCodePopup* popup = self.Get();
            if (popup == nullptr || popup->_gameSparksServer == nullptr) return;
            popup->_gameSparksServer->User().GetMetaData(
                code,
                [self](const std::string& linkCode, const GameSparksUser::UserMetaData& metaData) {
                    LinkUseCodePopup* shown = self.Get();
                    if (shown == nullptr) return;
                    shown->SetInteractable(true);
                    // Passes on the code that came with the metadata, not the field's text;
                    // LinkConfirmPopup links with exactly this one.
                    if (shown->Manager() != nullptr)
                        shown->Manager()->RequestPopup(std::make_shared<LinkConfirmPopupRequest>(linkCode, metaData));
                },
                [self](const GameSparksException& error) {
                    GameSparksUtils::LogGameSparksError(error);
                    LinkUseCodePopup* shown = self.Get();
                    if (shown == nullptr) return;
                    shown->SetInteractable(true);
                    DeviceLinkSteps::ShowError(shown->Manager(), DeviceLinkSteps::ErrorKey(error.Error()));
                });
        },
        [self] {
            if (LinkUseCodePopup* popup = self.Get()) {
                popup->SetInteractable(true);
                DeviceLinkSteps::ShowError(popup->Manager(), DeviceLinkSteps::GeneralErrorKey);
            }
        });
}

void LinkUseCodePopup::OnDestroy() {
    _gameSparksServer = nullptr;
    _settings = nullptr;
    ToggleableInteractionPopup::OnDestroy();
}

}  // namespace kor
