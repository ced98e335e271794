/*
 * Loads the game scene across one frame, starting and saving a new game if asked.
 */
#include "model/GameSceneRequest.h"

#include "foundation/storage/StorageController.h"
#include "model/Model.h"

namespace kor {

engine::Routine GameSceneRequest::LoadDuringSceneSwitch() {
    co_yield engine::NextFrame();
    // A null model skips the start, yet the request still completes.
    if (_startNewGame && Model() != nullptr) {
        Model()->StartGame();
        StorageController::Save();
    }
    Progress = 1.0f;
    HasCompleted = true;
}

}  // namespace kor
