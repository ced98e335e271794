// An in-process backend client for the unit tests: it records every request and answers it only
// when the test says so, from any thread, through the platform's queue as a real client does.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "online/backend/IBackendClient.h"
#include "online/backend/KorGameSparksPlatform.h"

namespace kor::testing {

class FakeBackendClient final : public IBackendClient {
public:
    struct Sent {
        BackendRequest Request;
        ReplyHandler OnReply;
    };

    void Start(KorGameSparksPlatform& platform, IBackendClientListener& listener) override {
        _platform = &platform;
        _listener = &listener;
    }
    void Shutdown(std::function<void()> completed) override {
        _shutDown = true;
        if (completed) completed();
    }
    void Reset() override { ++resets; }
    void Send(BackendRequest request, ReplyHandler onReply) override {
        sent.push_back(Sent{std::move(request), std::move(onReply)});
    }

    // Queues the answer of the request with that index (any thread); it arrives at the next pump.
    void Answer(std::size_t index, BackendResponse reply) {
        ReplyHandler handler = sent.at(index).OnReply;
        _platform->ExecuteOnMainThread([handler, reply = std::move(reply)] { handler(reply); });
    }
    void ReportAvailable(bool available) {
        IBackendClientListener* listener = _listener;
        _platform->ExecuteOnMainThread([listener, available] { listener->OnAvailabilityChanged(available); });
    }
    void Push(GSData message) {
        IBackendClientListener* listener = _listener;
        _platform->ExecuteOnMainThread([listener, message = std::move(message)] { listener->OnMessage(message); });
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Sent& s : sent) {
            const auto key = s.Request.Fields.GetString("eventKey");
            kinds.push_back(key ? *key : s.Request.Kind);
        }
        return kinds;
    }

    std::vector<Sent> sent;
    int resets = 0;

private:
    KorGameSparksPlatform* _platform = nullptr;
    IBackendClientListener* _listener = nullptr;
    bool _shutDown = false;
};

// A sign-in reply of the player.
inline BackendResponse SignInReply(const std::string& playerId, const std::string& displayName) {
    GSData script;
    script.AddString("UserId", "user-" + playerId).AddString("DisplayName", displayName).AddBoolean("IsCheater", false);
    GSData data;
    data.AddString("authToken", "token-" + playerId).AddString("userId", playerId).AddObject("scriptData", script);
    return BackendResponse(data);
}

inline BackendResponse ErrorReply(const std::string& key, const std::string& value) {
    GSData errors;
    errors.AddString(key, value);
    return BackendResponse::Error(errors);
}

}  // namespace kor::testing
