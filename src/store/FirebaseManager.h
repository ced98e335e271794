// The messaging and remote-configuration facade. This build has no such service: initialising it
// only marks it initialised, it reports itself unavailable, and its remote configuration stays empty.
//
// Header-only, like the analytics facade, so that the foundation's start-up can wait for it without
// linking the store. Main thread only.
#pragma once

#include "engine/core/Routine.h"
#include "foundation/config/RemoteConfig.h"

namespace kor {

class FirebaseManager {
public:
    FirebaseManager() = delete;

    // A routine that initialises the facade (sets its flags only).
    static engine::Routine InitFirebaseApp() {
        Initialized() = true;
        co_return;
    }
    static bool IsInitialized() { return Initialized(); }
    static bool IsAvailable() { return false; }

    // The single remote configuration, created on first use.
    static kor::RemoteConfig& RemoteConfig() {
        static kor::RemoteConfig remoteConfig;
        return remoteConfig;
    }

private:
    static bool& Initialized() {
        static bool initialized = false;
        return initialized;
    }
};

}  // namespace kor
