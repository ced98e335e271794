// One reply of the backend: the whole JSON object the service answered. What the game reads is its
// script data ("scriptData"), and of an error reply its errors object ("error"); a sign-in reply also
// names the player ("userId", "displayName") and the session ("authToken").
#pragma once

#include <string>
#include <utility>

#include "online/GSData.h"

namespace kor {

class BackendResponse {
public:
    static constexpr std::string_view ScriptDataKey = "scriptData";
    static constexpr std::string_view ErrorKey = "error";

    BackendResponse() = default;
    explicit BackendResponse(GSData data) : _data(std::move(data)) {}

    // An error reply whose errors object holds one text per key.
    static BackendResponse Error(GSData errors) {
        GSData data;
        data.AddObject(ErrorKey, std::move(errors));
        return BackendResponse(std::move(data));
    }

    const GSData& BaseData() const { return _data; }
    // None when the reply carries none.
    const GSData* ScriptData() const { return _data.GetGSData(ScriptDataKey); }
    const GSData* Errors() const { return _data.GetGSData(ErrorKey); }
    bool HasErrors() const { return Errors() != nullptr; }
    std::string UserId() const { return _data.GetString("userId").value_or(std::string()); }
    std::string AuthToken() const { return _data.GetString("authToken").value_or(std::string()); }
    std::string JSONString() const { return _data.JSON(); }

private:
    GSData _data;
};

}  // namespace kor
