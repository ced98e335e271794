/*
 * Disables input in the hook that SceneLoader runs just before the hand-over.
 */
#include "foundation/loading/WelcomeSceneLoader.h"

namespace kor {

void WelcomeSceneLoader::OnStartLoading() {
    if (engine::EventSystem* eventSystem = _eventSystem.Get()) eventSystem->SetEnabled(false);
}

}  // namespace kor
