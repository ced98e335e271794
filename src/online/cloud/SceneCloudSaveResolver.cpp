#include "online/cloud/SceneCloudSaveResolver.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "foundation/storage/StorageController.h"
#include "online/cloud/CloudStorage.h"

namespace kor {

using Solution = ConflictResolver::ConflictSolution;

void SceneCloudSaveResolver::Initialize(CloudStorage& cloudStorage, std::function<void()> startGame) {
    Unsubscribe();
    _cloudStorage = &cloudStorage;
    _cloudAlive = cloudStorage.LifeToken();
    _startGame = std::move(startGame);
    _cloudStorage->ConflictResolutionCompleteEvent.Add(
        ConflictResolutionCompleteEventHandler::Bind(this, &SceneCloudSaveResolver::OnConflictResolutionComplete));
    OnConflictResolutionComplete(_cloudStorage->LastResolutionResult());
}

void SceneCloudSaveResolver::OnDestroy() { Unsubscribe(); }

void SceneCloudSaveResolver::Unsubscribe() {
    CloudStorage* cloud = Cloud();
    _cloudStorage = nullptr;
    if (cloud == nullptr) return;
    cloud->ConflictResolutionCompleteEvent.Remove(
        ConflictResolutionCompleteEventHandler::Bind(this, &SceneCloudSaveResolver::OnConflictResolutionComplete));
}

void SceneCloudSaveResolver::OnConflictResolutionComplete(Solution solution) {
    CloudStorage* cloud = Cloud();
    if (cloud == nullptr) return;
    engine::Log::Info("[SceneCloudSaveResolver] OnConflictResolutionComplete: " +
                      std::string(ConflictResolver::ToString(solution)));
    switch (solution) {
        case Solution::AskPlayer:
        case Solution::SwitchedUser: OnConflictAskPlayer(); break;
        case Solution::PickLocal: OnConflictResultPickLocal(); break;
        case Solution::PickCloud: OnConflictResultPickCloud(); break;
        case Solution::InvalidGameVersion: OnConflictResultInvalidGameVersion(); break;
        default:
            cloud->ConflictResolved();
            StorageController::Save();
            break;
    }
}

void SceneCloudSaveResolver::OnConflictResultPickLocal() {
    CloudStorage* cloud = Cloud();
    if (cloud == nullptr) return;
    cloud->ConflictResolved();
    StorageController::Save();
}

void SceneCloudSaveResolver::OnConflictResultPickCloud(Callback callback) {
    CloudStorage* cloud = Cloud();
    if (cloud == nullptr) return;
    const engine::Handle<SceneCloudSaveResolver> self(this);
    _loadingCloudGame = true;
    cloud->LoadLastCloudSaveGame(
        [self, callback] {
            SceneCloudSaveResolver* alive = self.Get();
            if (alive == nullptr) return;
            alive->_loadingCloudGame = false;
            alive->OnPickCloudSuccess(callback);
        },
        [self, callback] {
            SceneCloudSaveResolver* alive = self.Get();
            if (alive == nullptr) return;
            alive->_loadingCloudGame = false;
            alive->OnPickCloudError(callback);
        });
}

void SceneCloudSaveResolver::OnPickCloudSuccess(Callback callback) {
    StartGame();
    if (CloudStorage* cloud = Cloud()) cloud->ConflictResolved();
    StorageController::Save();
    if (callback) callback();
}

void SceneCloudSaveResolver::OnPickCloudError(Callback callback) {
    if (callback) callback();
}

}  // namespace kor
