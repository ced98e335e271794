/*
 * Each query looks the stored id up in the World again, so a handle kept past its scene's unload
 * yields false, an empty name, zero or an empty list.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

bool Scene::IsValid() const { return detail::World::Get().FindScene(_id) != nullptr; }

bool Scene::IsLoaded() const {
    const detail::SceneData* scene = detail::World::Get().FindScene(_id);
    // Turns false as soon as an unload is requested, while IsValid stays true until the scene is
    // forgotten.
    return scene != nullptr && scene->loaded && !scene->unloading;
}

std::string Scene::Name() const {
    const detail::SceneData* scene = detail::World::Get().FindScene(_id);
    return scene != nullptr ? scene->name : std::string();
}

std::size_t Scene::RootCount() const {
    const detail::SceneData* scene = detail::World::Get().FindScene(_id);
    return scene != nullptr ? scene->roots.size() : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (const detail::SceneData* scene = detail::World::Get().FindScene(_id)) {
        roots.reserve(scene->roots.size());
        // Borrowed pointers: the scene keeps ownership of its roots.
        for (const auto& root : scene->roots) roots.push_back(root.get());
    }
    return roots;
}

}  // namespace engine
