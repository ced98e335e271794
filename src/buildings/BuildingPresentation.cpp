/*
 * Forwards to two singletons, testing IsAvailable before Instance on every call and keeping
 * neither pointer, so a service that comes up later is picked up.
 */
#include "buildings/BuildingPresentation.h"

#include "presentation/UISpriteAssetCollection.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

void BuildingPresentation::PlayClip(Clip clip) {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip);
}

const engine::Sprite* BuildingPresentation::UISprite(UISpriteType type) {
    return UISpriteAssetCollection::IsAvailable() ? UISpriteAssetCollection::Instance()->GetSprite(type) : nullptr;
}

}  // namespace kor
