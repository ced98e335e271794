/*
 * Puts the outcome of a cloud-save pull before the player while a game is running. The base class
 * routes each solution to a hook; the hooks here build popup requests, and the player's button
 * leads back through AskPlayerPickLocal or AskPlayerPickCloud into the base handlers. The tutorial
 * pointer is blocked before the choice or version popup is requested and freed again by
 * OnPopupClosed.
 */
#include "online/cloud/GameSceneCloudSaveResolver.h"

#include <memory>

#include "engine/core/Handle.h"

#include "localization/Localization.h"
#include "online/cloud/CloudStorage.h"
#include "online/cloud/CloudStorageConflictPopupRequest.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

void GameSceneCloudSaveResolver::Initialize(CloudStorage& cloudStorage, Parts parts) {
    // Stored first because the base Initialize replays the last result at once, which can reach
    // OnConflictAskPlayer and need the popups before it returns.
    _parts = std::move(parts);
    SceneCloudSaveResolver::Initialize(cloudStorage, {});
}

void GameSceneCloudSaveResolver::BlockTutorialPointer() {
    if (_parts.Pointer != nullptr) _parts.Pointer->RegisterBlocker(this);
}

void GameSceneCloudSaveResolver::OnPopupClosed() {
    if (_parts.Pointer != nullptr) _parts.Pointer->UnregisterBlocker(this);
}

void GameSceneCloudSaveResolver::OnConflictAskPlayer() {
    CloudStorage* cloud = Cloud();
    // Leaves before the pointer is blocked: without a popup, no close action would come to unblock
    // it.
    if (cloud == nullptr || _parts.Popups == nullptr) return;
    BlockTutorialPointer();
    // The popup's callbacks hold a handle instead of this, so they do nothing once the resolver is
    // gone.
    const engine::Handle<GameSceneCloudSaveResolver> self(this);
    auto request = std::make_shared<CloudStorageConflictPopupRequest>(
        [self](Callback completion) {
            if (GameSceneCloudSaveResolver* alive = self.Get()) alive->AskPlayerPickLocal(std::move(completion));
        },
        [self](Callback completion) {
            if (GameSceneCloudSaveResolver* alive = self.Get()) alive->AskPlayerPickCloud(std::move(completion));
        },
        cloud->UTCSaveTime(), cloud->LastCloudGameState().value_or(CloudGameState()),
        [self] {
            if (GameSceneCloudSaveResolver* alive = self.Get()) alive->OnPopupClosed();
        });
    _parts.Popups->RequestPopup(request);
}

void GameSceneCloudSaveResolver::AskPlayerPickLocal(Callback completion) {
    OnConflictResultPickLocal();
    // The local choice is applied synchronously, so the completion can run at once; the cloud
    // choice passes it on until the load has ended.
    if (completion) completion();
}

void GameSceneCloudSaveResolver::AskPlayerPickCloud(Callback completion) { OnConflictResultPickCloud(std::move(completion)); }

void GameSceneCloudSaveResolver::OnConflictResultInvalidGameVersion() {
    if (_parts.Popups == nullptr) return;
    BlockTutorialPointer();
    const engine::Handle<GameSceneCloudSaveResolver> self(this);
    auto request = std::make_shared<GenericPopupRequest>("cloudstorage_conflict_game_version", false);
    request->SetTexts(Localization::Key("conflict_gameversion_title"), Localization::Key("conflict_gameversion_body"), nullptr);
    request->SetDismissable(false);
    // OK only frees the pointer; this path loads nothing and does not mark the conflict resolved.
    request->SetGreenOkButton([self] {
        if (GameSceneCloudSaveResolver* alive = self.Get()) alive->OnPopupClosed();
    });
    _parts.Popups->RequestPopup(request);
}

void GameSceneCloudSaveResolver::OnPickCloudSuccess(Callback callback) {
    // The popup closes first, while the game it belongs to still runs; the new game starts during
    // the scene switch, where nothing of this scene uses the old one any more.
    if (callback) callback();
    // Unlike the base version this does not save here: the old game is still the running one, and
    // the reload saves the new one.
    if (CloudStorage* cloud = Cloud()) cloud->ConflictResolved();
    if (_parts.ReloadWithNewGame) _parts.ReloadWithNewGame();
}

void GameSceneCloudSaveResolver::OnPickCloudError(Callback callback) {
    // The base runs the completion first, so the conflict popup is told to close before the error
    // popup is requested.
    SceneCloudSaveResolver::OnPickCloudError(std::move(callback));
    if (_parts.Popups == nullptr) return;
    auto request = std::make_shared<GenericPopupRequest>("cloudstorage_conflict_error", false);
    request->SetTexts(Localization::Key("oops_something_went_wrong"), Localization::Key("BWP_ERROR"), nullptr);
    request->SetDismissable(false);
    request->SetGreenOkButton();
    _parts.Popups->RequestPopup(request);
}

}  // namespace kor
