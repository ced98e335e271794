/*
 * Disables each event system the sources find; an empty source or a null result is passed over.
 */
#include "foundation/loading/GameSceneLoader.h"

namespace kor {

void GameSceneLoader::OnStartLoading() {
    for (const EventSystemSource& source : _inputs)
        if (engine::EventSystem* eventSystem = source ? source() : nullptr) eventSystem->SetEnabled(false);
}

}  // namespace kor
