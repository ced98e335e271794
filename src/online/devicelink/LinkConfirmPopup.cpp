/*
 * Shows the account from the request and, on confirmation, runs a chain of asynchronous steps:
 * hold the pushes, link, pull the cloud game, announce success, reload the scene. Each answer
 * comes back through a handle, so one that arrives after the popup has gone does nothing. The hold
 * on the cloud storage is shared by all the steps and is lifted by a failed link, a change of
 * server or the popup's destruction.
 */
#include "online/devicelink/LinkConfirmPopup.h"

#include <memory>

#include "engine/core/Log.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/backend/GameSparksUtils.h"
#include "online/cloud/CloudStorage.h"
#include "online/devicelink/DeviceLinkSteps.h"
#include "online/devicelink/LinkConfirmPopupRequest.h"
#include "presentation/popups/GenericPopupRequest.h"

namespace kor {

void LinkConfirmPopup::SetServer(GameSparksServer* server) {
    // The hold was placed on the old storage, so it has to be lifted before the pointer changes;
    // afterwards it could no longer be reached.
    LiftPushBlock();
    _gameSparksServer = server;
    _cloudStorage = server != nullptr ? &server->CloudStorage() : nullptr;
}

void LinkConfirmPopup::Open(PopupRequestPtr request) {
    ToggleableInteractionPopup::Open(request);
    const auto typed = GetRequest<LinkConfirmPopupRequest>();
    _linkCode = typed->LinkCode();
    if (engine::Text* name = _displayNameLabel.Get())
        name->SetText(Localization::Literal(typed->MetaData().DisplayName)->Translate());
    if (engine::Text* level = _levelLabel.Get()) level->SetText(Localization::Integer(typed->MetaData().PlayerLevel)->Translate());
}

void LinkConfirmPopup::BlockPushes() {
    // The flag keeps holds and lifts in pairs. When the player confirms again after a failed pull,
    // the hold is still in place and no second one is added.
    if (_cloudStorage == nullptr || _blockingPushes) return;
    _cloudStorage->PushPushBlockingObject(this);
    _blockingPushes = true;
}

void LinkConfirmPopup::LiftPushBlock() {
    if (_cloudStorage == nullptr || !_blockingPushes) return;
    _cloudStorage->PopPushBlockingObject(this);
    _blockingPushes = false;
}

void LinkConfirmPopup::Failed(std::string_view key) {
    SetInteractable(true);
    DeviceLinkSteps::ShowError(Manager(), key);
}

void LinkConfirmPopup::OnConfirm() {
    if (!Interactable()) return;
    SetInteractable(false);
    if (_gameSparksServer == nullptr) {
        Failed(DeviceLinkSteps::GeneralErrorKey);
        return;
    }
    // Before the link request, so that no push can slip in between the account change and its
    // answer.
    BlockPushes();
    const engine::Handle<LinkConfirmPopup> self(this);
    _gameSparksServer->User().LinkPlayer(
        _linkCode,
        [self] {
            if (LinkConfirmPopup* popup = self.Get()) popup->OnLinked();
        },
        [self](const GameSparksException& error) {
            GameSparksUtils::LogGameSparksError(error);
            LinkConfirmPopup* popup = self.Get();
            if (popup == nullptr) return;
            popup->LiftPushBlock();
            popup->Failed(DeviceLinkSteps::ErrorKey(error.Error()));
        });
}

// On success this neither lifts the hold nor makes the popup interactable again: the scene is
// about to be reloaded, and OnDestroy lifts the hold.
void LinkConfirmPopup::OnLinked() {
    const engine::Handle<LinkConfirmPopup> self(this);
    const auto pullFailed = [self](const GameSparksException& error) {
        GameSparksUtils::LogGameSparksError(error);
        // The pushes stay held: this device's local game is not the linked account's.
        if (LinkConfirmPopup* popup = self.Get()) popup->Failed(DeviceLinkSteps::ErrorKey(error.Error()));
    };
    _cloudStorage->ForcePull(
        [self] {
            LinkConfirmPopup* popup = self.Get();
            if (popup == nullptr || popup->Manager() == nullptr) return;
            auto success = std::make_shared<GenericPopupRequest>("link_device_success", false);
            success->SetDismissable(false)
                .SetTexts(Localization::Key("link_device"), Localization::Key("link_account_success"), nullptr)
                .SetGreenOkButton([self] {
                    if (LinkConfirmPopup* shown = self.Get()) shown->ReloadGameScene();
                });
            popup->Manager()->RequestPopup(std::move(success));
        },
        pullFailed);
}

void LinkConfirmPopup::ReloadGameScene() {
    if (_reloadGameScene) _reloadGameScene();
}

void LinkConfirmPopup::OnDestroy() {
    // Must come before _cloudStorage is cleared: without the storage LiftPushBlock returns early,
    // and the storage would keep a destroyed popup as its blocking object.
    LiftPushBlock();
    _gameSparksServer = nullptr;
    _cloudStorage = nullptr;
    _reloadGameScene = nullptr;
    ToggleableInteractionPopup::OnDestroy();
}

}  // namespace kor
