// The welcome scene's resolver: keeps the local game, loads the cloud game, and leaves a choice for
// the player or a version conflict pending until the game scene's resolver takes it up.
#pragma once

#include "online/cloud/SceneCloudSaveResolver.h"

namespace kor {

class WelcomeSceneCloudSaveResolver final : public SceneCloudSaveResolver {};

}  // namespace kor
