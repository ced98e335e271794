/*
 * Calls the stored function at start, so the sprite is looked up then, not at construction.
 */
#include "presentation/widgets/kit/SpriteOnStart.h"

#include "engine/ui/Image.h"

namespace kor::kit {

void SpriteOnStart::Start() {
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(_sprite());
}

}  // namespace kor::kit
