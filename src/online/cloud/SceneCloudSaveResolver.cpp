/*
 * Carries out the decision of a cloud-save pull for a scene. Initialize subscribes to the
 * storage's event and replays the last result; OnConflictResolutionComplete then sends each
 * solution to a hook that subclasses can replace. Picking the cloud game loads it asynchronously
 * and goes on in OnPickCloudSuccess or OnPickCloudError. A null storage pointer means not
 * subscribed, and the handlers then do nothing.
 */
#include "online/cloud/SceneCloudSaveResolver.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "foundation/storage/StorageController.h"
#include "online/cloud/CloudStorage.h"

namespace kor {

using Solution = ConflictResolver::ConflictSolution;

void SceneCloudSaveResolver::Initialize(CloudStorage& cloudStorage, std::function<void()> startGame) {
    // Drops an earlier subscription, so initializing twice does not handle each result twice.
    Unsubscribe();
    _cloudStorage = &cloudStorage;
    _startGame = std::move(startGame);
    _cloudStorage->ConflictResolutionCompleteEvent.Add(
        ConflictResolutionCompleteEventHandler::Bind(this, &SceneCloudSaveResolver::OnConflictResolutionComplete));
    // A pull may have finished before this scene subscribed; its result would be missed without
    // this replay. The hooks can therefore run before Initialize returns.
    OnConflictResolutionComplete(_cloudStorage->LastResolutionResult());
}

void SceneCloudSaveResolver::OnDestroy() { Unsubscribe(); }

void SceneCloudSaveResolver::Unsubscribe() {
    if (_cloudStorage == nullptr) return;
    // Remove is given a handler bound to the same object and method as the one added in
    // Initialize.
    _cloudStorage->ConflictResolutionCompleteEvent.Remove(
        ConflictResolutionCompleteEventHandler::Bind(this, &SceneCloudSaveResolver::OnConflictResolutionComplete));
    _cloudStorage = nullptr;
}

void SceneCloudSaveResolver::OnConflictResolutionComplete(Solution solution) {
    if (_cloudStorage == nullptr) return;
    engine::Log::Info("[SceneCloudSaveResolver] OnConflictResolutionComplete: " +
                      std::string(ConflictResolver::ToString(solution)));
    switch (solution) {
        case Solution::AskPlayer:
        // A save of another user is put to the player as well, so neither game replaces the other
        // unasked.
        case Solution::SwitchedUser: OnConflictAskPlayer(); break;
        case Solution::PickLocal: OnConflictResultPickLocal(); break;
        case Solution::PickCloud: OnConflictResultPickCloud(); break;
        case Solution::InvalidGameVersion: OnConflictResultInvalidGameVersion(); break;
        // None ends here, also when Initialize replays it: there is nothing to choose, so the game
        // is just saved.
        default:
            _cloudStorage->ConflictResolved();
            StorageController::Save();
            break;
    }
}

void SceneCloudSaveResolver::OnConflictResultPickLocal() {
    if (_cloudStorage == nullptr) return;
    _cloudStorage->ConflictResolved();
    StorageController::Save();
}

void SceneCloudSaveResolver::OnConflictResultPickCloud(Callback callback) {
    if (_cloudStorage == nullptr) return;
    const engine::Handle<SceneCloudSaveResolver> self(this);
    // The callback is copied into both handlers since either may be the one to run, and the handle
    // drops the answer if the resolver is gone by then.
    _cloudStorage->LoadLastCloudSaveGame(
        [self, callback] {
            if (SceneCloudSaveResolver* alive = self.Get()) alive->OnPickCloudSuccess(callback);
        },
        [self, callback] {
            if (SceneCloudSaveResolver* alive = self.Get()) alive->OnPickCloudError(callback);
        });
}

void SceneCloudSaveResolver::OnPickCloudSuccess(Callback callback) {
    StartGame();
    // Checked again because the load is answered later and Unsubscribe may have cleared the
    // pointer. Saving comes after StartGame, once the cloud game has been started.
    if (_cloudStorage != nullptr) _cloudStorage->ConflictResolved();
    StorageController::Save();
    if (callback) callback();
}

void SceneCloudSaveResolver::OnPickCloudError(Callback callback) {
    // The conflict is not marked resolved and nothing is saved after a failed load; only the
    // waiting caller is told.
    if (callback) callback();
}

}  // namespace kor
