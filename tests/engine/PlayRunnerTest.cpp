// The play-script runner drives the engine on its frames: taps, drags, keys and wheel steps go
// through the backend's own event path (SDL's event queue for the SDL backend) and land where a
// player's would; checks wait and fail with the line; screenshots are the drawn frames; the run's
// clocks are fixed steps.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "engine/play/PlayChecks.h"
#include "engine/play/PlayRunner.h"
#include "engine/platform/Settings.h"
#include "engine/play/PlayTarget.h"
#include "engine/play/PlayScript.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/events/EventHandlers.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/events/PointerEventData.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/EngineTestSupport.h"

namespace {

using namespace engine;

// Records what the pointer did to it.
class Target : public Component, public IPointerClickHandler, public IBeginDragHandler, public IDragHandler,
               public IEndDragHandler, public IScrollHandler {
public:
    std::vector<Vector2> clicks;
    std::vector<Vector2> drags;
    Vector2 dragEnd{-1, -1};
    float scrolled = 0.0f;

    void OnPointerClick(PointerEventData& data) override { clicks.push_back(data.Position); }
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override { drags.push_back(data.Position); }
    void OnEndDrag(PointerEventData& data) override { dragEnd = data.Position; }
    void OnScroll(PointerEventData& data) override { scrolled += data.ScrollDelta.y; }
};

// A screen-filling target under an event system.
Target& CreateTarget() {
    GameObject& events = GameObject::Create("events");
    events.AddComponent<EventSystem>();
    events.AddComponent<StandaloneInputModule>();
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    GameObject& area = GameObject::Create("area", canvas.GetTransform());
    RectTransform& rect = area.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    area.AddComponent<Image>();
    return area.AddComponent<Target>();
}

PlayScript Script(const std::string& text) {
    std::string error;
    auto script = PlayScript::Parse(text, "test.play", error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? std::move(*script) : PlayScript();
}

class PlayRunnerTest : public ::testing::Test {
protected:
    PlayRunnerTest() {
        PlayChecks::ResetForTesting();
        // One folder per test: ctest runs the tests of this file as parallel processes.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _output = std::filesystem::path(KOR5_BINARY_DIR) / "play_runner_test" /
                  (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(_output);
    }
    ~PlayRunnerTest() override { PlayChecks::ResetForTesting(); }

    // Frames until the runner ends the game (or maxFrames); the number of frames run.
    int Play(PlayRunner& runner, Backend& backend, int maxFrames = 5000) {
        EXPECT_TRUE(runner.Begin()) << runner.Failure();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Engine::RunFrame(&backend);
            if (Application::IsQuitRequested() || runner.AfterFrame()) {
                runner.End();
                return frame;
            }
        }
        runner.End();
        return maxFrames;
    }

    PlayRunnerOptions Options() const {
        PlayRunnerOptions options;
        options.OutputFolder = _output;
        return options;
    }

    test::Journal _journal;  // outlives the harness, which destroys the probes writing to it
    engine::testing::Harness _harness;
    std::filesystem::path _output;
};

class SdlPlayRunnerTest : public PlayRunnerTest {
protected:
    SdlPlayRunnerTest() {
        BackendOptions options;
        options.headless = true;
        options.width = 640;
        options.height = 480;
        _started = _sdl.Initialize(options);
    }
    ~SdlPlayRunnerTest() override { _sdl.Shutdown(); }

    Sdl2Backend _sdl;
    bool _started = false;
};

TEST_F(SdlPlayRunnerTest, TapsDragsAndWheelStepsLandWhereTheScriptSaysThroughSdlsEvents) {
    ASSERT_TRUE(_started);
    Target& target = CreateTarget();
    PlayRunner runner(Script("tap 100 20\n"
                             "tap 50% 25%\n"
                             "drag 100 100 300 100 4\n"
                             "wheel 2 320 240\n"
                             "pointer touch\n"
                             "tap 600 400\n"
                             "quit\n"),
                      _sdl, Options());
    Play(runner, _sdl);
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_TRUE(runner.Finished());
    // From the top-left corner in the script, from the bottom-left in the engine. A drag that ends on
    // the object it began on is a click there too.
    ASSERT_EQ(target.clicks.size(), 4u);
    EXPECT_EQ(target.clicks[0], Vector2(100, 460));
    EXPECT_EQ(target.clicks[1], Vector2(320, 360));
    EXPECT_EQ(target.clicks[2], Vector2(300, 380));
    EXPECT_EQ(target.clicks[3], Vector2(600, 80));  // the finger's tap
    // The drag moved in four steps to its end.
    ASSERT_FALSE(target.drags.empty());
    EXPECT_EQ(target.drags.back(), Vector2(300, 380));
    EXPECT_EQ(target.dragEnd, Vector2(300, 380));
    EXPECT_FLOAT_EQ(target.scrolled, 2.0f);
    EXPECT_TRUE(Application::IsQuitRequested());
}

// A tap on a named object lands on its middle: an interface element's rectangle, a scene object's
// position through the camera that shows it; `inside` holds for an element within the screen only.
TEST_F(SdlPlayRunnerTest, TapsOnObjectsLandWhereTheyShowAndInsideReadsTheirRectangle) {
    ASSERT_TRUE(_started);
    Target& target = CreateTarget();
    const auto element = [&target](const char* name, Vector2 size, Vector2 position) {
        // On the canvas, which spans the screen exactly.
        GameObject& object = GameObject::Create(name, *target.GetTransform().Parent());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta(size);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition(position);
    };
    element("Button", {100, 40}, {200, 100});
    element("Off", {100, 40}, {620, 100});  // its right half past the edge
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(240);  // a pixel a unit
    GameObject& island = GameObject::Create("Island");
    island.GetTransform().SetPosition({100, 50, 0});
    PlayRunner runner(Script("wait 1\n"
                             "tap object canvas/Button\n"
                             "tap object Island\n"
                             "expect inside canvas/Button\n"
                             "expect not inside canvas/Off\n"
                             "expect not inside Island\n"
                             "quit\n"),
                      _sdl, Options());
    Play(runner, _sdl);
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    ASSERT_EQ(target.clicks.size(), 2u);
    EXPECT_EQ(target.clicks[0], Vector2(200, 100));
    EXPECT_EQ(target.clicks[1], Vector2(420, 290));
}

// "tap target" lands wherever the game says its current target stands at that step, so a script
// follows the target as it moves.
TEST_F(SdlPlayRunnerTest, TapsOnTheTargetFollowTheGamesCurrentTarget) {
    ASSERT_TRUE(_started);
    Target& target = CreateTarget();
    // The target moves once the first tap is over (a tap holds the pointer down for one frame).
    const std::int64_t start = Time::FrameCount();
    PlayTarget::SetProvider([start]() -> std::optional<Vector2> {
        return Time::FrameCount() - start < 3 ? Vector2(200, 100) : Vector2(420, 290);
    });
    PlayRunner runner(Script("tap target\nwait 5\ntap target\nquit\n"), _sdl, Options());
    Play(runner, _sdl);
    PlayTarget::SetProvider({});
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    ASSERT_EQ(target.clicks.size(), 2u);
    EXPECT_EQ(target.clicks[0], Vector2(200, 100));
    EXPECT_EQ(target.clicks[1], Vector2(420, 290));
}

TEST_F(SdlPlayRunnerTest, ScreenshotsAreTheDrawnFramesAndTheNextStepWaitsForThem) {
    ASSERT_TRUE(_started);
    PlayRunner runner(Script("wait 2\nscreenshot first\nscreenshot second.png\n"), _sdl, Options());
    Play(runner, _sdl);
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    for (const char* name : {"first.png", "second.png"}) {
        const auto image = ImageCodec::Load(_output / name);
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(image->Width, 640);
        EXPECT_EQ(image->Height, 480);
    }
}

TEST_F(PlayRunnerTest, KeysGoDownForAFrameAndTheNextStepSeesTheirEffect) {
    int escapes = 0;
    auto& probe = GameObject::Create("keys").AddComponent<test::Probe>(_journal, "keys");
    probe.onUpdate = [&escapes](test::Probe&) { escapes += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; };
    int escapesBeforeExpect = -1;
    PlayChecks::Register("escapes", "COUNT", 1, 1, [&](const std::vector<std::string>& arguments) {
        escapesBeforeExpect = escapes;
        return PlayChecks::Outcome{std::to_string(escapes) == arguments[0], std::to_string(escapes)};
    });
    PlayRunner runner(Script("key Escape\nexpect escapes 1\nkey Escape\nexpect escapes 2\n"), _harness.Backend(),
                      Options());
    Play(runner, _harness.Backend());
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(escapesBeforeExpect, 2);
}

TEST_F(PlayRunnerTest, PauseAndResumeSendTheApplicationToTheBackgroundAndBackBeforeTheNextStep) {
    GameObject::Create("app").AddComponent<test::Probe>(_journal, "app");
    std::vector<std::string> seen;
    PlayChecks::Register("paused", "", 0, 0, [&](const std::vector<std::string>&) {
        std::vector<std::string> pauses;
        for (const std::string& call : test::Calls(_journal, "app"))
            if (call.starts_with("Pause")) pauses.push_back(call);
        seen.push_back(pauses.empty() ? "" : pauses.back());
        return PlayChecks::Outcome{!pauses.empty() && pauses.back() == "Pause(true)", seen.back()};
    });
    PlayRunner runner(Script("pause\nexpect paused\nresume\nexpect not paused\n"), _harness.Backend(), Options());
    Play(runner, _harness.Backend());
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(seen, (std::vector<std::string>{"Pause(true)", "Pause(false)"}));
}

// Server steps post to the control API of a real server on loopback, one after the other, each
// waiting for its answer; an answer that is no success fails the step with its line.
TEST_F(PlayRunnerTest, ServerStepsPostToTheControlAPIAndFailOnARefusal) {
    httplib::Server server;
    std::vector<std::string> received;  // "operation body", in the order they came
    server.Post(R"(/_control/([a-z/-]+))", [&received](const httplib::Request& request, httplib::Response& response) {
        received.push_back(request.matches[1].str() + " " + request.body);
        response.status = request.matches[1].str() == "unknown" ? 404 : 200;
    });
    server.set_keep_alive_max_count(1);  // each answer closes its connection, so the stop needs no wait
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    PlayRunnerOptions options = Options();
    options.ServerUrl = "http://127.0.0.1:" + std::to_string(port);
    PlayRunner runner(Script("server refuse\nserver inject path=/Home/Upload fault=http500 count=2\nserver unknown\nquit\n"),
                      _harness.Backend(), options);
    Play(runner, _harness.Backend());
    server.stop();
    serving.join();
    EXPECT_EQ(received, (std::vector<std::string>{"refuse {}", R"(inject {"path":"/Home/Upload","fault":"http500","count":2})",
                                                  "unknown {}"}));
    ASSERT_TRUE(runner.Failed());
    EXPECT_TRUE(runner.Failure().starts_with("test.play:3: server unknown: the development server refused it"))
        << runner.Failure();

    // Without a server named, a server step fails at once.
    PlayRunner alone(Script("server resume\n"), _harness.Backend(), Options());
    Play(alone, _harness.Backend());
    EXPECT_EQ(alone.Failure(), "test.play:1: server resume: no development server to talk to");
}

TEST_F(PlayRunnerTest, AFailedExpectationEndsTheRunWithItsLineAndWhatWasFound) {
    GameObject::Create("Present");
    PlayRunner runner(Script("expect object Present\nexpect not object Present\nquit\n"), _harness.Backend(),
                      Options());
    const int frames = Play(runner, _harness.Backend());
    EXPECT_EQ(frames, 1);
    ASSERT_TRUE(runner.Failed());
    EXPECT_EQ(runner.ExitCode(), 1);
    EXPECT_EQ(runner.Failure(), "test.play:2: expect not object Present: expected, but it does not hold (it exists)");
    EXPECT_FALSE(Application::IsQuitRequested());  // the game ends by the loop, the quit step never ran
}

// A setting step changes what the game reads from its next read on, and the steps after it see it.
TEST_F(PlayRunnerTest, SettingStepsSetASettingForTheRestOfTheRun) {
    std::vector<std::string> seen;
    PlayChecks::Register("plugin-mode", "", 0, 0, [&seen](const std::vector<std::string>&) {
        seen.push_back(Settings::GetString("Debug.PlayRunnerTest", "unset"));
        return PlayChecks::Outcome{true, ""};
    });
    PlayRunner runner(Script("expect plugin-mode\nsetting Debug.PlayRunnerTest=never\nexpect plugin-mode\n"
                             "setting Debug.PlayRunnerTest=\nexpect plugin-mode\n"),
                      _harness.Backend(), Options());
    Play(runner, _harness.Backend());
    Settings::ClearOverrides();
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(seen, (std::vector<std::string>{"unset", "never", ""}));
}

TEST_F(PlayRunnerTest, AWaitGivesUpAfterItsLimit) {
    PlayRunner runner(Script("wait until active Never\n"), _harness.Backend(), Options());
    const int frames = Play(runner, _harness.Backend());
    EXPECT_EQ(frames, PlayRunner::WaitLimitFrames + 1);
    EXPECT_EQ(runner.Failure(), "test.play:1: wait until active Never: still does not hold after " +
                                    std::to_string(PlayRunner::WaitLimitFrames) +
                                    " frames (there is no such object)");
}

TEST_F(PlayRunnerTest, AWaitEndsTheFrameTheCheckHolds) {
    GameObject& later = GameObject::Create("Later");
    later.SetActive(false);
    auto& probe = GameObject::Create("switch").AddComponent<test::Probe>(_journal, "switch");
    probe.onUpdate = [&later](test::Probe&) {
        if (Time::FrameCount() == 10) later.SetActive(true);
    };
    std::int64_t seenAt = 0;
    PlayChecks::Register("frame", "", 0, 0, [&seenAt](const std::vector<std::string>&) {
        seenAt = Time::FrameCount();
        return PlayChecks::Outcome{true, ""};
    });
    PlayRunner runner(Script("wait until active Later\nexpect frame\nwait 5\nexpect frame\n"), _harness.Backend(),
                      Options());
    Play(runner, _harness.Backend());
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(seenAt, 15);
}

TEST_F(PlayRunnerTest, TheRunsClocksAreFixedFrameSteps) {
    std::vector<float> deltas;
    std::vector<SystemClock::TimePoint> calendar;
    auto& probe = GameObject::Create("clock").AddComponent<test::Probe>(_journal, "clock");
    probe.onUpdate = [&](test::Probe&) {
        deltas.push_back(Time::DeltaTime());
        calendar.push_back(SystemClock::UtcNow());
    };
    PlayRunner runner(Script("wait 3\n"), _harness.Backend(), Options());
    Play(runner, _harness.Backend());
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_FLOAT_EQ(deltas[0], 0.0f);  // the first frame starts the clock
    for (std::size_t i = 1; i < deltas.size(); ++i) EXPECT_FLOAT_EQ(deltas[i], 1.0f / 60.0f);
    const auto start = SystemClock::TimePoint(std::chrono::seconds(PlayRunner::StartUnixSeconds));
    EXPECT_EQ(calendar[0], start);
    EXPECT_NEAR(std::chrono::duration<double>(calendar[3] - start).count(), 3.0 / 60.0, 1e-6);
}

// A measure step keeps the real length of each frame after it (here on a clock each frame moves on
// by as many milliseconds as its number) until "measure end", or until the run ends.
TEST_F(PlayRunnerTest, MeasuresTheRealLengthOfTheFramesOfEachSpan) {
    double now = 0;
    int frame = 0;
    auto& probe = GameObject::Create("work").AddComponent<test::Probe>(_journal, "work");
    probe.onUpdate = [&](test::Probe&) { now += 0.001 * ++frame; };
    PlayRunnerOptions options = Options();
    options.RealSeconds = [&now] { return now; };
    PlayRunner runner(Script("wait 2\nmeasure pan\nwait 10\nmeasure end\nmeasure still\nwait 3\n"), _harness.Backend(),
                      options);
    Play(runner, _harness.Backend());
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    ASSERT_EQ(runner.Measures().size(), 2u);
    struct Expected {
        const char* span;
        int frames;
        double median, p99, longest;
    };
    // The pan's frames are the 4th to the 13th (the step runs after the 3rd), the still ones the
    // 14th to the 16th, ended with the run.
    const Expected expected[] = {{"pan", 10, 9, 13, 13}, {"still", 3, 15, 16, 16}};
    for (std::size_t i = 0; i < 2; ++i) {
        const PlayMeasure& measure = runner.Measures()[i];
        SCOPED_TRACE(expected[i].span);
        EXPECT_EQ(measure.Span, expected[i].span);
        EXPECT_EQ(measure.Frames, expected[i].frames);
        EXPECT_NEAR(measure.MedianMs, expected[i].median, 1e-6);
        EXPECT_NEAR(measure.P99Ms, expected[i].p99, 1e-6);
        EXPECT_NEAR(measure.LongestMs, expected[i].longest, 1e-6);
        EXPECT_EQ(measure.LongestFrame, expected[i].frames == 10 ? 13 : 16);
    }
    EXPECT_TRUE(_harness.Log().Contains(LogType::Log,
                                        "play: measure pan: 10 frames, median 9.0 ms, 99th percentile 13.0 ms, longest 13.0 ms (frame 13)"));
}

TEST_F(PlayRunnerTest, ScreenshotsFailWhereNothingIsDrawn) {
    PlayRunner runner(Script("screenshot none\n"), _harness.Backend(), Options());
    Play(runner, _harness.Backend());
    EXPECT_NE(runner.Failure().find("test.play:1: screenshot none: no frame was drawn"), std::string::npos)
        << runner.Failure();
}

TEST_F(PlayRunnerTest, PointsOffTheScreenFailTheStep) {
    GameObject::Create("Hidden").SetActive(false);
    const struct {
        const char* step;
        const char* message;
    } cases[] = {{"tap 5000 10", "test.play:1: tap 5000 10: 5000 10 lies outside the"},
                 {"tap object Nowhere", "test.play:1: tap object Nowhere: object Nowhere is not on the screen"},
                 {"tap object Hidden", "test.play:1: tap object Hidden: object Hidden is not on the screen"},
                 {"tap target", "test.play:1: tap target: target: the game shows nothing to touch now"}};
    for (const auto& c : cases) {
        PlayRunner runner(Script(std::string(c.step) + "\n"), _harness.Backend(), Options());
        Play(runner, _harness.Backend());
        EXPECT_NE(runner.Failure().find(c.message), std::string::npos) << runner.Failure();
    }
}

TEST_F(PlayRunnerTest, AtTheEndOfTheScriptAHeadlessGameQuitsAndAWindowedOneGoesOn) {
    {
        PlayRunner runner(Script("wait 2\n"), _harness.Backend(), Options());
        EXPECT_EQ(Play(runner, _harness.Backend()), 3);
        EXPECT_TRUE(Application::IsQuitRequested());
        EXPECT_FALSE(runner.Failed());
    }
    Application::Reset();
    PlayRunnerOptions windowed = Options();
    windowed.QuitAtEnd = false;
    PlayRunner runner(Script("wait 2\n"), _harness.Backend(), windowed);
    EXPECT_EQ(Play(runner, _harness.Backend(), 100), 100);  // the person at the window plays on
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(Application::IsQuitRequested());
    runner.End();
    EXPECT_FALSE(runner.Failed());
}

TEST_F(PlayRunnerTest, AGameThatEndsBeforeTheScriptFailsItUnlessItQuitDuringTheLastStep) {
    {
        PlayRunner runner(Script("wait 10\nwait 10\n"), _harness.Backend(), Options());
        ASSERT_TRUE(runner.Begin());
        Engine::RunFrame(&_harness.Backend());
        runner.AfterFrame();
        runner.End();  // the window was closed
        EXPECT_EQ(runner.Failure(), "test.play:1: the game ended before this step finished (wait 10)");
    }
    {
        PlayRunner runner(Script("wait 1\nkey Escape\n"), _harness.Backend(), Options());
        ASSERT_TRUE(runner.Begin());
        for (int i = 0; i < 2; ++i) {
            Engine::RunFrame(&_harness.Backend());
            runner.AfterFrame();
        }
        Application::Quit();  // the key made the game quit
        runner.End();
        EXPECT_FALSE(runner.Failed()) << runner.Failure();
    }
}

}  // namespace
