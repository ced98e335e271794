// An object in a scene: a name, an active flag, a layer (LayerMask), a transform (always its first
// component) that places it in the parent/child hierarchy, and the components it owns. A scene owns
// its root objects; an object owns its children and components. Anyone else holds a
// Handle<GameObject>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

namespace detail {
struct SceneData;
}

class GameObject final : public Object {
    struct Key {};

public:
    // A new active root object in the active scene (while a scene is being built: in that scene).
    static GameObject& Create(std::string name = "GameObject");
    // A new active object under parent, in parent's scene.
    static GameObject& Create(std::string name, Transform& parent);

    // A copy of `original` and everything below it: names, active flags, layers, transforms and
    // every component whose kind can be copied (others are left out with a warning). The copy's
    // references into the original tree point at their copies. It goes under `parent` (a root of
    // the active scene without one) and wakes (Awake, OnEnable) only once it is complete: the way a
    // template's object tree is made again.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

    // The first active object with this name in the loaded scenes (see Object::FindObjectOfType).
    static GameObject* Find(std::string_view name);

    GameObject(Key, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself, all its parents active and its scene loaded.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activation: Awake (first time), OnEnable; deactivation: OnDisable and its routines stop.
    void SetActive(bool active);

    // The object's layer, 0..31 (0, "Default", for a new object; children do not take their parent's).
    // Raycasters pick objects by layer through their masks.
    int Layer() const { return _layer; }
    // A layer outside 0..31 is refused with an error; the object keeps its layer.
    void SetLayer(int layer);

    Transform& GetTransform() const { return *_transform; }
    engine::Scene GetScene() const;

    // Creates a component owned by this object. On an active object Awake and OnEnable run before
    // this returns. Adding a type derived from Transform replaces the object's transform (keeping
    // its place in the hierarchy and its local position, rotation and scale).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    std::size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *_components[index]; }

    // The hierarchy (also reachable through the transform).
    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& GetChild(std::size_t index) const { return *_children[index]; }

    // The object's place in the depth-first order of every loaded scene (scenes in load order, the
    // never-unloaded scene last), the order FindObjectsOfType visits: a smaller number comes first.
    // Only comparisons between objects mean anything; the numbers are made again (one walk of the
    // hierarchy) on the first call after objects were created, moved or reordered.
    std::uint32_t HierarchyOrder() const;

private:
    friend class Transform;
    friend class Component;
    friend class detail::World;

    Component& Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    static GameObject*& ConstructingOwner();

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    int _layer = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    detail::SceneData* _scene = nullptr;  // the scene whose hierarchy holds it
    mutable std::uint32_t _hierarchyOrder = 0;
};

// Here, where GameObject is complete: renderers call it for every object every frame.
inline Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    // The base constructor picks up the owner, so GetGameObject works in T's constructor.
    GameObject*& owner = ConstructingOwner();
    GameObject* previous = std::exchange(owner, this);
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        owner = previous;
        throw;
    }
    owner = previous;
    T& result = *component;
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        Attach(std::move(component));
    }
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* found = dynamic_cast<T*>(component.get()); found != nullptr && found->IsAlive()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
        if (auto* found = dynamic_cast<T*>(component.get()); found != nullptr && found->IsAlive()) {
            result.push_back(found);
        }
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !_activeInHierarchy) return result;
    for (T* found : GetComponents<T>()) result.push_back(found);
    for (const auto& child : _children) {
        for (T* found : child->GetComponentsInChildren<T>(includeInactive)) result.push_back(found);
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* result = nullptr;
    ForEachComponent(includeInactive, [&result](Component& component) {
        result = dynamic_cast<T*>(&component);
        return result == nullptr;
    });
    return result;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    ForEachComponent(includeInactive, [&result](Component& component) {
        if (T* found = dynamic_cast<T*>(&component)) result.push_back(found);
        return true;
    });
    return result;
}

}  // namespace engine
