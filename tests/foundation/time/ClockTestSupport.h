// Test support for the clocks: a loopback game server that answers "/time.html" with a date the test
// chooses, and a fixture that plays application runs on the frame-stepping harness with an in-memory
// save tree and the game server setting pointed at that server.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/platform/Settings.h"
#include "engine/core/SystemClock.h"
#include "engine/testing/Harness.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/DateTime.h"
#include "foundation/LoopbackServer.h"
#include "foundation/storage/StorageController.h"
#include "engine/testing/HangLimit.h"

namespace kor::testing {

// Answers HEAD and GET "/time.html" with the configured status and "Date" header.
class TimeServer : public LoopbackServer {
public:
    explicit TimeServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : LoopbackServer(Method::Get, "/time.html", std::move(server)) {}

    void SetDate(std::optional<std::string> date) { SetHeader("Date", std::move(date)); }
};

// 2024-01-01 00:00 UTC: the harness's device clock at start.
inline DateTime HarnessStart() { return DateTime(2024, 1, 1, DateTimeKind::Utc); }

inline engine::SystemClock::TimePoint ToTimePoint(DateTime utc) {
    return engine::SystemClock::TimePoint(std::chrono::duration_cast<engine::SystemClock::TimePoint::duration>(
        std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(utc.Ticks() - DateTime::UnixEpochTicks)));
}

// The IMF-fixdate form of a "Date" header ("Mon, 01 Jan 2024 00:00:00 GMT").
inline std::string HttpDate(DateTime utc) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::string(days[static_cast<int>(utc.DayOfWeek())]) + ", " + utc.ToString("dd") + " " +
           months[utc.Month() - 1] + " " + utc.ToString("yyyy HH:mm:ss") + " GMT";
}

// Each test is one or more application runs: a harness (engine, manual clock, device clock), the
// trusted clock initialised on first use, and a save tree kept in memory across runs.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("KOR5_GAMESERVER_HOST");
        StorageController::Initialize(std::nullopt);
        _harness = std::make_unique<engine::testing::Harness>();
        PointGameServerAt(_server.Url());
    }

    void TearDown() override {
        AntiCheatDateTime::ResetForTesting();
        _harness.reset();
        // The harness's end quits the application, and a quit handler may read the trusted clock
        // (the engagement report does): what that started again goes too, before the next test.
        AntiCheatDateTime::ResetForTesting();
        StorageController::Shutdown();
        engine::Settings::Reload();
    }

    engine::testing::Harness& Harness() { return *_harness; }
    TimeServer& Server() { return _server; }

    static void PointGameServerAt(const std::string& host) {
        engine::Settings::LoadFromText("GameServer.Host=" + host + "\n");
    }

    // Ends this application run and starts the next one on the same save tree; the device clock of
    // the new run shows `deviceUtcNow`.
    void Restart(DateTime deviceUtcNow) {
        AntiCheatDateTime::ResetForTesting();
        _harness.reset();
        AntiCheatDateTime::ResetForTesting();  // as in TearDown: what the quit started again
        _harness = std::make_unique<engine::testing::Harness>();
        Harness().DeviceClock().SetUtcNow(ToTimePoint(deviceUtcNow));
    }

    // Runs frames without moving the clock until the condition holds; a real socket may need a few
    // milliseconds, so this polls for a bounded real time.
    bool PumpUntil(const std::function<bool()>& condition) {
        const engine::testing::HangDeadline deadline;
        while (!condition()) {
            if (deadline.Passed()) return false;
            Harness().Step(1, 0.0f);
            std::this_thread::yield();
        }
        return true;
    }

    bool WaitForServerRequestToEnd() {
        return PumpUntil([] { return !AntiCheatDateTime::IsRequestingServerTime(); });
    }

    static StorageDictionary ClockStorage() {
        return StorageController::ForeverRoot().GetStorageDict(AntiCheatDateTime::StorageKey);
    }

private:
    TimeServer _server;
    std::unique_ptr<engine::testing::Harness> _harness;
};

// A game server address where nothing listens.
inline std::string ClosedPortUrl() {
    TimeServer server;
    return server.Url();  // nothing listens there once the server is gone
}

// For a test that reads the trusted clock without a clock fixture: while it lives, the clock's server
// request goes to a loopback port where nothing listens, not to the development server's default
// port, where a server another run started may answer with a date of its own.
class OfflineGameServer {
public:
    OfflineGameServer() {
        unsetenv("KOR5_GAMESERVER_HOST");
        engine::Settings::LoadFromText(std::string(AntiCheatDateTime::HostSettingKey) + "=" + ClosedPortUrl() + "\n");
    }
    ~OfflineGameServer() { engine::Settings::Reload(); }
    OfflineGameServer(const OfflineGameServer&) = delete;
    OfflineGameServer& operator=(const OfflineGameServer&) = delete;
};

// The trusted clock offline: the device clock at start plus the harness's play time.
class OfflineClockTest : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        PointGameServerAt(ClosedPortUrl());
    }
};

}  // namespace kor::testing
