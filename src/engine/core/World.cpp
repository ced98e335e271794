#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/FatalError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::detail {
namespace {

// A Start that keeps enabling new components could otherwise loop for ever within one frame.
constexpr int MaxStartRounds = 64;

// The demangled text is allocated with malloc, hence std::free as the deleter. If demangling
// fails, the raw name is returned.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

// Rethrows the captured exception to sort it by type. A FatalError goes to Application::Fail
// instead of the log, so its handler stands before the general one.
void World::LogException(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const FatalError& e) {
        Application::Fail(e.what());
    } catch (const std::exception& e) {
        Log::Exception(Demangle(typeid(e).name()) + ": " + e.what());
    } catch (...) {
        Log::Exception("Unknown exception");
    }
}

void World::CallAwake(Component& c) { Safely([&] { c.Awake(); }); }
void World::CallOnEnable(Component& c) { Safely([&] { c.OnEnable(); }); }
void World::CallStart(Component& c) { Safely([&] { c.Start(); }); }
void World::CallUpdate(Component& c) { Safely([&] { c.Update(); }); }
void World::CallLateUpdate(Component& c) { Safely([&] { c.LateUpdate(); }); }
void World::CallOnDisable(Component& c) { Safely([&] { c.OnDisable(); }); }
void World::CallOnDestroy(Component& c) { Safely([&] { c.OnDestroy(); }); }
void World::CallPause(Component& c, bool paused) { Safely([&] { c.OnApplicationPause(paused); }); }
void World::CallFocus(Component& c, bool focused) { Safely([&] { c.OnApplicationFocus(focused); }); }
void World::CallQuit(Component& c) { Safely([&] { c.OnApplicationQuit(); }); }
void World::CallLowMemory(Component& c) { Safely([&] { c.OnLowMemory(); }); }

// --- objects ---------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    HierarchyChanged();
    auto owned = std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
    GameObject& object = *owned;
    if (parent != nullptr) {
        object._parent = parent;
        object._scene = parent->_scene;
        parent->_children.push_back(std::move(owned));
    } else {
        // While a builder runs, this is the scene being built, so objects the builder makes
        // without a parent land there.
        SceneData& scene = TargetScene();
        object._scene = &scene;
        scene.roots.push_back(std::move(owned));
    }
    // The transform first; an inactive object (parent inactive, scene still building) waits.
    object.AddComponent<Transform>();
    if (parent != nullptr ? parent->_activeInHierarchy : object._scene->loaded) SetHierarchyActive(object, true);
    return object;
}

// On an inactive object nothing runs yet; SetHierarchyActive wakes the component when the object
// becomes active.
void World::Attach(GameObject& object, Component& component) {
    if (object._activeInHierarchy) Wake(component);
}

// Stores the object's own flag and works out the effective state from it, the parent (for a root:
// whether its scene is loaded) and the dead mark. Under an inactive parent, setting true only
// stores the flag, and the parent's later activation reads it. Reparent passes the unchanged flag
// to have the state worked out again in the new place.
void World::SetActive(GameObject& object, bool active) {
    object._activeSelf = active;
    const bool parentActive =
        object._parent != nullptr ? object._parent->_activeInHierarchy : object._scene != nullptr && object._scene->loaded;
    const bool desired = active && parentActive && !object._dead;
    if (desired != object._activeInHierarchy) SetHierarchyActive(object, desired);
}

// The flag changes first, so callbacks see the new state; then come the object's own components,
// then its children. If a callback switches the object back, the nested call has already walked
// the object for the newer state, so this older walk stops at its next check.
void World::SetHierarchyActive(GameObject& object, bool active) {
    object._activeInHierarchy = active;
    // Indexes, not iterators: the calls below may add components and children.
    for (std::size_t i = 0; i < object._components.size() && object._activeInHierarchy == active; ++i) {
        Component& component = *object._components[i];
        if (active) {
            Wake(component);
        } else {
            Disable(component);
            // Deactivating the object ends its routines, whereas disabling just the component
            // through SetEnabled leaves them running.
            StopAllCoroutines(component);
        }
    }
    if (object._activeInHierarchy != active || object._children.empty()) return;  // a callback changed it again
    // A snapshot: a child's callbacks may move children elsewhere.
    std::vector<Handle<GameObject>> children;
    children.reserve(object._children.size());
    for (const auto& child : object._children) children.emplace_back(child.get());
    for (const Handle<GameObject>& handle : children) {
        if (object._activeInHierarchy != active) return;
        GameObject* child = handle.Get();
        if (child == nullptr || child->_parent != &object) continue;  // gone or moved away meanwhile
        const bool desired = active && child->_activeSelf;
        if (child->_activeInHierarchy != desired) SetHierarchyActive(*child, desired);
    }
}

