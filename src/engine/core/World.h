// The engine's object world behind the facades: scenes and their objects, the per-frame component
// lists, running routines, deferred destruction and the operations the frame advances. Internal to
// the engine core: game code uses GameObject, Component, SceneManager and Engine instead.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {

struct SceneData {
    std::uint32_t id = 0;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool loaded = false;     // objects are awake (set once the builder returned)
    bool unloading = false;  // an unload was requested
    bool permanent = false;  // the never-unloaded scene
    AsyncOperationPtr unloadOperation;
};

struct CoroutineEntry {
    Routine routine;
    Component* host = nullptr;
    bool finished = false;
    bool atEndOfFrame = false;  // counted in World's end-of-frame waiters (Routine::MayResumeAtEndOfFrame)
    std::int64_t endFrame = 0;  // Time::FrameCount() when it finished
};

class World {
public:
    static World& Get();

    // --- objects -----------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, GameObject* parent);
    void Attach(GameObject& object, Component& component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    // The object becomes a child of parent (null: a root of `scene`, or of its own scene).
    void Reparent(GameObject& object, GameObject* parent, SceneData* scene);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    // Objects were created, moved to another parent or scene, or reordered among their siblings:
    // the hierarchy order numbers are stale. (Destroying keeps the order of what is left.)
    void HierarchyChanged() { ++_hierarchyVersion; }
    // Bumped by every HierarchyChanged.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    // Numbers every object depth first when they are stale (see GameObject::HierarchyOrder).
    void NumberHierarchy();
    // An object's transform was replaced by another (a rect transform added): who kept a pointer
    // to a transform looks again.
    void TransformReplaced() { ++_transformReplacements; }
    std::uint64_t TransformReplacements() const { return _transformReplacements; }

    void RequestDestroy(Object& object);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void MoveToPermanentScene(GameObject& object);
    void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);

    // --- scenes ------------------------------------------------------------------------------
    static Scene SceneHandle(std::uint32_t id) { return Scene(id); }
    SceneData* FindScene(std::uint32_t id);
    // Where new root objects go: the scene being built, else the active one (made when missing).
    SceneData& TargetScene();
    SceneData& CreateScene(std::string name);
    SceneData& PermanentScene();
    // Loaded scenes in load order (the permanent scene excluded, unloading ones included).
    std::vector<std::unique_ptr<SceneData>>& Scenes() { return _scenes; }
    std::uint32_t activeScene = 0;
    SceneData* buildingScene = nullptr;
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::pair<int, SceneManager::SceneLoadedHandler>> sceneLoaded;
    std::vector<std::pair<int, SceneManager::SceneUnloadedHandler>> sceneUnloaded;
    int nextHandlerId = 1;
    // Runs the builder of a scene and wakes its objects.
    void Activate(SceneData& scene, const SceneManager::Builder& builder, LoadSceneMode mode);
    // Destroys a scene's objects and forgets it.
    void Unload(SceneData& scene);
    void DestroyRoots(SceneData& scene);
    // Every scene and object destroyed (OnDisable, OnDestroy), registrations kept.
    void DestroyAll();

    // --- routines ----------------------------------------------------------------------------
    Coroutine StartCoroutine(Component& host, Routine routine);
    void StopCoroutine(Component& host, const Coroutine& coroutine);
    void StopAllCoroutines(Component& host);
    void RunRoutines(RoutinePhase phase);
    std::size_t RoutineCount() const { return _coroutines.size() - _finishedCoroutines; }

    // --- frame -------------------------------------------------------------------------------
    void RunStarts();
    void RunUpdates(bool late);
    void AdvanceOperations();
    void AdvanceLateOperations();
    void ProcessDestroys();
    void AddFrameOperation(std::function<bool()> advance) { _operations.push_back(std::move(advance)); }
    void AddLateFrameOperation(std::function<bool()> advance) { _lateOperations.push_back(std::move(advance)); }
    void Broadcast(const std::function<void(Component&)>& call);

    // Everything destroyed (OnDisable/OnDestroy run), all state dropped.
    void Reset();

    // Runs a call into game code; an exception is logged (Log::Exception) and swallowed.
    template <class F>
    static void Safely(F&& call) {
        try {
            call();
        } catch (...) {
            LogException(std::current_exception());
        }
    }
    static void LogException(std::exception_ptr exception);

    // Lifecycle calls into components (protected members reached through the friend).
    static void CallAwake(Component& c);
    static void CallOnEnable(Component& c);
    static void CallStart(Component& c);
    static void CallUpdate(Component& c);
    static void CallLateUpdate(Component& c);
    static void CallOnDisable(Component& c);
    static void CallOnDestroy(Component& c);
    static void CallPause(Component& c, bool paused);
    static void CallFocus(Component& c, bool focused);
    static void CallQuit(Component& c);
    static void CallLowMemory(Component& c);

private:
    World() = default;

    void SetHierarchyActive(GameObject& object, bool active);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void Register(Component& component);
    void Unregister(Component& component);
    void FinishCoroutine(CoroutineEntry& entry);
    // After a step: whether the routine counts among the end-of-frame waiters.
    void NoteEndOfFrameWait(CoroutineEntry& entry);
    void CompactCoroutines();
    void CompactUpdates();
    void BeginTeardown(GameObject& object);
    void MarkDead(GameObject& object);
    void Detach(GameObject& object, std::unique_ptr<GameObject>& holder);
    std::unique_ptr<GameObject> TakeOut(GameObject& object);
    static void MarkObjectDead(Object& object);
    static void SetScene(GameObject& object, SceneData* scene);
    void VisitObject(GameObject& object, bool includeInactive, const std::function<bool(Component&)>& visit,
                     bool& stop);
    void BroadcastObject(GameObject& object, const std::function<void(Component&)>& call);
    static void NumberObject(GameObject& object, std::uint32_t& next);

    std::vector<std::unique_ptr<SceneData>> _scenes;
    std::unique_ptr<SceneData> _permanent;
    std::uint32_t _nextSceneId = 1;
    std::uint64_t _hierarchyVersion = 1;
    std::uint64_t _numberedVersion = 0;
    std::uint64_t _transformReplacements = 0;

    std::vector<Component*> _updates;  // enabled components, null where one left
    std::size_t _updateHoles = 0;
    int _iteratingUpdates = 0;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _starting;

    std::vector<std::shared_ptr<CoroutineEntry>> _coroutines;
    std::size_t _finishedCoroutines = 0;
    // Unfinished routines that the end-of-frame pass could resume: none, and the pass is skipped
    // (most routines wait for the next frame or for seconds).
    std::size_t _endOfFrameWaiters = 0;
    int _runningPasses = 0;  // routine steps under way (passes and first steps)

    std::vector<Handle<Object>> _destroyQueue;
    std::vector<Handle<Object>> _destroying;

    std::vector<std::function<bool()>> _operations;
    std::vector<std::function<bool()>> _advancing;
    std::vector<std::function<bool()>> _lateOperations;
};

}  // namespace detail
}  // namespace engine
