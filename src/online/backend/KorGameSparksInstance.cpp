/*
 * Keeps the availability and session state between the backend client and the game. Client reports
 * pass through ApplyAvailability and OnMessage, which update that state before raising the public
 * events, and replies pass through the lambda in Send, which records a sign-in before the caller's
 * handler runs. Initialize must come before requests can reach the client; after Release, reports
 * and replies still arriving are ignored.
 */
#include "online/backend/KorGameSparksInstance.h"

#include "online/backend/KorGameSparksPlatform.h"

namespace kor {

KorGameSparksInstance::KorGameSparksInstance(std::unique_ptr<IBackendClient> client) : _client(std::move(client)) {}

KorGameSparksInstance::~KorGameSparksInstance() {
    *_alive = false;
    if (_client && !_released) _client->Shutdown({});
}

void KorGameSparksInstance::Initialize(KorGameSparksPlatform& platform) {
    _platform = &platform;
    if (_client) _client->Start(platform, *this);
}

void KorGameSparksInstance::ReportAvailability(bool available) {
    if (_platform == nullptr || _released) return;
    std::weak_ptr<bool> alive = _alive;
    // The weak pointer travels with the raw `this`: once the instance is destroyed, lock() fails
    // and the queued action touches nothing.
    _platform->ExecuteOnMainThread([this, alive, available] {
        if (alive.lock()) ApplyAvailability(available);
    });
}

void KorGameSparksInstance::OnAvailabilityChanged(bool available) { ApplyAvailability(available); }

void KorGameSparksInstance::ApplyAvailability(bool available) {
    // The state starts as unavailable, so a first report of false is silent; the reports true,
    // true, false raise the event twice.
    if (_released || available == _available) return;
    _available = available;
    // A lost connection ends the session.
    if (!available) ClearSession();
    GameSparksAvailable.Invoke(available);
}

void KorGameSparksInstance::OnMessage(const GSData& message) {
    if (_released) return;
    const std::string kind = message.GetString("@class").value_or(std::string());
    if (kind == IBackendClient::SessionTerminatedMessage) {
        ClearSession();
        SessionTerminatedMessageReceived.Invoke(message);
    } else if (kind == IBackendClient::ScriptMessage) {
        ScriptMessageReceived.Invoke(message);
    }
}

void KorGameSparksInstance::Send(BackendRequest request, IBackendClient::ReplyHandler onReply) {
    if (!_client || _released || _platform == nullptr) {
        // No backend: the request fails as a missing connection would, on the next pump.
        GSData errors;
        errors.AddString("error", "timeout");
        BackendResponse reply = BackendResponse::Error(std::move(errors));
        // Before Initialize there is no queue, so the handler runs inside this call.
        if (_platform == nullptr) {
            if (onReply) onReply(reply);
            return;
        }
        _platform->ExecuteOnMainThread([onReply = std::move(onReply), reply = std::move(reply)] {
            if (onReply) onReply(reply);
        });
        return;
    }
    const bool signIn = request.IsSignIn();
    std::weak_ptr<bool> alive = _alive;
    _client->Send(std::move(request), [this, alive, signIn, onReply = std::move(onReply)](const BackendResponse& reply) {
        if (!alive.lock() || _released) return;
        // The session is stored first so that the handler already sees the new UserId. A reply
        // with an empty user id leaves the player unauthenticated.
        if (signIn && !reply.HasErrors()) {
            _platform->SetUserId(reply.UserId());
            _platform->SetAuthToken(reply.AuthToken());
            _authenticated = !reply.UserId().empty();
        }
        if (onReply) onReply(reply);
    });
}

void KorGameSparksInstance::ClearSession() {
    _authenticated = false;
    if (_platform != nullptr) {
        _platform->SetUserId(std::string());
        _platform->SetAuthToken(std::string());
    }
}

void KorGameSparksInstance::Reset() {
    ClearSession();
    if (_client && !_released) _client->Reset();
}

void KorGameSparksInstance::Release(std::function<void()> completed) {
    if (_released) {
        if (completed) completed();
        return;
    }
    // Set before the shutdown, so that reports made during it are dropped and the destructor does
    // not shut the client down again.
    _released = true;
    _available = false;
    _authenticated = false;
    *_alive = false;
    GameSparksAvailable.Clear();
    SessionTerminatedMessageReceived.Clear();
    ScriptMessageReceived.Clear();
    if (_client) {
        _client->Shutdown(std::move(completed));
    } else if (completed) {
        completed();
    }
}

}  // namespace kor
