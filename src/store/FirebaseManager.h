// The messaging, remote-configuration and analytics facade. This build has no such service: it
// reports itself unavailable, so push gifts, push sales, remote configuration and analytics sends
// stay idle, while the objects it hands out exist and stay empty.
//
// Header-only, like the analytics facade, so that the start-up can run its initialisation without
// linking the store. Its members are created on first use and live for the process. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/platform/FileSystem.h"
#include "events/MessagingSale.h"
#include "events/gifts/MessagingGifts.h"
#include "foundation/config/RemoteConfig.h"

namespace kor {

class FirebaseManager {
public:
    // Why the service's storage could not be set up.
    enum class StorageWarning : std::int32_t {
        None = 0,
        DiskFull = 1,
        CreateDirectoryUnauthorizedException = 2,
    };

    // The keys that name a push message's type.
    static constexpr std::array<std::string_view, 3> MessageTypeKeys{"messagetype", "typemessage", "type"};

    FirebaseManager() = delete;

    // Ends at once when the facade was initialised or is initialising; otherwise marks it
    // initialising (never initialised: there is no service to finish it). Never yields, so the
    // welcome scene goes on in the same frame.
    static engine::Routine InitFirebaseApp() {
        State& state = Get();
        if (!state.initSuccess && !state.isInitializing) {
            state.isInitializing = true;
            state.storageWarning = StorageWarning::None;
            state.initSuccess = false;
        }
        co_return;
    }
    // What a created service instance would set; nothing creates one in this build.
    static void CreateFirebaseInstance() {
        Get().isAnalyticsEnabled = true;
        Get().initSuccess = true;
    }
    // The storage warning a failed file operation of the service means.
    static StorageWarning GetStorageWarning(engine::FileError error) {
        if (error == engine::FileError::DiskFull) return StorageWarning::DiskFull;
        if (error == engine::FileError::AccessRefused) return StorageWarning::CreateDirectoryUnauthorizedException;
        return StorageWarning::None;
    }

    static bool IsAvailable() { return false; }
    static bool IsAvailableOnPlatform() { return true; }
    static bool IsInitializing() { return Get().isInitializing; }
    static bool IsAnalyticsEnabled() { return Get().isAnalyticsEnabled; }
    static StorageWarning FirebaseAppStorageWarning() { return Get().storageWarning; }
    // The push message token; none without the service.
    static const std::optional<std::string>& MessageToken() { return Get().messageToken; }

    static kor::MessagingGifts& MessagingGifts() { return Get().messagingGifts; }
    static kor::MessagingSale& MessagingSale() { return Get().messagingSale; }
    static kor::RemoteConfig& RemoteConfig() { return Get().remoteConfig; }

private:
    struct State {
        bool isInitializing = false;
        bool isAnalyticsEnabled = false;
        bool initSuccess = false;
        StorageWarning storageWarning = StorageWarning::None;
        std::optional<std::string> messageToken;
        kor::MessagingGifts messagingGifts;
        kor::MessagingSale messagingSale;
        kor::RemoteConfig remoteConfig;
    };
    static State& Get() {
        static State state;
        return state;
    }
};

}  // namespace kor
