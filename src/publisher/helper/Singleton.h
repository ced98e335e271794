// The helper library's plain (non-scene) singleton base: the first GetInstance makes the instance
// and lets it initialise itself; ResetInstance lets it shut down and drops it.
// Main thread only.
#pragma once

#include <memory>

namespace kor::SDKHelp {

template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& GetInstance() {
        if (!instance) {
            instance = std::make_unique<T>();
            instance->InitializeInstance();
        }
        return *instance;
    }
    static void ResetInstance() {
        if (!instance) return;
        instance->ShutdownInstance();
        instance.reset();
    }
    static bool HasInstance() { return instance != nullptr; }

    virtual void InitializeInstance() {}
    virtual void ShutdownInstance() {}

private:
    inline static std::unique_ptr<T> instance;
};

}  // namespace kor::SDKHelp
