// Base of the scene components that exist once per scene (audio, currency animator, timing view,
// frame-rate limiter, asset collections): the instance registers itself when it wakes, a second one
// destroys its object, and the registration ends with the instance.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace kor {

namespace detail {
// The type's own name without its namespaces ("FPSLimiter").
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class SingletonComponent : public engine::Component {
public:
    // The registered instance. None is registered yet: a warning when the scenes hold no T, an error
    // when one exists but has not woken (asking during the wake step is too early); both give none.
    static T* Instance() {
        if (_instance) return _instance;
        const std::string name = detail::ShortTypeName(typeid(T));
        if (engine::Object::FindObjectOfType<T>(true) == nullptr) {
            engine::Log::Warning("Make sure there is one instance of '" + name + "' in the current scene.");
        } else {
            engine::Log::Error("The instance of '" + name +
                               "' has not woken yet: its Instance must not be asked for during the wake step.");
        }
        return nullptr;
    }

    static bool IsAvailable() { return _instance != nullptr; }

protected:
    SingletonComponent() = default;

    // The wake step: the first instance registers; a later one destroys its whole object. Overrides
    // call this first and stop when IsDestroyRequested() says this one is on its way out.
    void Awake() override {
        if (_instance == nullptr) {
            _instance = static_cast<T*>(this);
        } else if (_instance != this) {
            engine::Log::Error("Another instance of 'T' already exists! This object will be destroyed");
            engine::Object::Destroy(GetGameObject());
        }
    }

    // The destroy step: the registered instance clears the registration.
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline T* _instance = nullptr;
};

}  // namespace kor
