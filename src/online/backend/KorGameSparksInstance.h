// The backend client object. It holds the connection and session state of the game's backend
// client (IBackendClient), sends its requests, and tells the game, on the main thread through the
// platform's queue, when the backend becomes available or unavailable, when the service ends the
// session and when it pushes a script message. Without a client (the default of this build, where
// nothing signs in) it stays unavailable and signed out, and every request fails as NoConnection.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/messaging/Event.h"
#include "online/backend/IBackendClient.h"

namespace kor {

class KorGameSparksPlatform;

class KorGameSparksInstance final : private IBackendClientListener {
public:
    static constexpr std::string_view InstanceName = "Kor GameSparks Instance";

    // `client` may be none: no backend in this run.
    explicit KorGameSparksInstance(std::unique_ptr<IBackendClient> client = nullptr);
    ~KorGameSparksInstance() override;
    KorGameSparksInstance(const KorGameSparksInstance&) = delete;
    KorGameSparksInstance& operator=(const KorGameSparksInstance&) = delete;

    // The platform adapter the client works through (not owned; it outlives the client). Starts it.
    void Initialize(KorGameSparksPlatform& platform);
    bool IsInitialized() const { return _platform != nullptr; }
    // None before Initialize.
    KorGameSparksPlatform* Platform() const { return _platform; }
    bool HasClient() const { return _client != nullptr; }

    // Whether the client has a connection to the backend.
    bool IsAvailable() const { return _available; }
    // Whether the client has a signed-in session (its player id is the platform's UserId).
    bool IsAuthenticated() const { return _available && _authenticated; }

    // The client's connection reports: any thread. The change is applied and announced on the main
    // thread at the platform's next pump; a report that changes nothing is not announced.
    void ReportAvailability(bool available);

    // Main thread. Sends a request; `onReply` runs once on the main thread. A reply without errors to a
    // sign-in makes its player the signed-in one (the platform's UserId and AuthToken).
    void Send(BackendRequest request, IBackendClient::ReplyHandler onReply);

    // Forgets the signed-in session (after a sign-out).
    void Reset();

    // Disconnects and shuts the client down; `completed` runs once the shutdown is complete (at once
    // when there is no connection to close). The client reports nothing afterwards.
    void Release(std::function<void()> completed);
    bool IsReleased() const { return _released; }

    // Called with true when the backend becomes available, false when it is lost. Main thread.
    Event<void(bool available)> GameSparksAvailable;
    // The service ended the session (the player signed in elsewhere, or the session expired).
    Event<void(const GSData& message)> SessionTerminatedMessageReceived;
    // A script message of the service: "extCode" names it, "data" holds its data.
    Event<void(const GSData& message)> ScriptMessageReceived;

private:
    void OnAvailabilityChanged(bool available) override;
    void OnMessage(const GSData& message) override;
    void ApplyAvailability(bool available);
    void ClearSession();

    std::unique_ptr<IBackendClient> _client;
    KorGameSparksPlatform* _platform = nullptr;  // not owned
    bool _available = false;
    bool _authenticated = false;
    bool _released = false;
    // Replies still due hold this, so that a reply arriving after the release does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
