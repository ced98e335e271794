// The backend client object. It holds the client's connection state and tells the game when the
// backend becomes available or unavailable, on the main thread through the platform's queue. This
// build has no transport to the backend service and nothing starts a sign-in, so the client stays
// unavailable and signed out; the game's backend features read that state and stay idle.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/messaging/Event.h"

namespace kor {

class KorGameSparksPlatform;

class KorGameSparksInstance {
public:
    static constexpr std::string_view InstanceName = "Kor GameSparks Instance";

    KorGameSparksInstance() = default;
    KorGameSparksInstance(const KorGameSparksInstance&) = delete;
    KorGameSparksInstance& operator=(const KorGameSparksInstance&) = delete;

    // The platform adapter the client works through (not owned; it outlives the client).
    void Initialize(KorGameSparksPlatform& platform);
    bool IsInitialized() const { return _platform != nullptr; }

    // Whether the client has a connection to the backend.
    bool IsAvailable() const { return _available; }
    // Whether the client has a signed-in session (its player id is the platform's UserId).
    bool IsAuthenticated() const { return _available && _authenticated; }

    // The client's connection reports: any thread. The change is applied and announced on the main
    // thread at the platform's next pump; a report that changes nothing is not announced.
    void ReportAvailability(bool available);

    // Disconnects and shuts the client down; `completed` runs once the shutdown is complete (at once
    // when there is no connection to close). The client reports nothing afterwards.
    void Release(std::function<void()> completed);
    bool IsReleased() const { return _released; }

    // Called with true when the backend becomes available, false when it is lost. Main thread.
    Event<void(bool available)> GameSparksAvailable;

private:
    void ApplyAvailability(bool available);

    KorGameSparksPlatform* _platform = nullptr;  // not owned
    bool _available = false;
    bool _authenticated = false;
    bool _released = false;
};

}  // namespace kor
