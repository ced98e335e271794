// The game's backend client, our own interface: its lifecycle, the requests it sends (sign-ins,
// registration, event requests by event key, the upload address) and what the service pushes to
// it (availability, the session-terminated message, script messages). Implementations do their
// network work on threads of their own and hand every reply and report to the platform adapter's
// main-thread queue, so the game hears them on the main thread, in arrival order.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "online/GSData.h"
#include "online/backend/BackendResponse.h"

namespace kor {

class KorGameSparksPlatform;

// One request: its kind and its fields in order. For an event request the kind is
// "LogEventRequest" and the first field "eventKey".
struct BackendRequest {
    static constexpr std::string_view LogEvent = "LogEventRequest";
    static constexpr std::string_view DeviceAuthentication = "DeviceAuthenticationRequest";
    static constexpr std::string_view Authentication = "AuthenticationRequest";
    static constexpr std::string_view Registration = "RegistrationRequest";
    static constexpr std::string_view GooglePlayConnect = "GooglePlayConnectRequest";
    static constexpr std::string_view GameCenterConnect = "GameCenterConnectRequest";
    static constexpr std::string_view GetUploadUrl = "GetUploadUrlRequest";

    std::string Kind;
    GSData Fields;

    // Whether a reply without errors to this kind signs a player in.
    bool IsSignIn() const {
        return Kind == DeviceAuthentication || Kind == Authentication || Kind == Registration ||
               Kind == GooglePlayConnect || Kind == GameCenterConnect;
    }
};

// What the client reports, on the main thread.
class IBackendClientListener {
public:
    virtual ~IBackendClientListener() = default;
    virtual void OnAvailabilityChanged(bool available) = 0;
    // A message the service pushed; its "@class" names the kind (".SessionTerminatedMessage",
    // ".ScriptMessage" with "extCode" and "data", ...).
    virtual void OnMessage(const GSData& message) = 0;
};

class IBackendClient {
public:
    using ReplyHandler = std::function<void(const BackendResponse& reply)>;

    static constexpr std::string_view SessionTerminatedMessage = ".SessionTerminatedMessage";
    static constexpr std::string_view ScriptMessage = ".ScriptMessage";

    virtual ~IBackendClient() = default;

    // Main thread. Connects; reports come through the platform's queue to the listener (neither is
    // owned; both outlive the client's shutdown).
    virtual void Start(KorGameSparksPlatform& platform, IBackendClientListener& listener) = 0;
    // Main thread. Disconnects and shuts down; `completed` runs on the main thread once nothing of
    // the client runs any more. Nothing is reported afterwards; replies still due are dropped.
    virtual void Shutdown(std::function<void()> completed) = 0;
    // Main thread. Forgets the session (after a sign-out): later requests are sent without it.
    virtual void Reset() = 0;
    // Main thread. Sends the request; `onReply` runs once on the main thread with the reply (an error
    // reply with "error" = "timeout" when none came in time or the service could not be reached).
    virtual void Send(BackendRequest request, ReplyHandler onReply) = 0;
};

}  // namespace kor
