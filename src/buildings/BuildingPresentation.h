// The presentation services the buildings reach for in passing: a sound effect and an interface
// sprite. Each asks the process-wide service only when it is up, so a building in a bare test or a
// visited island, where there is no audio or sprite collection, still runs.
#pragma once

#include "presentation/UISpriteType.h"
#include "presentation/audio/Clip.h"

namespace engine {
class Sprite;
}

namespace kor {

class BuildingPresentation {
public:
    BuildingPresentation() = delete;

    // Plays the clip; nothing without the audio manager.
    static void PlayClip(Clip clip);
    // The shared interface sprite (not owned: the collection's); none without the collection.
    static const engine::Sprite* UISprite(UISpriteType type);
};

}  // namespace kor
