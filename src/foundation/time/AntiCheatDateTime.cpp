#include "foundation/time/AntiCheatDateTime.h"

#include <chrono>
#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "foundation/time/FallbackDeviceTime.h"
#include "foundation/storage/StorageController.h"

namespace kor {

namespace {

constexpr std::string_view DefaultHost = "http://127.0.0.1:18080";

DateTime DeviceUtcNow() { return DateTime::FromSystemClock(engine::SystemClock::UtcNow()); }

engine::SystemClock::TimePoint ToTimePoint(DateTime utc) {
    const std::int64_t ticksSinceEpoch = utc.Ticks() - DateTime::UnixEpochTicks;
    return engine::SystemClock::TimePoint(
        std::chrono::duration_cast<engine::SystemClock::TimePoint::duration>(
            std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(ticksSinceEpoch)));
}

// The device zone's local time of a UTC moment, as the engine's device clock reports the zone.
DateTime ToDeviceLocal(DateTime utc) {
    const TimeSpan offset = TimeSpan::FromTicks(engine::SystemClock::UtcOffset(ToTimePoint(utc)).count() *
                                                TimeSpan::TicksPerSecond);
    return DateTime::SpecifyKind(utc.Add(offset), DateTimeKind::Local);
}

// The engine's unscaled running time, in the single precision the stored play time has.
float PlayTime() { return static_cast<float>(engine::Time::UnscaledTime()); }

}  // namespace

// Raises FocusChangedEvent when the application gains (true) or loses (false) focus, and hosts the
// server request, on a scene object that survives scene changes.
class AntiCheatDateTime::FocusComponent final : public engine::Component {
public:
    using FocusReceivedHandler = Callback<void(bool focus)>;

    FocusComponent() { SetReceivesFrameCalls(false); }

