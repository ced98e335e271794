/*
 * Builds an event request field by field and sends it through the instance, routing the reply to
 * one of two callbacks. Setters return the request so that calls can be chained.
 */
#include "online/backend/LogEventRequest.h"

#include "online/backend/KorGameSparksInstance.h"

namespace kor {

LogEventRequest::LogEventRequest(KorGameSparksInstance& instance, std::string_view eventKey) : _instance(&instance) {
    _request.Kind = std::string(BackendRequest::LogEvent);
    _request.Fields.AddString(EventKeyAttribute, eventKey);
}

LogEventRequest& LogEventRequest::SetEventAttribute(std::string_view name, std::string_view text) {
    _request.Fields.AddString(name, text);
    return *this;
}

LogEventRequest& LogEventRequest::SetEventAttribute(std::string_view name, std::int64_t number) {
    _request.Fields.AddNumber(name, number);
    return *this;
}

LogEventRequest& LogEventRequest::SetEventAttribute(std::string_view name, GSData object) {
    _request.Fields.AddObject(name, std::move(object));
    return *this;
}

LogEventRequest& LogEventRequest::SetEventAttribute(std::string_view name, const std::optional<std::string>& text) {
    // An absent text still sends its field, as null; a present but empty text is sent as a string.
    if (text)
        _request.Fields.AddString(name, *text);
    else
        _request.Fields.AddNull(name);
    return *this;
}

void LogEventRequest::Send(ReplyHandler onSuccess, ReplyHandler onError) {
    if (_sent) return;
    // Set before sending, so a callback that calls Send again does nothing.
    _sent = true;
    // The request is copied and the lambda captures only the callbacks, so this object may be
    // destroyed before the reply arrives.
    _instance->Send(_request, [onSuccess = std::move(onSuccess), onError = std::move(onError)](const BackendResponse& reply) {
        if (reply.HasErrors()) {
            if (onError) onError(reply);
        } else if (onSuccess) {
            onSuccess(reply);
        }
    });
}

}  // namespace kor