// Awake runs once, and the mark is set before the call so that a nested Wake cannot repeat it. The
// conditions for enabling are tested after Awake, because Awake may have disabled the component or
// deactivated its object. A disabled component on an active object therefore gets Awake but not
// OnEnable.
void World::Wake(Component& component) {
    if (!component._awoken) {
        component._awoken = true;
        CallAwake(component);
    }
    if (component._enabled && !component._enabledCalled && !component._dead &&
        component._gameObject->_activeInHierarchy) {
        Enable(component);
    }
}

// All bookkeeping is done before OnEnable runs, so an OnEnable that disables the component again
// finds a complete state to undo. A component that receives no frame calls, such as a plain
// Transform, gets no update slot and no queued Start here.
void World::Enable(Component& component) {
    component._enabledCalled = true;
    component.OnLiveChanged(true);
    if (component._receivesFrameCalls) {
        Register(component);
        if (!component._started && !component._startQueued) {
            component._startQueued = true;
            _startQueue.push_back(&component);
        }
    }
    CallOnEnable(component);
}

// The first test pairs this with Enable, so OnDisable runs at most once for each enabling. A Start
// still waiting is cancelled; as the component is not marked started, the next Enable queues it
// again.
void World::Disable(Component& component) {
    if (!component._enabledCalled) return;
    component._enabledCalled = false;
    component.OnLiveChanged(false);
    Unregister(component);
    if (component._startQueued) {
        component._startQueued = false;
        EraseValue(_startQueue, &component);
        // RunStarts may be walking this list by index, so the entry is blanked and not erased. The
        // queue above is not walked in place and can shrink.
        std::replace(_starting.begin(), _starting.end(), &component, static_cast<Component*>(nullptr));
    }
    CallOnDisable(component);
}

void World::SetEnabled(Component& component, bool enabled) {
    if (component._enabled == enabled) return;
    component._enabled = enabled;
    // Under an inactive object only the flag is kept; Wake looks at it once the object becomes
    // active.
    if (component._gameObject == nullptr || !component._gameObject->_activeInHierarchy) return;
    if (enabled) {
        Wake(component);
    } else {
        Disable(component);
    }
}

// The slot is the component's index in the update list, which lets Unregister find it without a
// search; -1 means not listed.
void World::Register(Component& component) {
    if (component._updateSlot >= 0) return;
    component._updateSlot = static_cast<int>(_updates.size());
    _updates.push_back(&component);
}

// Leaves a hole instead of erasing, because RunUpdates may be in the middle of the list and the
// slots of later components must stay right.
void World::Unregister(Component& component) {
    if (component._updateSlot < 0) return;
    _updates[static_cast<std::size_t>(component._updateSlot)] = nullptr;
    component._updateSlot = -1;
    ++_updateHoles;
}

// Closes the holes in order and renumbers the slots: A, hole, C becomes A, C, and C's slot goes
// from 2 to 1. The write position never passes the read position, so no unread entry is
// overwritten. During an update pass it does nothing; the pass calls it again at its end.
void World::CompactUpdates() {
    if (_updateHoles == 0 || _iteratingUpdates > 0) return;
    std::size_t out = 0;
    for (Component* component : _updates) {
        if (component == nullptr) continue;
        component->_updateSlot = static_cast<int>(out);
        _updates[out++] = component;
    }
    _updates.resize(out);
    _updateHoles = 0;
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
    return object._parent != nullptr ? object._parent->_children : object._scene->roots;
}

