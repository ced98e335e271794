// Base of every behaviour attached to a game object. The engine calls, on the main thread:
//   Awake       once, when the object is first active (at once when added to an active object);
//   OnEnable    each time the component becomes enabled and its object active in the hierarchy;
//   Start       once, in the first frame after that, before its first Update;
//   Update, LateUpdate  every frame while enabled and active;
//   OnDisable   when disabled, deactivated or destroyed (after OnEnable only);
//   OnDestroy   when destroyed (only when it was awoken);
//   OnApplicationPause/Focus/Quit, OnLowMemory  on active and enabled components.
// Components are created by GameObject::AddComponent<T>(args...) and owned by their object; in the
// constructor the object is already known (GetGameObject works), but the component is not awake.
// An exception thrown by any of these calls is logged (Log::Exception) and the frame goes on.
#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    // The name of the object.
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The components of this object / its children / its parents (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine's first step now and keeps stepping it every frame while this component's
    // object lives and stays active. Deactivating or destroying the object stops it; disabling the
    // component does not. Refused (an error, an empty handle) while the object is inactive or once
    // Destroy was called for the component or its object. An exception in the routine is logged
    // and ends it.
    Coroutine StartCoroutine(Routine routine);
    // Stops the routine (also when called from inside it: it ends at its current yield).
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // Copying an object tree (GameObject::Instantiate): adds a copy of this component to `target`
    // and returns it; nullptr when this kind of component is not copied (the default). Copies are
    // made on inactive objects and wake once the whole tree is copied.
    virtual Component* CloneTo(GameObject& target) const;
    // After the whole tree is copied: points references into the original tree at their copies.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

protected:
    Component();
    // For CloneTo: the settings of the component (its enabled flag and the derived class's fields);
    // nothing of its life in the original (owner, wake, routines) is taken over.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}

    // Components that never need Update/LateUpdate/Start (transforms, plain render data) can opt out
    // of the per-frame lists in their constructor; they still get every other call.
    void SetReceivesFrameCalls(bool receives) { _receivesFrameCalls = receives; }

    // For the engine's own lists of live components (renderers, cameras, canvases), which must not
    // depend on a derived class calling its base's OnEnable: true right before OnEnable, false
    // right before OnDisable (also on the way to destruction); always in pairs. Game code uses OnEnable/OnDisable.
    virtual void OnLiveChanged(bool live) { (void)live; }

private:
    friend class GameObject;
    friend class detail::World;

    GameObject* _gameObject = nullptr;  // the owner
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    bool _receivesFrameCalls = true;
    int _updateSlot = -1;  // index in the world's update list
    int _coroutineCount = 0;
};

}  // namespace engine

// The object model is used together: including any of its headers gives all three.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