    Event<void(bool focus)> FocusChangedEvent;

protected:
    void OnApplicationFocus(bool focused) override { FocusChangedEvent.Invoke(focused); }
    // The engine shuts down (or was reset): the requests end with the object that ran them.
    void OnDestroy() override;
};

struct AntiCheatDateTime::State {
    DateTime lastConfirmedDateTime;
    DateTime lastConfirmedSystemDateTime;
    std::int64_t lastConfirmedDeviceUptime = 0;
    float lastConfirmedPlayTime = 0.0f;
    engine::Coroutine serverRoutine;
    engine::HttpRequestPtr serverRequest;
    int requestsThisSession = 0;
    std::unique_ptr<IDeviceTime> deviceTime;
    std::optional<StorageDictionary> storage;
    TimestampSource lastConfirmedTimestampSource = TimestampSource::Guess;
    engine::Handle<FocusComponent> focus;
    const FocusComponent* focusComponent = nullptr;  // identifies it while it is being destroyed
    // The clock's own transfers; made on the first request, dropped with the focus object.
    std::unique_ptr<engine::HttpClient> http;
};

std::unique_ptr<AntiCheatDateTime::State> AntiCheatDateTime::_state;

void AntiCheatDateTime::FocusComponent::OnDestroy() {
    // Only the current clock's object: one destroyed late, after a reset, belongs to no clock.
    if (_state && _state->focusComponent == this) ReleaseServerConnection();
}

Event<void(TimestampSource source)>& AntiCheatDateTime::LastConfirmedTimestampUpdateEvent() {
    static Event<void(TimestampSource source)> event;
    return event;
}

void AntiCheatDateTime::Initialise() {
    _state = std::make_unique<State>();
    _state->deviceTime = std::make_unique<FallbackDeviceTime>();
    Deserialize();

    engine::GameObject& object = engine::GameObject::Create(std::string(ObjectName));
    FocusComponent& focus = object.AddComponent<FocusComponent>();
    engine::Object::DontDestroyOnLoad(object);
    focus.FocusChangedEvent += &AntiCheatDateTime::OnFocusChanged;
    _state->focus = engine::Handle<FocusComponent>(focus);
    _state->focusComponent = &focus;

    RefreshTimestamp();
}

void AntiCheatDateTime::ResetForTesting() {
    if (!_state) return;
    if (FocusComponent* focus = _state->focus.Get()) {
        focus->StopAllCoroutines();
        engine::Object::Destroy(focus->GetGameObject());
    }
    ReleaseServerConnection();
    _state.reset();
}

void AntiCheatDateTime::ReleaseServerConnection() {
    if (!_state) return;
    State& state = *_state;
    state.serverRoutine = engine::Coroutine();
    if (engine::HttpRequestPtr request = std::exchange(state.serverRequest, nullptr)) request->Abort();
    state.http.reset();
}

DateTime AntiCheatDateTime::UtcNow() {
    const State& state = Instance();
    const float elapsed = PlayTime() - state.lastConfirmedPlayTime;
    return state.lastConfirmedDateTime.AddSeconds(elapsed);
}

DateTime AntiCheatDateTime::Now() { return ToDeviceLocal(UtcNow()); }

DateTime AntiCheatDateTime::Today() { return Now().Date(); }

DateTime AntiCheatDateTime::TimeTillMidnight() {
    const DateTime utcNow = UtcNow();
    const DateTime now = ToDeviceLocal(utcNow);
    const TimeSpan offset = utcNow - now;
    // The ticks are a UTC moment, so the result says so: stored and read back it stays that moment
    // even when the device's zone changes in between.
    return DateTime::SpecifyKind(now.Date().AddDays(1).Add(offset), DateTimeKind::Utc);
}

DateTime AntiCheatDateTime::ConvertToSystemDateTime(DateTime dateTime, DateTimeKind dateTimeKind) {
    const DateTime deviceUtcNow = DeviceUtcNow();
    if (dateTimeKind == DateTimeKind::Local) {
        const TimeSpan delta = dateTime - Now();
        return ToDeviceLocal(deviceUtcNow).Add(delta);
    }
    const TimeSpan delta = dateTime - UtcNow();
    return deviceUtcNow.Add(delta);
}

TimestampSource AntiCheatDateTime::LastConfirmedTimestampSource() {
    return Instance().lastConfirmedTimestampSource;
}

int AntiCheatDateTime::RequestsThisSession() { return Instance().requestsThisSession; }

bool AntiCheatDateTime::IsRequestingServerTime() { return Instance().serverRoutine.IsRunning(); }

StorageDictionary AntiCheatDateTime::Storage() {
    State& state = *_state;
    if (!state.storage) state.storage = StorageController::ForeverRoot().GetStorageDict(StorageKey);
    return *state.storage;
}

void AntiCheatDateTime::RefreshTimestamp() {
    UpdateDeviceTime();
    State& state = *_state;
    if (state.serverRoutine.IsRunning() || state.requestsThisSession >= MaxRequestsPerSession) return;
    FocusComponent* focus = state.focus.Get();
    if (focus == nullptr) return;
    ++state.requestsThisSession;
    state.serverRoutine = focus->StartCoroutine(UpdateServerTime());
}

void AntiCheatDateTime::StopRefreshTimestamp() {
    State& state = *_state;
    if (!state.serverRoutine.IsRunning()) return;
    if (FocusComponent* focus = state.focus.Get()) focus->StopCoroutine(state.serverRoutine);
    state.serverRoutine = engine::Coroutine();
    // Nobody waits for the answer any more: end the transfer too.
    if (engine::HttpRequestPtr request = std::exchange(state.serverRequest, nullptr)) request->Abort();
}

void AntiCheatDateTime::OnFocusChanged(bool focus) {
    if (focus)
        RefreshTimestamp();
    else
        StopRefreshTimestamp();
}

void AntiCheatDateTime::UpdateDeviceTime() {
    State& state = *_state;
    if (!state.deviceTime->HasRestartedSinceLastCheck(state.lastConfirmedDeviceUptime)) {
        const std::int64_t uptime = state.deviceTime->GetTimeSinceBoot();
        const DateTime confirmed = state.lastConfirmedDateTime.AddSeconds(
            static_cast<double>(uptime - state.lastConfirmedDeviceUptime));
        UpdateLastConfirmedTimestamp(confirmed, uptime, TimestampSource::Device);
        return;
    }
    const DateTime deviceUtcNow = DeviceUtcNow();
    const DateTime guess = state.lastConfirmedDateTime == DateTime::MinValue
                               ? deviceUtcNow
                               : state.lastConfirmedDateTime.Add(deviceUtcNow - state.lastConfirmedSystemDateTime);
    UpdateLastConfirmedTimestamp(guess, state.deviceTime->GetTimeSinceBoot(), TimestampSource::Guess);
}

std::string AntiCheatDateTime::ServerTimeUrl() {
    std::string host = engine::Settings::GetString(HostSettingKey, DefaultHost);
    while (!host.empty() && host.back() == '/') host.pop_back();
    // A host named without a scheme is reached over https.
    if (host.find("://") == std::string::npos) host.insert(0, "https://");
    return host + std::string(TimePath);
}

engine::Routine AntiCheatDateTime::UpdateServerTime() {
    State& state = *_state;
    if (!state.http) state.http = std::make_unique<engine::HttpClient>();
    engine::HttpRequestPtr request = engine::HttpRequest::Head(ServerTimeUrl());
    state.serverRequest = request;
    state.http->Send(request);
    co_yield engine::WaitFor(engine::AsyncOperationPtr(request));

    // The state may have been replaced while the request ran (tests reset the clock); it is read anew.
    State& current = *_state;
    if (current.serverRequest == request) current.serverRequest = nullptr;
    // No answer (refused, unreachable, a certificate that fails verification, aborted): nothing is
    // confirmed. Any answer counts, whatever its status, when it carries a date.
    if (!request->IsNetworkError()) {
        const std::string header = request->GetResponseHeader("Date").value_or("");
        DateTime parsed;
        if (DateTime::TryParseHttpDate(header, parsed)) {
            UpdateLastConfirmedTimestamp(parsed, current.deviceTime->GetTimeSinceBoot(), TimestampSource::Server);
        } else {
            engine::Log::Warning("Could not parse '" + header + "' to a 'DateTime'.");
        }
    }
    current.serverRoutine = engine::Coroutine();
}

void AntiCheatDateTime::UpdateLastConfirmedTimestamp(DateTime dateTime, std::int64_t deviceTime,
                                                     TimestampSource source) {
    State& state = *_state;
    state.lastConfirmedDateTime = dateTime;
    state.lastConfirmedSystemDateTime = DeviceUtcNow();
    state.lastConfirmedPlayTime = PlayTime();
    state.lastConfirmedDeviceUptime = deviceTime;
    Serialize();
    state.lastConfirmedTimestampSource = source;
    LastConfirmedTimestampUpdateEvent().Invoke(source);
}

void AntiCheatDateTime::Serialize() {
    const State& state = *_state;
    const StorageDictionary storage = Storage();
    storage.Set(LastConfirmedDateTimeKey, state.lastConfirmedDateTime);
    storage.Set(LastConfirmedSystemDateTimeKey, state.lastConfirmedSystemDateTime);
    storage.Set(LastConfirmedDeviceUptimeKey, state.lastConfirmedDeviceUptime);
    storage.Set(LastConfirmedPlayTimeKey, state.lastConfirmedPlayTime);
}

void AntiCheatDateTime::Deserialize() {
    State& state = *_state;
    const StorageDictionary storage = Storage();
    state.lastConfirmedDateTime = storage.GetDateTime(LastConfirmedDateTimeKey, DateTime::MinValue);
    state.lastConfirmedSystemDateTime = storage.GetDateTime(LastConfirmedSystemDateTimeKey, DateTime::MinValue);
    state.lastConfirmedDeviceUptime = storage.Get<std::int64_t>(LastConfirmedDeviceUptimeKey, 0);
    state.lastConfirmedPlayTime = storage.Get<float>(LastConfirmedPlayTimeKey, 0.0f);
}

}  // namespace kor