// Hands the ownership to the caller, who either lists the object elsewhere or lets it die. Returns
// nullptr if the object is not among its siblings.
std::unique_ptr<GameObject> World::TakeOut(GameObject& object) {
    auto& siblings = SiblingsOf(object);
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            siblings.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void World::Reparent(GameObject& object, GameObject* parent, SceneData* scene) {
    std::unique_ptr<GameObject> owned = TakeOut(object);
    if (!owned) return;
    HierarchyChanged();
    object._parent = parent;
    // A parent decides the scene and overrides the argument; with neither given, the object
    // becomes a root of the scene it is already in. Either way it goes to the end of the new list.
    SceneData* target = parent != nullptr ? parent->_scene : (scene != nullptr ? scene : object._scene);
    if (parent != nullptr) {
        parent->_children.push_back(std::move(owned));
    } else {
        target->roots.push_back(std::move(owned));
    }
    // The scene has to be set before the active state is worked out, since a root's state depends
    // on whether its scene is loaded.
    SetScene(object, target);
    SetActive(object, object._activeSelf);
}

void World::SetScene(GameObject& object, SceneData* scene) {
    object._scene = scene;
    for (auto& child : object._children) SetScene(*child, scene);
}

void World::MoveToPermanentScene(GameObject& object) {
    if (object._parent != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects ('" + object.Name() + "' has a parent)");
        return;
    }
    SceneData& permanent = PermanentScene();
    if (object._scene == &permanent) return;
    // The permanent scene counts as loaded, so an active object moved here out of a scene still
    // being built wakes up at once.
    Reparent(object, nullptr, &permanent);
}

// Only queues the object; until ProcessDestroys runs it stays alive and keeps getting its calls.
// The request mark drops repeated requests, and it makes StartCoroutine refuse a component that is
// waiting here.
void World::RequestDestroy(Object& object) {
    if (object._dead || object._destroyRequested) return;
    if (auto* transform = dynamic_cast<Transform*>(&object)) {
        Log::Error("Destroying the transform of '" + transform->Name() + "' is not allowed; destroy its object");
        return;
    }
    object._destroyRequested = true;
    _destroyQueue.emplace_back(&object);
}

void World::MarkObjectDead(Object& object) {
    object._dead = true;
    object._destroyRequested = true;
    if (object._life) object._life->alive = false;
}

// Runs OnDestroy over the whole subtree, parents before children, while nothing in it has been
// freed, so a callback can still reach the other objects. The request marks are set before each
// callback, which keeps it from starting new routines on its component. A component that never
// woke gets no OnDestroy.
void World::BeginTeardown(GameObject& object) {
    object._destroyRequested = true;
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        component._destroyRequested = true;
        StopAllCoroutines(component);
        if (component._awoken && !component._dead) CallOnDestroy(component);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) BeginTeardown(*object._children[i]);
}

// Calls no user callbacks. It takes the components out of the start lists and the update list,
// which hold plain pointers that would dangle once the memory is freed.
void World::MarkDead(GameObject& object) {
    MarkObjectDead(object);
    for (auto& component : object._components) {
        MarkObjectDead(*component);
        if (component->_startQueued) {
            component->_startQueued = false;
            EraseValue(_startQueue, component.get());
            std::replace(_starting.begin(), _starting.end(), component.get(), static_cast<Component*>(nullptr));
        }
        Unregister(*component);
    }
    for (auto& child : object._children) MarkDead(*child);
}

void World::DestroyNow(GameObject& object) {
    if (object._dead) return;
    // OnDisable for what is enabled, then OnDestroy for what woke up, then the memory.
    if (object._activeInHierarchy) SetHierarchyActive(object, false);
    if (object._dead) return;
    BeginTeardown(object);
    MarkDead(object);
    // The stopped routines' frames go while their hosts' memory is still there: destructors of a
    // routine's locals may still touch the host.
    CompactCoroutines();
    // The object leaves its parent's or scene's list before it is freed, so destructors do not
    // meet it there.
    std::unique_ptr<GameObject> owned = TakeOut(object);
    owned.reset();
}

// The same order as for a whole object: OnDisable, routines stopped, OnDestroy, dead mark, routine
// frames freed, memory last.
void World::DestroyNow(Component& component) {
    if (component._dead) return;
    GameObject& object = *component._gameObject;
    Disable(component);
    StopAllCoroutines(component);
    component._destroyRequested = true;
    if (component._awoken) CallOnDestroy(component);
    MarkObjectDead(component);
    Unregister(component);
    CompactCoroutines();
    auto& list = object._components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // Moved out before the erase, so the destructor runs when the component list is
            // already whole again.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void World::ProcessDestroys() {
    while (!_destroyQueue.empty()) {
        // Requests made by callbacks during this pass go into the other list, so the loop over
        // this one stays valid. The outer loop picks them up in the same call, with no limit on
        // the number of passes.
        _destroying.swap(_destroyQueue);
        for (auto& handle : _destroying) {
            Object* object = handle.Get();
            if (object == nullptr) continue;  // gone with its parent
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyNow(*component);
            }
        }
        _destroying.clear();
    }
    // Routines of what was destroyed free their frames now, not in the next frame.
    CompactCoroutines();
}

