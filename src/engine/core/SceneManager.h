// Scenes by name (static facade). A scene is registered with a builder function that creates its
// objects (our stand-in for scene files). Loading and unloading are asynchronous operations that the
// frame advances after LateUpdate:
//   - a load's progress rises over two frames to 0.9 and stops there until AllowSceneActivation is
//     set (it is by default); activation then runs the builder: its objects wake up together
//     (Awake/OnEnable of each, in creation order) after the builder returned, the scene counts as
//     loaded, the sceneLoaded handlers run and the operation is done;
//   - an unload destroys the scene's objects (OnDisable, OnDestroy) in the next frame, then the
//     sceneUnloaded handlers run and the operation is done.
// Operations advance independently of each other. The first scene to load becomes the active one;
// objects created outside a builder go to the active scene (an empty "Untitled" scene is made when
// none is loaded). Objects marked DontDestroyOnLoad live in a scene of their own that is never
// unloaded and is not counted among the loaded scenes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene scene)>;
    using SceneLoadedHandler = std::function<void(Scene scene, LoadSceneMode mode)>;
    using SceneUnloadedHandler = std::function<void(Scene scene)>;

    static constexpr float ActivationProgress = 0.9f;

    // Registering a name again replaces its builder (a scene loaded later uses the new one).
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Additive keeps the loaded scenes; Single unloads all of them when this one activates.
    // An unregistered name is an error: it is logged and nullptr returned.
    static AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloading an invalid scene or the last loaded scene is an error (logged, nullptr returned);
    // unloading a scene twice returns the first operation.
    static AsyncOperationPtr UnloadSceneAsync(Scene scene);
    // The first loaded scene of that name.
    static AsyncOperationPtr UnloadSceneAsync(std::string_view name);

    // Loaded scenes (not yet unloading), in load order.
    static int SceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);

    static Scene GetActiveScene();
    // Only a loaded scene can be made active (false otherwise).
    static bool SetActiveScene(Scene scene);

    static int AddSceneLoaded(SceneLoadedHandler handler);
    static void RemoveSceneLoaded(int id);
    static int AddSceneUnloaded(SceneUnloadedHandler handler);
    static void RemoveSceneUnloaded(int id);
};

}  // namespace engine
