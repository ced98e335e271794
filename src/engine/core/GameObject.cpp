/*
 * Creates, finds, copies and tears down game objects, leaving activation and hierarchy numbering
 * to the world. Instantiate fills an inactive copy depth first while a CloneMap pairs each
 * original with its counterpart, then redirects references in a second pass. Components join
 * through Attach, or through ReplaceTransform for transforms, which keeps the transform at index
 * 0; the tree copy relies on that position.
 */
#include "engine/core/GameObject.h"

#include <typeinfo>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject& GameObject::Create(std::string name) {
    return detail::World::Get().CreateObject(std::move(name), nullptr);
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
    return detail::World::Get().CreateObject(std::move(name), &parent.GetGameObject());
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* result = nullptr;
    // The visitor returns true to go on and false to stop, so the first match ends the walk;
    // without one the result stays null.
    detail::World::Get().ForEachComponent(false, [&](Component& component) {
        // Every object has its transform: visiting transforms visits the objects.
        if (dynamic_cast<Transform*>(&component) == nullptr) return true;
        GameObject& object = component.GetGameObject();
        if (object.Name() != name) return true;
        result = &object;
        return false;
    });
    return result;
}

GameObject::GameObject(Key, std::string name) : _name(std::move(name)) {}

std::uint32_t GameObject::HierarchyOrder() const {
    detail::World::Get().NumberHierarchy();
    return _hierarchyOrder;
}

GameObject::~GameObject() {
    // Children before the components: a child's teardown may still look at its parent's transform.
    _children.clear();
    _components.clear();
}

void GameObject::SetActive(bool active) { detail::World::Get().SetActive(*this, active); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::LayerCount) {
        Log::Error("A game object's layer must be in 0.." + std::to_string(LayerMask::LayerCount - 1) + "; '" + _name +
                   "' was given " + std::to_string(layer));
        return;
    }
    _layer = layer;
}

// An object held by no scene yields a Scene with id 0.
Scene GameObject::GetScene() const { return Scene(_scene != nullptr ? _scene->id : 0); }

namespace {

void CopyTransform(const Transform& from, GameObject& target) {
    Transform* to = &target.GetTransform();
    if (const auto* rect = dynamic_cast<const RectTransform*>(&from)) {
        auto& copy = target.AddComponent<RectTransform>();
        copy.SetAnchorMin(rect->AnchorMin());
        copy.SetAnchorMax(rect->AnchorMax());
        copy.SetPivot(rect->Pivot());
        copy.SetSizeDelta(rect->SizeDelta());
        copy.SetAnchoredPosition(rect->AnchoredPosition());
        // Adding the RectTransform replaced the target's transform, so the pointer taken at the
        // top no longer refers to a live one.
        to = &copy;
    }
    to->SetLocalPosition(from.LocalPosition());
    to->SetLocalEulerAngles(from.LocalEulerAngles());
    to->SetLocalScale(from.LocalScale());
}

void CopyTree(const GameObject& original, GameObject& copy, CloneMap& map, std::vector<Component*>& copies) {
    map.Add(original, copy);
    copy.SetLayer(original.Layer());
    CopyTransform(original.GetTransform(), copy);
    // Mapped only after CopyTransform, which may have given the copy a different transform object.
    map.Add(original.GetTransform(), copy.GetTransform());
    // Starts at 1 because index 0 is the transform, already copied above.
    for (std::size_t i = 1; i < original.ComponentCount(); ++i) {
        const Component& component = original.GetComponentAt(i);
        if (!component.IsAlive()) continue;
        Component* clone = component.CloneTo(copy);
        if (clone == nullptr) {
            Log::Warning("Instantiate: a component of " + original.Name() + " (" + typeid(component).name() +
                         ") is not copied");
            continue;
        }
        map.Add(component, *clone);
        copies.push_back(clone);
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        const GameObject& child = original.GetChild(i);
        if (!child.IsAlive()) continue;
        GameObject& childCopy = GameObject::Create(child.Name(), copy.GetTransform());
        // Carries over the child's own flag only; nothing wakes here, because the root of the copy
        // is still inactive.
        if (!child.ActiveSelf()) childCopy.SetActive(false);
        CopyTree(child, childCopy, map, copies);
    }
}

}  // namespace

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = parent != nullptr ? Create(original.Name(), *parent) : Create(original.Name());
    // Asleep until complete: no component wakes with references still into the original.
    copy.SetActive(false);
    CloneMap map;
    std::vector<Component*> copies;
    CopyTree(original, copy, map, copies);
    // Needs the finished map: a component on the root may refer to an object in its last child,
    // which is copied much later.
    for (Component* component : copies) component->RemapReferences(map);
    // Tests the original's own flag, so an original that is inactive only through its parent still
    // gives a copy that is active itself.
    if (original.ActiveSelf()) copy.SetActive(true);
    return copy;
}

// One shared slot naming the object whose component is under construction. AddComponent restores
// the previous value afterwards, also on an exception, so a constructor that adds components to
// another object nests correctly.
GameObject*& GameObject::ConstructingOwner() {
    static GameObject* owner = nullptr;
    return owner;
}

// Owner and list entry are set before the world is told, so code run on waking can already reach
// the object and find this component on it. The returned reference survives growth of the list,
// which moves only the owning pointers.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& result = *component;
    result._gameObject = this;
    _components.push_back(std::move(component));
    detail::World::Get().Attach(*this, result);
    return result;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    transform->_gameObject = this;
    // The pose has to be read before the old transform is destroyed below. A new object's first
    // transform has no predecessor and skips both steps.
    if (_transform != nullptr) transform->CopyPose(*_transform);
    // The old transform takes no part in the frame lists; it is destroyed at once.
    if (!_components.empty()) detail::World::Get().DestroyNow(*_components.front());
    _transform = transform.get();
    // Goes to the front to keep index 0 for the transform; the other components keep their
    // relative order.
    _components.insert(_components.begin(), std::move(transform));
    _transform->MarkDirty();
    detail::World::Get().TransformReplaced();
    detail::World::Get().Attach(*this, *_transform);
}

}  // namespace engine