void World::VisitObject(GameObject& object, bool includeInactive, const std::function<bool(Component&)>& visit,
                        bool& stop) {
    // An inactive object ends the visit for its whole subtree, since active state needs an active
    // parent. The stop flag is shared by reference through the recursion, so one visit returning
    // false ends the entire walk.
    if (stop || object._dead || (!includeInactive && !object._activeInHierarchy)) return;
    for (std::size_t i = 0; i < object._components.size() && !stop; ++i) {
        Component& component = *object._components[i];
        if (!component._dead && !visit(component)) stop = true;
    }
    for (std::size_t i = 0; i < object._children.size() && !stop; ++i) {
        VisitObject(*object._children[i], includeInactive, visit, stop);
    }
}

void World::NumberObject(GameObject& object, std::uint32_t& next) {
    object._hierarchyOrder = next++;
    for (const auto& child : object._children) NumberObject(*child, next);
}

// Gives objects depth-first numbers, with the permanent scene last: root A with children B and C,
// then root D, get 0, 1, 2 and 3. Nothing is renumbered while the hierarchy version is the same as
// at the last numbering.
void World::NumberHierarchy() {
    if (_numberedVersion == _hierarchyVersion) return;
    std::uint32_t next = 0;
    for (const auto& scene : _scenes) {
        for (const auto& root : scene->roots) NumberObject(*root, next);
    }
    if (_permanent) {
        for (const auto& root : _permanent->roots) NumberObject(*root, next);
    }
    _numberedVersion = _hierarchyVersion;
}

void World::ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
    bool stop = false;
    auto visitScene = [&](SceneData& scene) {
        for (std::size_t i = 0; i < scene.roots.size() && !stop; ++i) {
            VisitObject(*scene.roots[i], includeInactive, visit, stop);
        }
    };
    for (std::size_t i = 0; i < _scenes.size() && !stop; ++i) visitScene(*_scenes[i]);
    if (_permanent && !stop) visitScene(*_permanent);
}

void World::BroadcastObject(GameObject& object, const std::function<void(Component&)>& call) {
    if (object._dead || !object._activeInHierarchy) return;
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        // Calls only components between their OnEnable and their OnDisable, which is narrower than
        // having the enabled flag set.
        if (component._enabledCalled && !component._dead) call(component);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) BroadcastObject(*object._children[i], call);
}

void World::Broadcast(const std::function<void(Component&)>& call) {
    // Scenes may be added while the calls run; only the ones present at the start are visited.
    const std::size_t sceneCount = _scenes.size();
    for (std::size_t s = 0; s < sceneCount && s < _scenes.size(); ++s) {
        SceneData& scene = *_scenes[s];
        for (std::size_t i = 0; i < scene.roots.size(); ++i) BroadcastObject(*scene.roots[i], call);
    }
    if (_permanent) {
        for (std::size_t i = 0; i < _permanent->roots.size(); ++i) BroadcastObject(*_permanent->roots[i], call);
    }
}

// --- scenes ----------------------------------------------------------------------------------

SceneData* World::FindScene(std::uint32_t id) {
    // 0 stands for no scene, as in activeScene after DestroyAll; Reset restarts the numbering at
    // 1.
    if (id == 0) return nullptr;
    for (auto& scene : _scenes) {
        if (scene->id == id) return scene.get();
    }
    if (_permanent && _permanent->id == id) return _permanent.get();
    return nullptr;
}

SceneData& World::CreateScene(std::string name) {
    auto scene = std::make_unique<SceneData>();
    scene->id = _nextSceneId++;
    scene->name = std::move(name);
    // The list holds pointers, so this reference stays valid when the list grows. The scene is not
    // marked loaded here; Activate or TargetScene does that.
    SceneData& result = *scene;
    _scenes.push_back(std::move(scene));
    return result;
}

