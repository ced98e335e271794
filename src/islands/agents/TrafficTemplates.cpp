/*
 * Checks the two collections independently, so when just one of them is present the other is still
 * created, each on its own new object under the parent, with its default templates built from the
 * sprite library.
 */
#include "islands/agents/TrafficTemplates.h"

#include "engine/core/GameObject.h"
#include "islands/agents/RoadAgentsAssetCollection.h"
#include "islands/agents/SplineAgentsAssetCollection.h"

namespace kor {

void AddTrafficTemplates(engine::Transform& parent, SpriteLibrary& sprites) {
    if (!RoadAgentsAssetCollection::IsAvailable()) {
        engine::GameObject::Create("RoadAgentsAssetCollection", parent)
            .AddComponent<RoadAgentsAssetCollection>(RoadAgentsAssetCollection::DefaultTemplates(sprites));
    }
    if (!SplineAgentsAssetCollection::IsAvailable()) {
        engine::GameObject::Create("SplineAgentsAssetCollection", parent)
            .AddComponent<SplineAgentsAssetCollection>(SplineAgentsAssetCollection::DefaultTemplates(sprites));
    }
}

}  // namespace kor
