/*
 * Loads and unloads scenes through operations handed to the engine's frame, and answers queries
 * about the scenes the World holds. A request only checks its arguments and queues an operation;
 * the work happens when the frame calls Advance, which returns true once finished. Both an unload
 * and a single-mode load go through UnloadNow, so objects, active scene, listeners and the
 * operation are handled in one order. Counting and lookup share IsCounted, which drops a scene
 * from the moment its unload is requested.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using detail::SceneData;
using detail::World;


// Holds the scene's id instead of a pointer, because a single-mode load may remove the scene
// before this operation's turn. Finish lets UnloadNow complete it from outside in that case.
class SceneUnloadOperation final : public AsyncOperation {
public:
    explicit SceneUnloadOperation(std::uint32_t scene) : _scene(scene) {}
    bool Advance();
    void Finish() { Complete(); }

private:
    std::uint32_t _scene;
};

bool IsCounted(const SceneData& scene) { return scene.loaded && !scene.unloading && !scene.permanent; }

// Destroys the scene's objects now, forgets it, picks another active scene and tells the listeners.
void UnloadNow(SceneData& data) {
    World& world = World::Get();
    // Copied up front: data must not be touched once the scene is forgotten, but the id and the
    // operation are still needed then.
    const std::uint32_t id = data.id;
    const AsyncOperationPtr operation = data.unloadOperation;
    // Set before anything is destroyed, so the search for a new active scene below skips this one
    // even when no unload was requested beforehand.
    data.unloading = true;
    world.DestroyRoots(data);
    if (world.activeScene == id) {
        // The first counted scene in the list takes over; with none left the id stays 0, which
        // names no scene.
        world.activeScene = 0;
        for (const auto& scene : world.Scenes()) {
            if (IsCounted(*scene)) {
                world.activeScene = scene->id;
                break;
            }
        }
    }
    // The listeners still see the scene's name; the handle turns invalid right after.
    const auto handlers = world.sceneUnloaded;
    // Walks a copy, so a handler may add or remove handlers meanwhile. One removed during this
    // pass still runs in it, and one added waits for the next unload.
    for (const auto& entry : handlers) {
        const auto& handler = entry.second;
        World::Safely([&] { handler(World::SceneHandle(id)); });
    }
    // Looked up again by id, as the handlers ran arbitrary code and the old reference may no
    // longer hold.
    if (SceneData* remaining = world.FindScene(id)) world.Unload(*remaining);
    if (operation) static_cast<SceneUnloadOperation&>(*operation).Finish();
}

bool SceneUnloadOperation::Advance() {
    if (IsDone()) return true;  // finished by a single-mode load that removed the scene first
    // The scene goes at the end of the frame it was asked in, never in the middle of the frame's
    // updates.
    if (SceneData* scene = World::Get().FindScene(_scene)) {
        UnloadNow(*scene);
    }
    // Also reached when the scene is already gone, so that whoever waits on the operation is
    // released.
    Complete();
    return true;
}

class SceneLoadOperation final : public AsyncOperation {
public:
    // A scene is built by its builder in one call, so there is nothing to load ahead of activation:
    // the load stands at the activation point from the start, and activates with the frame's
    // operations once activation is allowed. A loader that waits on it loses no frame to a made-up
    // load time.
    SceneLoadOperation(std::string name, LoadSceneMode mode) : _name(std::move(name)), _mode(mode) {
        SetProgress(SceneManager::ActivationProgress);
    }

    bool Advance() {
        // Not finished yet: the operation stays pending until activation is allowed.
        if (!AllowSceneActivation()) return false;
        World& world = World::Get();
        const auto found = world.builders.find(_name);
        // The name was checked when the load was requested, but activation can come many frames
        // later. The operation still completes here, so a waiting routine does not hang.
        if (found == world.builders.end()) {
            Log::Error("Scene '" + _name + "' is no longer registered; nothing was loaded");
            Complete();
            return true;
        }
        const SceneManager::Builder builder = found->second;  // the builder may re-register its scene
        if (_mode == LoadSceneMode::Single) {
            // The ids are gathered first because UnloadNow changes the list being walked. Each is
            // then looked up again, since an unload handler may have affected the scenes that
            // follow.
            std::vector<std::uint32_t> old;
            for (const auto& scene : world.Scenes()) old.push_back(scene->id);
            for (std::uint32_t id : old) {
                if (SceneData* scene = world.FindScene(id)) UnloadNow(*scene);
            }
        }
        // Created after the old scenes went, so the new one is not among those unloaded. Complete
        // follows, so waiters resume with the scene activated.
        world.Activate(world.CreateScene(_name), builder, _mode);
        Complete();
        return true;
    }

private:
    std::string _name;
    LoadSceneMode _mode;
};

}  // namespace

// A pending load looks its builder up at activation, so registering the name again before then
// changes what that load builds.
void SceneManager::Register(std::string name, Builder builder) {
    World::Get().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    const auto& builders = World::Get().builders;
    return builders.find(name) != builders.end();
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name), mode);
    // The lambda shares ownership, so the load goes on even if the caller drops the returned
    // pointer.
    Engine::AddFrameOperation([operation] { return operation->Advance(); });
    return operation;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
    World& world = World::Get();
    SceneData* data = world.FindScene(scene.Id());
    if (data == nullptr || data->permanent) {
        Log::Error("Scene to unload is invalid");
        return nullptr;
    }
    // Must come before the count check: with scenes A and B and A unloading, the count is 1, and
    // asking for A again would be refused instead of returning its operation.
    if (data->unloading) return data->unloadOperation;
    if (SceneCount() <= 1) {
        Log::Error("Unloading the last loaded scene '" + data->name + "' is not supported");
        return nullptr;
    }
    auto operation = std::make_shared<SceneUnloadOperation>(data->id);
    // Marked at once, not when the operation runs, so the count drops immediately. With A and B
    // loaded, unloading both in one frame accepts A and refuses B.
    data->unloading = true;
    data->unloadOperation = operation;
    Engine::AddFrameOperation([operation] { return operation->Advance(); });
    return operation;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
    for (const auto& scene : World::Get().Scenes()) {
        // A scene already unloading still matches, so a repeated request gets the existing
        // operation.
        if (scene->name == name && !scene->permanent) return UnloadSceneAsync(World::SceneHandle(scene->id));
    }
    Log::Error("Scene to unload is invalid: no scene '" + std::string(name) + "' is loaded");
    return nullptr;
}

int SceneManager::SceneCount() {
    int count = 0;
    for (const auto& scene : World::Get().Scenes()) count += IsCounted(*scene) ? 1 : 0;
    return count;
}

Scene SceneManager::GetSceneAt(int index) {
    if (index < 0) return {};
    for (const auto& scene : World::Get().Scenes()) {
        if (!IsCounted(*scene)) continue;
        // The index falls only on counted scenes: for a permanent scene, A and B, index 1 skips
        // the first, drops to 0 at A and returns B. An index past the end gives an empty handle.
        if (index-- == 0) return World::SceneHandle(scene->id);
    }
    return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : World::Get().Scenes()) {
        if (IsCounted(*scene) && scene->name == name) return World::SceneHandle(scene->id);
    }
    return {};
}

Scene SceneManager::GetActiveScene() {
    World& world = World::Get();
    // An id that no longer resolves gives an empty handle.
    return world.FindScene(world.activeScene) != nullptr ? World::SceneHandle(world.activeScene) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
    World& world = World::Get();
    SceneData* data = world.FindScene(scene.Id());
    // Refuses a scene that is unloading or permanent as well as an unknown one.
    if (data == nullptr || !IsCounted(*data)) return false;
    world.activeScene = data->id;
    return true;
}

int SceneManager::AddSceneLoaded(SceneLoadedHandler handler) {
    World& world = World::Get();
    // Both handler lists draw from this counter, so an id is never shared between them.
    const int id = world.nextHandlerId++;
    world.sceneLoaded.emplace_back(id, std::move(handler));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    auto& handlers = World::Get().sceneLoaded;
    // An unknown id removes nothing.
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

int SceneManager::AddSceneUnloaded(SceneUnloadedHandler handler) {
    World& world = World::Get();
    const int id = world.nextHandlerId++;
    world.sceneUnloaded.emplace_back(id, std::move(handler));
    return id;
}

void SceneManager::RemoveSceneUnloaded(int id) {
    auto& handlers = World::Get().sceneUnloaded;
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