SceneData& World::PermanentScene() {
    if (!_permanent) {
        // Kept outside the scene list, so unloading the listed scenes leaves it alone. It is made
        // on first use.
        _permanent = std::make_unique<SceneData>();
        _permanent->id = _nextSceneId++;
        _permanent->name = "DontDestroyOnLoad";
        _permanent->loaded = true;
        _permanent->permanent = true;
    }
    return *_permanent;
}

// Tries the scene being built, the active scene, the first loaded scene that is not unloading, and
// last a new empty one. The last two cases also make their choice the active scene.
SceneData& World::TargetScene() {
    if (buildingScene != nullptr) return *buildingScene;
    if (SceneData* active = FindScene(activeScene); active != nullptr && !active->permanent && !active->unloading) {
        return *active;
    }
    for (auto& scene : _scenes) {
        if (scene->loaded && !scene->unloading) {
            activeScene = scene->id;
            return *scene;
        }
    }
    SceneData& untitled = CreateScene("Untitled");
    untitled.loaded = true;
    activeScene = untitled.id;
    return untitled;
}

void World::Activate(SceneData& scene, const SceneManager::Builder& builder, LoadSceneMode mode) {
    // The outer value is kept and put back below, so a load started from inside another scene's
    // builder does not redirect the rest of that builder's objects.
    SceneData* previous = std::exchange(buildingScene, &scene);
    Safely([&] {
        if (builder) builder(Scene(scene.id));
    });
    buildingScene = previous;
    // The objects wake up together once the builder made them all, as a loaded scene file would.
    scene.loaded = true;
    SceneData* active = FindScene(activeScene);
    // A Single load always takes over as active; otherwise the new scene does so only when there
    // is no active scene or it is the permanent one.
    if (mode == LoadSceneMode::Single || active == nullptr || active->permanent) activeScene = scene.id;
    // A snapshot: an Awake may move its object out of the roots (DontDestroyOnLoad, SetParent).
    std::vector<Handle<GameObject>> roots;
    roots.reserve(scene.roots.size());
    for (const auto& root : scene.roots) roots.emplace_back(root.get());
    for (const Handle<GameObject>& handle : roots) {
        GameObject* root = handle.Get();
        if (root == nullptr || root->_scene != &scene || root->_parent != nullptr) continue;
        // A root that an earlier root's Awake has already activated is not woken again.
        if (root->_activeSelf && !root->_activeInHierarchy) SetHierarchyActive(*root, true);
    }
    // A copy, because a handler may add or remove handlers while they are being called.
    const auto handlers = sceneLoaded;
    for (const auto& entry : handlers) {
        const auto& handler = entry.second;
        Safely([&] { handler(Scene(scene.id), mode); });
    }
}

void World::DestroyRoots(SceneData& scene) {
    // OnDestroy calls may create objects in the scene being emptied; those go too, within reason.
    for (int round = 0; round < MaxStartRounds && !scene.roots.empty(); ++round) {
        // The count limits a round to as many removals as there were roots at its start, so
        // objects created meanwhile cannot stretch it. With three roots and one more created by an
        // OnDestroy, the round removes three and the next takes the last.
        for (std::size_t count = scene.roots.size(); count > 0 && !scene.roots.empty(); --count) {
            DestroyNow(*scene.roots.back());
        }
    }
    if (!scene.roots.empty()) {
        Log::Error("Objects kept creating objects while scene '" + scene.name + "' was destroyed; dropping them");
        while (!scene.roots.empty()) {
            // Marks without running OnDestroy, so these objects get no further chance to create
            // others from it and the loop comes to an end.
            MarkDead(*scene.roots.back());
            scene.roots.pop_back();
        }
    }
}

void World::Unload(SceneData& scene) {
    DestroyRoots(scene);
    for (auto it = _scenes.begin(); it != _scenes.end(); ++it) {
        if (it->get() == &scene) {
            // The scene leaves the list first and is freed afterwards; the reference passed in
            // must not be used after this call.
            std::unique_ptr<SceneData> owned = std::move(*it);
            _scenes.erase(it);
            break;
        }
    }
}

// --- routines --------------------------------------------------------------------------------

