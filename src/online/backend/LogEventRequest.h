// An event request of the backend: a "LogEventRequest" named by its event key, with typed
// attributes in the order they were set (text, number as a signed 64-bit integer, nested object).
// Sent once with a success and an error callback; exactly one runs, on the main thread: success for
// a reply without errors, error for one with errors. The request classes of the backend features
// derive from it and set their attributes in their constructors.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "online/GSData.h"
#include "online/backend/BackendResponse.h"
#include "online/backend/IBackendClient.h"

namespace kor {

class KorGameSparksInstance;

class LogEventRequest {
public:
    using ReplyHandler = std::function<void(const BackendResponse& reply)>;
    static constexpr std::string_view EventKeyAttribute = "eventKey";

    // The instance is not owned and must outlive the request's sending.
    LogEventRequest(KorGameSparksInstance& instance, std::string_view eventKey);
    virtual ~LogEventRequest() = default;

    LogEventRequest& SetEventAttribute(std::string_view name, std::string_view text);
    LogEventRequest& SetEventAttribute(std::string_view name, const char* text) {
        return SetEventAttribute(name, std::string_view(text));
    }
    LogEventRequest& SetEventAttribute(std::string_view name, std::int64_t number);
    // Widened: the backend knows only 64-bit numbers.
    LogEventRequest& SetEventAttribute(std::string_view name, std::int32_t number) {
        return SetEventAttribute(name, std::int64_t{number});
    }
    LogEventRequest& SetEventAttribute(std::string_view name, GSData object);
    // A text that may be absent: sent as null then.
    LogEventRequest& SetEventAttribute(std::string_view name, const std::optional<std::string>& text);

    const BackendRequest& Request() const { return _request; }
    std::string Key() const { return _request.Fields.GetString(EventKeyAttribute).value_or(std::string()); }

    // Sends the request once; a second call does nothing.
    void Send(ReplyHandler onSuccess, ReplyHandler onError);

private:
    KorGameSparksInstance* _instance;  // not owned
    BackendRequest _request;
    bool _sent = false;
};

}  // namespace kor
