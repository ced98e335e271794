// Base of everything the engine owns in a scene (game objects and components): destruction at the
// end of the frame, survival across scene changes, and the life flag that weak handles watch.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

namespace detail {
struct LifeFlag {
    bool alive = true;
};
class World;
}  // namespace detail

class Object {
public:
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // False once the engine has started tearing the object down (its OnDestroy ran or is running).
    bool IsAlive() const { return !_dead; }
    // Destroy was called; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Shared with every Handle to this object; created on first use.
    std::shared_ptr<const detail::LifeFlag> LifeFlag() const;

    // Destroys a game object (with its children and components) or a component at the end of the
    // current frame: OnDisable (when enabled and active), then OnDestroy (when it was awoken).
    // Destroying the transform component is refused (destroy its object instead). Null is ignored.
    static void Destroy(Object* object);
    static void Destroy(Object& object) { Destroy(&object); }

    // Moves the root game object (or the root object of a component) into the scene that is never
    // unloaded. Objects that have a parent are refused with a warning.
    static void DontDestroyOnLoad(Object& object);

    // Searches every loaded scene, the never-unloaded one included, in load order, depth first.
    // Without includeInactive only components of active objects count (enabled or not).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Calls visit for each component (see FindObjectOfType) until it returns false.
    static void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);

protected:
    Object() = default;
    // A copy is a new object: nothing of the original's identity or life is taken over.
    Object(const Object&) : Object() {}

private:
    friend class detail::World;
    mutable std::shared_ptr<detail::LifeFlag> _life;
    bool _destroyRequested = false;
    bool _dead = false;
};

}  // namespace engine