Coroutine World::StartCoroutine(Component& host, Routine routine) {
    const std::string& name = host._gameObject->Name();
    if (!host._gameObject->_activeInHierarchy) {
        Log::Error("Coroutine couldn't be started because the game object '" + name + "' is inactive!");
        return {};
    }
    if (host._dead || host._destroyRequested) {
        // Its routines would outlive it: the teardown that stops them has begun or is queued.
        Log::Error("Coroutine couldn't be started because the component on '" + name + "' is being destroyed!");
        return {};
    }
    // An invalid routine gives an empty handle, like the refusals above, but without an error.
    if (!routine.IsValid()) return {};
    auto entry = std::make_shared<CoroutineEntry>();
    entry->routine = std::move(routine);
    entry->host = &host;
    ++host._coroutineCount;
    // The handle holds a weak pointer, so keeping it does not keep a finished routine alive.
    Coroutine handle{std::weak_ptr<CoroutineEntry>(entry)};
    // Listed before its first step, so that the step itself (or its host going away) can stop it.
    _coroutines.push_back(entry);
    // Stays false if the first step throws, so a failed routine ends after the exception is
    // logged.
    bool running = false;
    ++_runningPasses;  // no coroutine frame may be freed while one runs
    try {
        running = entry->routine.Start();
    } catch (...) {
        LogException(std::current_exception());
    }
    --_runningPasses;
    if (!running) {
        FinishCoroutine(*entry);
    } else {
        NoteEndOfFrameWait(*entry);
    }
    return handle;
}

// Keeps the counter equal to the number of unfinished routines flagged as waiting for the end of
// the frame; it moves only when a routine's flag flips. RunRoutines relies on it to skip a pass
// with nobody waiting.
void World::NoteEndOfFrameWait(CoroutineEntry& entry) {
    const bool waits = !entry.finished && entry.routine.MayResumeAtEndOfFrame();
    if (waits == entry.atEndOfFrame) return;
    entry.atEndOfFrame = waits;
    if (waits) {
        ++_endOfFrameWaiters;
    } else {
        --_endOfFrameWaiters;
    }
}

// Only marks the routine as ended, since it may be the one running right now; CompactCoroutines
// frees its frame later. The first test keeps the counters right when a routine is ended twice,
// for example stopped from within its own step. Clearing the host leaves no pointer to a component
// about to be freed.
void World::FinishCoroutine(CoroutineEntry& entry) {
    if (entry.finished) return;
    entry.finished = true;
    if (entry.atEndOfFrame) {
        entry.atEndOfFrame = false;
        --_endOfFrameWaiters;
    }
    entry.endFrame = Time::FrameCount();
    if (entry.host != nullptr) --entry.host->_coroutineCount;
    entry.host = nullptr;
    ++_finishedCoroutines;
}

void World::StopCoroutine(Component& host, const Coroutine& coroutine) {
    const auto entry = coroutine._entry.lock();
    // Does nothing for a handle whose routine is gone, or when the caller is not the component
    // that started it.
    if (entry && entry->host == &host) FinishCoroutine(*entry);
}

// The count per host spares the walk for components without routines. Ending a routine does not
// alter the list, so the loop stays valid.
void World::StopAllCoroutines(Component& host) {
    if (host._coroutineCount == 0) return;
    for (auto& entry : _coroutines) {
        if (entry->host == &host) FinishCoroutine(*entry);
    }
}

void World::RunRoutines(RoutinePhase phase) {
    const bool endOfFrame = phase == RoutinePhase::EndOfFrame;
    if (endOfFrame && _endOfFrameWaiters == 0) {
        CompactCoroutines();
        return;  // no routine this pass could resume
    }
    ++_runningPasses;
    // Fixed before the loop: a routine started during the pass has already taken its first step in
    // StartCoroutine and waits for the next pass. Going by index also survives the list growing.
    const std::size_t count = _coroutines.size();
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineEntry* entry = _coroutines[i].get();  // stable: entries leave only in CompactCoroutines
        if (entry->finished || (endOfFrame && !entry->atEndOfFrame)) continue;
        bool running = false;
        try {
            running = entry->routine.Step(phase);
        } catch (...) {
            LogException(std::current_exception());
        }
        if (!running) {
            FinishCoroutine(*entry);
        } else {
            NoteEndOfFrameWait(*entry);
        }
    }
    --_runningPasses;
    CompactCoroutines();
}

