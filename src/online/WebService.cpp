/*
 * Posts a form to the web service, parses the key=value answer and spreads it over the
 * multipliers, the wheel's token switch and the configuration overrides. Both sync routines share
 * one coroutine, which finishes in HandlePullResponse or in HandlePullResponseError. Only the
 * first changes the applied values and raises the event; the second just records the failure. The
 * constructor restores the multipliers and overrides that Serialize stored, so they are in force
 * before the first pull is answered.
 */
#include "online/WebService.h"

#include <chrono>

#include "engine/net/HttpRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/config/ParsingUtility.h"

namespace kor {

namespace {

std::string_view Trim(std::string_view text) {
    const char* const whitespace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(whitespace);
    return text.substr(first, last - first + 1);
}

// The part must not be empty, since an empty one would be found forever. With "property." the key
// "property.energy.max" becomes "energy.max".
std::string RemoveAll(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

WebService::WebService(StorageDictionary storage, const Device& device, engine::HttpClient* httpClient)
    : _storage(std::move(storage)), _device(&device), _httpClient(httpClient) {
    _multipliers = _storage.Contains(MultipliersKey)
                       ? std::make_unique<kor::Multipliers>(_storage.GetStorageDict(MultipliersKey))
                       : std::make_unique<kor::Multipliers>();
    if (_storage.Contains(OverriddenGamePropertiesKey))
        _overriddenGameProperties = _storage.GetDictionary<std::string>(OverriddenGamePropertiesKey);
}

engine::Routine WebService::SyncWithServer(int timeoutSeconds) {
    return PullRequestRoutine(engine::HttpForm(), timeoutSeconds);
}

engine::Routine WebService::SyncWithServerExtended(const Game& /*game*/, int timeoutSeconds) {
    return PullRequestRoutine(engine::HttpForm(), timeoutSeconds);
}

// The form is taken by value because the routine goes on over many frames, after the caller's own
// object may be gone.
engine::Routine WebService::PullRequestRoutine(engine::HttpForm form, int timeoutSeconds) {
    if (_httpClient == nullptr) {
        HandlePullResponseError("No HTTP client");
        co_return;
    }
    engine::HttpRequestPtr request = engine::HttpRequest::Post(UserPropsURL(), std::move(form));
    request->SetTimeout(std::chrono::seconds(timeoutSeconds));
    _httpClient->Send(request);
    // The limit is kept on the frame clock as well, so that it holds whatever the transfer does.
    const double deadline = engine::Time::RealtimeSinceStartup() + timeoutSeconds;
    while (!request->IsDone() && engine::Time::RealtimeSinceStartup() < deadline) co_yield engine::NextFrame();
    // Asked again because the loop also ends at the deadline; a request that is done by then still
    // counts as answered.
    if (!request->IsDone()) {
        request->Abort();
        HandlePullResponseError("Timed out after " + std::to_string(timeoutSeconds) + " s");
        co_return;
    }
    if (request->Result() != engine::HttpResult::Success) {
        HandlePullResponseError(request->Error());
        co_return;
    }
    HandlePullResponse(request->Text());
}

WebService::PropertyMap WebService::ParsePropertyFileFormat(std::string_view text) {
    PropertyMap result;
    std::size_t position = 0;
    // The position passes the end of the text only after the last line, so a final line without a
    // line feed is read too. After "a=1\n" one more, empty line follows, which is skipped for lack
    // of '='.
    while (position <= text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(position, end - position);
        position = end + 1;
        // Only the first '=' separates: "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string key(Trim(line.substr(0, equals)));
        std::string value(Trim(line.substr(equals + 1)));
        if (result.contains(key)) engine::Log::Warning("Result dictionary already contains key '" + key + "'");
        result[std::move(key)] = std::move(value);
    }
    return result;
}

void WebService::HandlePullResponse(std::string_view text) {
    PropertyMap properties = ParsePropertyFileFormat(text);
    _wheelOfFortuneTokenRewardEnabled = ParsingUtility::Get(properties, WheelOfFortuneTokenRewardEnabledAnswerKey, true);
    _multipliers->HandlePullResponse(properties);
    // Emptied first, so that an override absent from the new answer ends. An empty answer thus
    // removes them all.
    _overriddenGameProperties.clear();
    for (const auto& [key, value] : properties) {
        if (key.starts_with(PropertyPrefix)) _overriddenGameProperties[RemoveAll(key, PropertyPrefix)] = value;
    }
    _lastPullResponseError.clear();
    _lastSyncSuccess = true;
    // Moved only now, as the steps above still read the local map; the event comes last, so its
    // handlers find the whole new state in place.
    _properties = std::move(properties);
    PullRequestCompletedEvent.Invoke(_properties);
}

// The multipliers, overrides and properties of the last answer stay as they are, and
// PullRequestCompletedEvent is not raised.
void WebService::HandlePullResponseError(std::string error) {
    engine::Log::Warning("The web service's user properties could not be pulled: " + error);
    _lastSyncSuccess = false;
    _lastPullResponseError = std::move(error);
}

// The properties and the outcome of the last pull are not stored; a new run starts with none and
// with LastSyncSuccess false.
void WebService::Serialize() const {
    _storage.Set(MultipliersKey, *_multipliers);
    _storage.Set(OverriddenGamePropertiesKey, _overriddenGameProperties);
    _storage.Set(WheelOfFortuneTokenRewardEnabledKey, _wheelOfFortuneTokenRewardEnabled);
}

}  // namespace kor
