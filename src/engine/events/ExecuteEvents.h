// Delivery of interface events to the handler components of an object:
//   ExecuteEvents::Execute(target, data, &IPointerClickHandler::OnPointerClick);
// Execute calls every active and enabled component of the target that implements the handler;
// ExecuteHierarchy delivers to the nearest object up from the target that has such a component.
// Handlers are collected before any is called, so a handler may destroy or add objects.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject* target) {
        if (target == nullptr || !target->ActiveInHierarchy()) return false;
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component& component = target->GetComponentAt(i);
            if (component.IsAlive() && component.IsActiveAndEnabled() &&
                dynamic_cast<Handler*>(&component) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // The object itself or its nearest parent that handles the event; nullptr when none does.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* object = root; object != nullptr; object = object->Parent()) {
            if (CanHandle<Handler>(object)) return object;
        }
        return nullptr;
    }

    template <class Handler, class Data>
    static bool Execute(GameObject* target, Data& data, void (Handler::*function)(Data&)) {
        if (target == nullptr || !target->IsAlive()) return false;
        std::vector<Handle<Component>> handlers;
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component& component = target->GetComponentAt(i);
            if (component.IsAlive() && component.IsActiveAndEnabled() &&
                dynamic_cast<Handler*>(&component) != nullptr) {
                handlers.emplace_back(&component);
            }
        }
        for (const auto& handle : handlers) {
            Component* component = handle.Get();
            if (component == nullptr || !component->IsActiveAndEnabled()) continue;
            (dynamic_cast<Handler*>(component)->*function)(data);
        }
        return !handlers.empty();
    }

    template <class Handler, class Data>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& data, void (Handler::*function)(Data&)) {
        GameObject* target = GetEventHandler<Handler>(root);
        if (target != nullptr) Execute<Handler>(target, data, function);
        return target;
    }
};

}  // namespace engine
