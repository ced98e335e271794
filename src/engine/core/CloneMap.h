// While an object tree is copied (GameObject::Instantiate): which object of the original became
// which object of the copy, so the copy's references into its own tree can be pointed at the copies.
// References to objects outside the original tree stay as they are.
#pragma once

#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class CloneMap {
public:
    void Add(const Object& original, Object& copy) { _copies[&original] = &copy; }

    // The copy of the object when it is part of the copied tree, else the object itself.
    template <class T>
    T* Remap(T* original) const {
        if (original == nullptr) return nullptr;
        const auto found = _copies.find(static_cast<const Object*>(original));
        if (found == _copies.end()) return original;
        return dynamic_cast<T*>(found->second);
    }
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const {
        return Handle<T>(Remap(original.Get()));
    }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

}  // namespace engine
