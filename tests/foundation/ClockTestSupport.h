// Test support for the clocks: a loopback game server that answers "/time.html" with a date the test
// chooses, and a fixture that plays application runs on the frame-stepping harness with an in-memory
// save tree and the game server setting pointed at that server.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Settings.h"
#include "engine/core/SystemClock.h"
#include "engine/testing/Harness.h"
#include "foundation/AntiCheatDateTime.h"
#include "foundation/DateTime.h"
#include "foundation/StorageController.h"

namespace kor::testing {

// Answers HEAD and GET "/time.html" on 127.0.0.1 with the configured status and "Date" header.
// Hold() keeps answers back until Release(), so a test can act while a request is under way.
class TimeServer {
public:
    TimeServer() : TimeServer(std::make_unique<httplib::Server>()) {}
    explicit TimeServer(std::unique_ptr<httplib::Server> server) : _server(std::move(server)) {
        _server->Get("/time.html", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            ++_requests;
            _received.notify_all();
            _released.wait(lock, [this] { return !_holding; });
            response.status = _status;
            if (_date) response.set_header("Date", *_date);
        });
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Stopping a server that has not begun to listen yet would leave it listening for good.
        while (!_server->is_running()) std::this_thread::yield();
    }
    ~TimeServer() {
        Release();
        _server->stop();
        if (_thread.joinable()) _thread.join();
    }

    int Port() const { return _port; }
    std::string Url(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port);
    }

    void SetDate(std::optional<std::string> date) {
        std::lock_guard lock(_mutex);
        _date = std::move(date);
    }
    void SetStatus(int status) {
        std::lock_guard lock(_mutex);
        _status = status;
    }
    void Hold() {
        std::lock_guard lock(_mutex);
        _holding = true;
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _holding = false;
        _released.notify_all();
    }
    int Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Waits (bounded) until `count` requests have reached the handler.
    bool WaitForRequests(int count) {
        std::unique_lock lock(_mutex);
        return _received.wait_for(lock, std::chrono::seconds(10), [&] { return _requests >= count; });
    }

private:
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::condition_variable _received;
    bool _holding = false;
    int _status = 200;
    std::optional<std::string> _date;
    int _requests = 0;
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
        _harness = std::make_unique<engine::testing::Harness>();
        Harness().DeviceClock().SetUtcNow(ToTimePoint(deviceUtcNow));
    }

    // Runs frames without moving the clock until the condition holds; a real socket may need a few
    // milliseconds, so this polls for a bounded real time.
    bool PumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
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

// The trusted clock offline: the device clock at start plus the harness's play time.
class OfflineClockTest : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        PointGameServerAt(ClosedPortUrl());
    }
};

}  // namespace kor::testing
