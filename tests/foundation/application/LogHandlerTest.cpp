/*
 * Drives the exception reporter and its log handler end to end: messages written to the engine log
 * travel as form posts over a real socket to a loopback server, which keeps each form for
 * inspection. The fixture points the web service host at that server before it initializes the
 * reporter, then steps harness frames until the report routines have ended. Time runs on two
 * clocks: cooldowns and the crash timeout follow the harness, which moves when a test steps or
 * advances it, while waits for the socket are bounded by real time. The last tests call the
 * handler directly and send nothing.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "foundation/application/ExceptionReporter.h"
#include "foundation/application/LogHandler.h"
#include "foundation/storage/NativeGameVersion.h"
#include "startup/StartupScenes.h"
#include "analytics/Analytics.h"
#include "engine/testing/HangLimit.h"

namespace {

using engine::LogType;

// The maker's web service on loopback: records every error report; can hold its answers back.
class ReportServer {
public:
    ReportServer() {
        // Runs on a thread of the server, so everything shared with the test is touched under the
        // mutex. The form is stored before the wait, which lets a test see a report whose answer
        // is still held; the wait gives up the mutex meanwhile, so Reports() and further requests
        // are not blocked.
        _server.Post("/v2/kor5/error.php", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            std::map<std::string, std::string> form;
            for (const auto& [name, value] : request.params) form[name] = value;
            _reports.push_back(std::move(form));
            // One condition variable serves both directions, arrivals and releases. Hence
            // notify_all: a single wake-up could go to a waiter whose predicate is still false.
            _changed.notify_all();
            _changed.wait(lock, [this] { return !_holdAnswers; });
            response.set_content("OK", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known by the time Host() can be
        // called.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Stopping a server that has not begun to listen yet would leave it listening for good.
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~ReportServer() {
        // Must come first: a handler still waiting on a held answer would never return, and the
        // server's shutdown would wait for it. Tests may therefore end while answers are held.
        ReleaseAnswers();
        _server.stop();
        _thread.join();
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    void HoldAnswers() {
        // No notification is needed here, since setting the flag cannot satisfy any waiter; it
        // affects requests that arrive afterwards.
        std::lock_guard lock(_mutex);
        _holdAnswers = true;
    }
    void ReleaseAnswers() {
        std::lock_guard lock(_mutex);
        _holdAnswers = false;
        _changed.notify_all();
    }
    // Waits (bounded) until the server has received `count` reports.
    bool WaitForReports(std::size_t count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, engine::testing::HangLimit, [&] { return _reports.size() >= count; });
    }
    std::vector<std::map<std::string, std::string>> Reports() {
        // Returns a copy, because server threads may append to the vector while the test reads.
        std::lock_guard lock(_mutex);
        return _reports;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _holdAnswers = false;
    std::vector<std::map<std::string, std::string>> _reports;
};

class LogHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(_server.Host().size(), 0u);
        // Has to precede any logging, so that reports go to the loopback server and its freshly
        // chosen port.
        setenv("KOR5_WEBSERVICE_HOST", _server.Host().c_str(), 1);
        kor::Analytics::ClearRecordedEvents();
        auto& object = engine::GameObject::Create("ExceptionReporter");
        _reporter = &object.AddComponent<kor::ExceptionReporter>(&_client, kor::StartupScenes::ErrorReporting());
        _reporter->Initialize();
    }
    void TearDown() override { unsetenv("KOR5_WEBSERVICE_HOST"); }

    // Runs frames without moving the clock until the condition holds; bounded by real time, as the
    // answers come over a real socket.
    bool StepUntil(const std::function<bool()>& condition) {
        const engine::testing::HangDeadline deadline;
        // The condition is tested before the first frame, so one that already holds costs no step.
        while (!condition()) {
            if (deadline.Passed()) return false;
            // A zero delta lets routines progress without using up a cooldown or the five seconds
            // a crash waits for its answer.
            _harness.Step(1, 0.0f);
        }
        return true;
    }
    // Every report routine has ended, so every report sent has been answered.
    bool StepUntilReportsDone() {
        // With no routine running this returns true at once, so it relies on a report's routine
        // existing as soon as the logging call returns.
        return StepUntil([] { return engine::detail::World::Get().RoutineCount() == 0; });
    }
    static int CrashEventCount() {
        int count = 0;
        for (const auto& event : kor::Analytics::RecordedEvents()) count += event.EventName == "exceptionreport";
        return count;
    }
    std::vector<std::string> ReportedTexts() {
        std::vector<std::string> texts;
        // Keeps the first line, the message; the stack after it varies. Without a line break find
        // gives npos and substr keeps the whole text.
        for (auto& report : _server.Reports()) texts.push_back(report["log"].substr(0, report["log"].find('\n')));
        std::sort(texts.begin(), texts.end());  // the reports travel on connections of their own
        return texts;
    }

    // Members are destroyed in reverse order: the harness goes first, then the client whose
    // address the reporter was given, and the server last, so it outlives whatever may still be
    // talking to it.
    ReportServer _server;
    engine::HttpClient _client;
    engine::testing::Harness _harness;
    kor::ExceptionReporter* _reporter = nullptr;
};

// The same call site every time: the same text with the same stack.
void LogFromOnePlace(LogType type, const std::string& text) { engine::Log::Write(type, text); }

TEST_F(LogHandlerTest, OnlyErrorsAssertionsAndExceptionsAreReported) {
    engine::Log::Info("plain log");
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    engine::Log::Assertion("an assertion");
    ASSERT_TRUE(StepUntilReportsDone());
    EXPECT_EQ(ReportedTexts(), (std::vector<std::string>{"an assertion", "an error"}));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(CrashEventCount(), 0);
}

TEST_F(LogHandlerTest, TheFormCarriesTextTypeCrashMarkVersionAndPlatform) {
    engine::Log::Error("form check");
    ASSERT_TRUE(StepUntilReportsDone());
    auto reports = _server.Reports();
    ASSERT_EQ(reports.size(), 1u);
    auto& form = reports[0];
    EXPECT_EQ(form["log"].rfind("form check\n", 0), 0u) << form["log"];
    EXPECT_GT(form["log"].size(), std::string("form check\n").size());  // the stack of the logging call
    EXPECT_EQ(form["type"], "Error");
    EXPECT_EQ(form["crash"], "false");
    EXPECT_EQ(form["version"], std::string(kor::NativeGameVersion::Version));
    EXPECT_FALSE(form["platform"].empty());
}

// Each row: seconds to move the clock before each logging of one error from one call site, and
// how many reports that gives.
struct CooldownCase {
    const char* name;
    std::vector<double> advances;
    std::size_t reports;
};

class LogHandlerCooldown : public LogHandlerTest, public ::testing::WithParamInterface<CooldownCase> {};

// The last row shows what the second is measured from: logs fall at 0, 0.75, 1.5 and 2.25 s. The
// first is reported, 0.75 is too soon, 1.5 is reported, and 2.25 is only 0.75 after that, giving
// 2. Measuring from the last logging instead would give 1.
TEST_P(LogHandlerCooldown, TheSameErrorIsReportedAtMostOncePerSecond) {
    for (double advance : GetParam().advances) {
        _harness.Advance(advance);
        LogFromOnePlace(LogType::Error, "repeated error");
    }
    ASSERT_TRUE(StepUntilReportsDone());
    EXPECT_EQ(_server.Reports().size(), GetParam().reports) << GetParam().name;
}

// Test names may hold only letters, digits and underscores, so the index names the case and the
// readable text appears in the failure message.
INSTANTIATE_TEST_SUITE_P(Table, LogHandlerCooldown,
                         ::testing::Values(CooldownCase{"twice at once", {0.0, 0.0}, 1},
                                           CooldownCase{"twice within a second", {0.0, 0.5}, 1},
                                           CooldownCase{"exactly one second later is still too soon", {0.0, 1.0}, 1},
                                           CooldownCase{"more than a second later", {0.0, 1.25}, 2},
                                           CooldownCase{"measured from the last report", {0.0, 0.75, 0.75, 0.75}, 2}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(LogHandlerTest, TheSameTextFromAnotherStackIsAnotherReport) {
    engine::Log::Error("same text");
    engine::Log::Error("same text");  // another line, another stack
    ASSERT_TRUE(StepUntilReportsDone());
    EXPECT_EQ(_server.Reports().size(), 2u);
}

TEST_F(LogHandlerTest, BlacklistedErrorsAreDroppedButExceptionsAreReported) {
    engine::Log::Error("[EGL] lost the context");
    engine::Log::Exception("[EGL] lost the context", "at Renderer.Draw()");
    ASSERT_TRUE(StepUntil([] { return engine::Application::IsQuitRequested(); }));
    auto reports = _server.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["log"], "[EGL] lost the context\nat Renderer.Draw()");
    EXPECT_EQ(reports[0]["type"], "Exception");
    EXPECT_EQ(reports[0]["crash"], "true");
}

TEST_F(LogHandlerTest, AfterTheFirstExceptionNothingIsReportedAndTheGameQuitsOnceTheReportIsSent) {
    _server.HoldAnswers();
    engine::Log::Exception("first crash", "at Game.Update()");
    // The text differs from the first crash, so the cooldown cannot be what drops it.
    engine::Log::Exception("second crash", "at Game.Update()");
    engine::Log::Error("an error after the crash");
    // No frame is stepped here, so the report has to leave within the logging call itself.
    ASSERT_TRUE(_server.WaitForReports(1));
    _harness.Step(30);  // half a second: the report is still unanswered
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(CrashEventCount(), 0);

    _server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([] { return engine::Application::IsQuitRequested(); }));
    ASSERT_TRUE(StepUntilReportsDone());
    EXPECT_EQ(ReportedTexts(), (std::vector<std::string>{"first crash"}));
    EXPECT_EQ(CrashEventCount(), 1);
}

TEST_F(LogHandlerTest, ACrashQuitsAfterFiveSecondsWhenTheServerDoesNotAnswer) {
    _server.HoldAnswers();
    engine::Log::Exception("crash without an answer", "at Game.Update()");
    ASSERT_TRUE(_server.WaitForReports(1));
    // 49 steps of 0.1 s stay just under the limit; the two steps below reach 5.1 s, which leaves
    // room for float rounding.
    _harness.Step(49, 0.1f);  // 4.9 s of real time
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(CrashEventCount(), 0);
    _harness.Step(2, 0.1f);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(CrashEventCount(), 1);
    // The routine must end with the timeout even though the server is still holding its answer.
    EXPECT_EQ(engine::detail::World::Get().RoutineCount(), 0u);
}

TEST_F(LogHandlerTest, InitializingTwiceLeavesOneAttachment) {
    // SetUp has already initialized once. If this call attached a second time, the single
    // Deinitialize below would leave one attachment behind and the error would be reported.
    _reporter->Initialize();
    _reporter->Deinitialize();
    engine::Log::Error("after deinitialize");
    ASSERT_TRUE(StepUntilReportsDone());
    EXPECT_TRUE(_server.Reports().empty());
}

TEST_F(LogHandlerTest, MessagesOfOtherThreadsAreNotReported) {
    // Joined before the main thread logs, so the worker's message has been fully handled by then
    // and its absence is not a matter of timing.
    std::thread([] { engine::Log::Error("from a worker thread"); }).join();
    engine::Log::Error("from the main thread");
    ASSERT_TRUE(StepUntilReportsDone());
    EXPECT_EQ(ReportedTexts(), (std::vector<std::string>{"from the main thread"}));
}

TEST_F(LogHandlerTest, NoReportLeavesForAPlainHttpAddressOffTheDeviceButACrashStillQuits) {
    // Changed after Initialize, so the test also requires the address to be looked up when a
    // report is made; one remembered from SetUp would still reach the loopback server.
    setenv("KOR5_WEBSERVICE_HOST", "http://reports.example.com/", 1);
    engine::Log::Error("not sent");
    engine::Log::Exception("crash", "trace");
    ASSERT_TRUE(StepUntil([] { return engine::Application::IsQuitRequested(); }));
    EXPECT_TRUE(_server.Reports().empty());
}

TEST(LogHandler, ReportAddressesMustBeHttpsOrLoopback) {
    // The refused rows guard against matching by prefix: a loopback address may be just the start
    // of a longer host name, or the user part before an @ with the real host behind it. The whole
    // 127 block counts as loopback, and the scheme is compared without regard to case.
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://reports.example.com/v2/kor5/error.php", true},
        {"HTTPS://reports.example.com/error.php", true},
        {"http://127.0.0.1:18080/v2/kor5/error.php", true},
        {"http://127.8.9.10/error.php", true},
        {"http://localhost:8080/error.php", true},
        {"http://[::1]:8080/error.php", true},
        {"http://reports.example.com/error.php", false},
        {"http://128.0.0.1/error.php", false},
        {"http://127.0.0.1.example.com/error.php", false},
        {"http://127.0.0.1@evil.example.com/error.php", false},
        {"http://localhost.example.com/error.php", false},
        {"ftp://127.0.0.1/error.php", false},
        {"127.0.0.1/error.php", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(kor::LogHandler::IsAllowedReportUrl(url), allowed) << url;
}

// The report address comes from the composition root: without it no report is built.
TEST(LogHandler, WithoutAReportAddressNoReportIsBuilt) {
    engine::testing::Harness harness;
    kor::LogHandler handler(nullptr, nullptr, {});
    EXPECT_EQ(handler.ErrorUrl(), "");
    EXPECT_EQ(handler.GetReportRequest("an error", false, LogType::Error), nullptr);

    kor::ErrorReportServices services;
    services.ReportDomain = [] { return std::string("https://reports.example.com/"); };
    kor::LogHandler withAddress(nullptr, nullptr, services);
    // The domain brings its own trailing slash; the handler appends just the file name.
    EXPECT_EQ(withAddress.ErrorUrl(), "https://reports.example.com/error.php");
    EXPECT_NE(withAddress.GetReportRequest("an error", false, LogType::Error), nullptr);
}

TEST(LogHandler, CooldownsForgetExpiredReportsOnceTheyPileUp) {
    engine::testing::Harness harness;
    kor::LogHandler handler(nullptr, nullptr, {});  // no host: nothing is sent
    // Derived from the threshold so the count exceeds it whatever its value. Each text is
    // distinct, and with empty stacks the text alone keeps the entries apart.
    const std::size_t many = kor::LogHandler::LogCooldownPruneThreshold + 44;
    for (std::size_t i = 0; i < many; ++i) {
        handler.HandleLog("error " + std::to_string(i), "", false, LogType::Error);
    }
    EXPECT_EQ(handler.RememberedReportCount(), many);  // all still within their cooldown

    harness.Advance(1.5);
    // At 1.5 s all earlier entries have expired, and this call finds the count above the
    // threshold, so they are dropped and only its own entry remains.
    handler.HandleLog("one more", "", false, LogType::Error);
    EXPECT_EQ(handler.RememberedReportCount(), 1u);

    // Below the threshold nothing is pruned, and live entries always stay.
    handler.HandleLog("error 0", "", false, LogType::Error);
    // "error 0" was forgotten in the pruning, so it counts as new and joins "one more", which is
    // still live.
    EXPECT_EQ(handler.RememberedReportCount(), 2u);
}

}  // namespace
