/*
 * Reports full progress and completion together, after yielding a single frame.
 */
#include "model/GameSceneRequest.h"

namespace kor {

engine::Routine GameSceneRequest::LoadDuringSceneSwitch() {
    co_yield engine::NextFrame();
    Progress = 1.0f;
    HasCompleted = true;
}

}  // namespace kor