void World::CompactCoroutines() {
    // While a pass runs, a finished routine's frame may still be executing further up the call
    // stack, so nothing is freed; RunRoutines calls this again once its pass is over.
    if (_finishedCoroutines == 0 || _runningPasses > 0) return;
    // Moving the finished routines out first: destroying a coroutine frame runs destructors of its
    // locals, which must not see the list half compacted.
    std::vector<std::shared_ptr<CoroutineEntry>> finished;
    auto split = std::stable_partition(_coroutines.begin(), _coroutines.end(),
                                       [](const auto& entry) { return !entry->finished; });
    finished.assign(std::make_move_iterator(split), std::make_move_iterator(_coroutines.end()));
    _coroutines.erase(split, _coroutines.end());
    // Reset before the frames go, so if a destructor ends more routines and this runs again inside
    // it, that call counts just the new ones.
    _finishedCoroutines = 0;
    for (auto& entry : finished) entry->routine = Routine();
}

// --- frame -----------------------------------------------------------------------------------

void World::RunStarts() {
    // Components enabled by a Start land in the other list and get their own Start in the next
    // round of the same call. Whatever is left after the last round stays queued for the next
    // call.
    for (int round = 0; round < MaxStartRounds && !_startQueue.empty(); ++round) {
        _starting.swap(_startQueue);
        for (std::size_t i = 0; i < _starting.size(); ++i) {
            Component* component = _starting[i];
            if (component == nullptr) continue;
            // The marks change before Start runs, so a Start that disables and re-enables its
            // component does not queue it a second time.
            component->_startQueued = false;
            if (component->_started || !component->_enabledCalled) continue;
            component->_started = true;
            CallStart(*component);
        }
        _starting.clear();
    }
}

void World::RunUpdates(bool late) {
    ++_iteratingUpdates;
    // Components registered during the pass lie beyond this count and wait for the next one. Those
    // removed meanwhile show up as empty slots.
    const std::size_t count = _updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _updates[i];
        // A component enabled after the starts have run is already listed, but gets no update
        // until its Start has been called.
        if (component == nullptr || !component->_started) continue;
        if (late) {
            CallLateUpdate(*component);
        } else {
            CallUpdate(*component);
        }
    }
    --_iteratingUpdates;
    CompactUpdates();
}

namespace {
// Calls each operation once, keeping those not done; operations added meanwhile wait for the next
// frame, after the older ones.
void Advance(std::vector<std::function<bool()>>& operations, std::vector<std::function<bool()>>& advancing) {
    advancing.swap(operations);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < advancing.size(); ++i) {
        bool done = true;
        World::Safely([&] { done = advancing[i](); });
        if (!done) {
            if (kept != i) advancing[kept] = std::move(advancing[i]);
            ++kept;
        }
    }
    advancing.resize(kept);
    for (auto& added : operations) advancing.push_back(std::move(added));
    operations.clear();
    operations.swap(advancing);
}
}  // namespace

void World::AdvanceOperations() { Advance(_operations, _advancing); }

void World::AdvanceLateOperations() { Advance(_lateOperations, _advancing); }

void World::DestroyAll() {
    // Scenes last loaded go first; objects that OnDestroy brings into a scene go with it.
    for (int round = 0; round < MaxStartRounds && !_scenes.empty(); ++round) {
        while (!_scenes.empty()) Unload(*_scenes.back());
        if (_permanent) DestroyRoots(*_permanent);
    }
    // Needed when there were no listed scenes, as the loop above is then not entered and the
    // permanent scene would keep its objects.
    if (_permanent) DestroyRoots(*_permanent);
    activeScene = 0;
}

void World::Reset() {
    sceneLoaded.clear();
    sceneUnloaded.clear();
    builders.clear();
    buildingScene = nullptr;
    DestroyAll();
    _permanent.reset();
    activeScene = 0;
    _nextSceneId = 1;
    nextHandlerId = 1;
    for (auto& entry : _coroutines) FinishCoroutine(*entry);
    CompactCoroutines();
    _coroutines.clear();
    _finishedCoroutines = 0;
    _endOfFrameWaiters = 0;
    _updates.clear();
    _updateHoles = 0;
    _startQueue.clear();
    _starting.clear();
    _destroyQueue.clear();
    _destroying.clear();
    _operations.clear();
    _advancing.clear();
    _lateOperations.clear();
}

}  // namespace engine::detail
