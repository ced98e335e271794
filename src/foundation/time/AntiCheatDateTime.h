// The trusted UTC clock that every timer of the game reads instead of the device clock, so that moving
// the device clock finishes nothing early. It is the last confirmed moment plus the application's
// unscaled running time since then. Moments are confirmed by a guess from the device clock at start,
// by the device uptime on every focus gain, and by the "Date" header of the game server's answer to
// a HEAD of "/time.html" (at most MaxRequestsPerSession requests per run). The last confirmation is
// kept in the forever root of the save tree, so it survives new games.
//
// Process-wide: initialises itself on first use, main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/values/DateTime.h"
#include "foundation/messaging/Event.h"
#include "foundation/time/IDeviceTime.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/TimestampSource.h"

namespace kor {

class AntiCheatDateTime {
public:
    using LastConfirmedTimestampUpdateHandler = Callback<void(TimestampSource source)>;

    static constexpr int MaxRequestsPerSession = 100;

    static constexpr std::string_view StorageKey = "AntiCheatDateTime";
    static constexpr std::string_view LastConfirmedDateTimeKey = "LastConfirmedDateTime";
    static constexpr std::string_view LastConfirmedSystemDateTimeKey = "LastConfirmedSystemDateTime";
    static constexpr std::string_view LastConfirmedDeviceUptimeKey = "LastConfirmedDeviceUptime";
    static constexpr std::string_view LastConfirmedPlayTimeKey = "LastConfirmedPlayTime";
    // Name of the scene object that carries the focus component and the server request.
    static constexpr std::string_view ObjectName = "AntiCheatDateTime";
    // The page whose "Date" header the game server stamps, under the "GameServer.Host" setting.
    static constexpr std::string_view TimePath = "/time.html";
    static constexpr std::string_view HostSettingKey = "GameServer.Host";

    AntiCheatDateTime() = delete;

    // The trusted current time in UTC; one subtraction and one addition, no storage access.
    static DateTime UtcNow();
    // UtcNow in the device's local time zone, and its date (00:00).
    static DateTime Now();
    static DateTime Today();
    // Despite the name a moment: the trusted UTC moment of the next local midnight.
    static DateTime TimeTillMidnight();
    // The same moment on the device clock, for what the operating system schedules by it.
    static DateTime ConvertToSystemDateTime(DateTime dateTime, DateTimeKind dateTimeKind);

    static TimestampSource LastConfirmedTimestampSource();
    // Raised after every confirmation with its source.
    static Event<void(TimestampSource source)>& LastConfirmedTimestampUpdateEvent();

    // Server requests started since the application started (stopped ones included).
    static int RequestsThisSession();
    // Whether a server request is under way.
    static bool IsRequestingServerTime();

    // Forgets the process-wide state (not the stored values): the next use initialises the clock again,
    // as at an application start. For tests, which play several application runs in one process.
    static void ResetForTesting();

private:
    struct State;
    class FocusComponent;

    static State& Instance() {
        if (!_state) Initialise();
        return *_state;
    }
    static void Initialise();

    static StorageDictionary Storage();
    static void RefreshTimestamp();
    static void StopRefreshTimestamp();
    static void OnFocusChanged(bool focus);
    static void UpdateDeviceTime();
    static void ReleaseServerConnection();
    static engine::Routine UpdateServerTime();
    static std::string ServerTimeUrl();
    static void UpdateLastConfirmedTimestamp(DateTime dateTime, std::int64_t deviceTime, TimestampSource source);
    static void Serialize();
    static void Deserialize();

    static std::unique_ptr<State> _state;  // null until the first use
};

}  // namespace kor
