/*
 * Plays a script against the running game, a frame at a time. Begin swaps in clocks that
 * AfterFrame moves by a fixed step, seeds the random numbers and puts HTTP in lockstep, so that
 * runs can repeat. AfterFrame then runs steps through Run until one needs another frame, fails or
 * quits; `_next` is the current step and `_phase` the number of frames it has held so far.
 * Problems go through Fail, which records the message and stops the script. End closes an open
 * measurement and decides whether an early exit was a failure.
 */
#include "engine/play/PlayRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/play/PlayTarget.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/play/PlayChecks.h"
#include "engine/play/PlayGrid.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

namespace {

using Kind = InjectedInput::Kind;

// Tests the kinds of point in the same order as ToScreen, so a message names the kind that was
// really used. Plain coordinates come out as written, for example "50% 20".
std::string Describe(const PlayPoint& point) {
    if (!point.Object.empty()) return "object " + point.Object;
    if (point.Target) return "target";
    if (point.Grid) return "grid cell " + std::to_string(point.U) + " " + std::to_string(point.V);
    auto coordinate = [](float value, bool percent) {
        char text[32];
        std::snprintf(text, sizeof text, "%g%s", static_cast<double>(value), percent ? "%" : "");
        return std::string(text);
    };
    return coordinate(point.X, point.XPercent) + " " + coordinate(point.Y, point.YPercent);
}

}  // namespace

PlayRunner::PlayRunner(PlayScript script, Backend& backend, PlayRunnerOptions options)
    : _script(std::move(script)), _backend(&backend), _options(std::move(options)) {
    // Measuring needs real time, since the game's own clock moves by the same step however long a
    // frame takes. A steady clock is not disturbed by changes to the system time.
    if (!_options.RealSeconds) {
        _options.RealSeconds = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

// Lockstep is a static switch that would outlast the runner, so it is turned off here.
PlayRunner::~PlayRunner() { HttpClient::SetLockstep(false); }

// The output folder comes first: when it cannot be made, Begin returns false with the game's
// clocks, random numbers and HTTP mode untouched.
bool PlayRunner::Begin() {
    std::error_code error;
    std::filesystem::create_directories(_options.OutputFolder, error);
    if (error) {
        _failure = _script.Source() + ": cannot create the output folder " + _options.OutputFolder.string() + " (" +
                   error.message() + ")";
        Log::Error("play: " + _failure);
        return false;
    }
    _clock = std::make_shared<ManualClock>(0.0);
    Time::SetClock(_clock);
    // The fixed calendar starts at the same moment in each run, shifted only by
    // CalendarLaterSeconds.
    _calendar = std::make_shared<SystemClock::Fixed>(
        SystemClock::TimePoint(std::chrono::seconds(StartUnixSeconds + _options.CalendarLaterSeconds)),
        std::chrono::seconds(0), StartUptimeSeconds);
    SystemClock::SetSource(_calendar);
    Random::InitState(RandomSeed);
    HttpClient::SetLockstep(true);
    Log::Info("play: " + _script.Source() + ", " + std::to_string(_script.Steps().size()) +
              " steps, screenshots to " + _options.OutputFolder.string());
    return true;
}

// Call once at the end of each frame. True means the script has stopped, by failure or by
// quitting; false means the game should go on, even after the last step when QuitAtEnd is off.
bool PlayRunner::AfterFrame() {
    if (_clock) {
        // The next frame starts one fixed step later, on the frame clock and the device calendar alike.
        _clock->Advance(FrameSeconds);
        _calendar->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(FrameSeconds)));
        _calendar->SetUptime(_calendar->UptimeSeconds() + FrameSeconds);
    }
    // Runs before the steps, so the frame in which a Measure step opens a span is not counted; the
    // first sample is the frame after it.
    if (!_span.empty()) {
        const double now = _options.RealSeconds();
        // The first sample is taken as the longest whatever its length, because `_longestSeconds`
        // may still hold the value of an earlier span.
        if (_frameSeconds.empty() || now - _lastFrameEnd > _longestSeconds) {
            _longestSeconds = now - _lastFrameEnd;
            _longestFrame = Time::FrameCount();
        }
        _frameSeconds.push_back(now - _lastFrameEnd);
        _lastFrameEnd = now;
    }
    // The clocks above still advance after the script has stopped, but no further step runs.
    if (_stopped) return true;
    const auto& steps = _script.Steps();
    // Steps that need no frame of their own run one after another in the same frame; the loop
    // leaves at the first that holds.
    while (_next < steps.size()) {
        const PlayStep& step = steps[_next];
        // A step that holds comes through here each frame, and is announced only in its first.
        if (_phase == 0)
            Log::Info("play: line " + std::to_string(step.Line) + " (frame " + std::to_string(Time::FrameCount()) +
                      "): " + step.Text);
        const Progress progress = Run(step, _phase);
        // The step stays current and is run again after the next frame with the phase one higher.
        if (progress == Progress::Hold) {
            ++_phase;
            return false;
        }
        if (progress == Progress::Stop) {
            _stopped = true;
            // A quit step counts as done. A failed step stays current.
            if (!Failed()) ++_next;
            return true;
        }
        ++_next;
        _phase = 0;
    }
    if (_options.QuitAtEnd) {
        Log::Info("play: the script has ended; the game quits");
        Application::Quit();
        _stopped = true;
        return true;
    }
    // With QuitAtEnd off this point is reached after each remaining frame, hence the flag.
    if (!_announcedEnd) Log::Info("play: the script has ended; the game goes on");
    _announcedEnd = true;
    return false;
}

// Call when the game loop has ended. It changes nothing about the outcome of a script that has
// already failed or finished.
void PlayRunner::End() {
    if (!_span.empty()) EndMeasure();  // a span the script left open ends with the run
    if (Failed() || Finished()) return;
    const PlayStep& step = _script.Steps()[_next];
    // The game quit by itself during the last step (a tap on its quit button): that is where the
    // script was going.
    if (Application::IsQuitRequested() && _next + 1 == _script.Steps().size()) {
        Log::Info("play: the game quit during the last step");
        _next = _script.Steps().size();
        return;
    }
    _failure = _script.Source() + ":" + std::to_string(step.Line) + ": the game ended before this step finished (" +
               step.Text + ")";
    Log::Error("play: " + _failure);
}

// Reports the open span and empties `_span` and `_frameSeconds`, ready for the next one. A span
// closed before any frame passed is still recorded, with a count of zero.
void PlayRunner::EndMeasure() {
    PlayMeasure measure{.Span = std::exchange(_span, {}), .Frames = static_cast<int>(_frameSeconds.size()),
                        .LongestFrame = _longestFrame};
    std::vector<double> sorted = std::exchange(_frameSeconds, {});
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty()) {
        // The indexes stay inside a non-empty list. With 200 frames the median is sorted[100], the
        // upper of the two middle values, and the 99th percentile is sorted[198], the second
        // longest; with one frame all three figures are that frame.
        measure.MedianMs = sorted[sorted.size() / 2] * 1000;
        measure.P99Ms = sorted[sorted.size() * 99 / 100] * 1000;
        measure.LongestMs = sorted.back() * 1000;
    }
    char text[192];
    std::snprintf(text, sizeof text, ": %d frames, median %.1f ms, 99th percentile %.1f ms, longest %.1f ms (frame %lld)",
                  measure.Frames, measure.MedianMs, measure.P99Ms, measure.LongestMs,
                  static_cast<long long>(measure.LongestFrame));
    Log::Info("play: measure " + measure.Span + text);
    _measures.push_back(std::move(measure));
}

// Returns Stop so that a step can end with `return Fail(...)`. Helpers with another return type
// call it for the record, and their callers return Stop themselves.
PlayRunner::Progress PlayRunner::Fail(const PlayStep& step, const std::string& message) {
    _failure = _script.Source() + ":" + std::to_string(step.Line) + ": " + step.Text + ": " + message;
    Log::Error("play: " + _failure);
    return Progress::Stop;
}

// Turns a script's point into engine pixels from the bottom-left corner. When it returns nothing,
// Fail has already recorded why, so the caller only has to stop.
std::optional<Vector2> PlayRunner::ToScreen(const PlayStep& step, const PlayPoint& point) {
    if (!point.Object.empty()) {
        const GameObject* object = PlayChecks::FindObject(point.Object);
        // An inactive object counts as not on the screen, even though FindObject can return one.
        const std::optional<Vector2> position =
            object != nullptr && object->ActiveInHierarchy() ? PlayChecks::ScreenPointOf(*object) : std::nullopt;
        if (!position) Fail(step, Describe(point) + " is not on the screen (no such active object, or not in view)");
        return position;
    }
    if (point.Target) {
        const std::optional<Vector2> position = PlayTarget::ScreenPoint();
        if (!position) Fail(step, "target: the game shows nothing to touch now");
        return position;
    }
    if (point.Grid) {
        const std::optional<Vector2> position = PlayGrid::CellToScreen(point.U, point.V);
        if (!position) Fail(step, Describe(point) + " is not on the screen (no grid is shown, or not that cell)");
        return position;
    }
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // Percentages: 100% is the last pixel, not the one past the edge.
    const float x = point.XPercent ? std::min(point.X / 100.0f * width, width - 1.0f) : point.X;
    const float yFromTop = point.YPercent ? std::min(point.Y / 100.0f * height, height - 1.0f) : point.Y;
    if (x >= width || yFromTop >= height) {
        Fail(step, Describe(point) + " lies outside the " + std::to_string(Screen::Width()) + "x" +
                       std::to_string(Screen::Height()) + " screen");
        return std::nullopt;
    }
    // Scripts count y from the top and the engine from the bottom: 100 on a screen 720 high
    // becomes 620.
    return Vector2{x, height - yFromTop};
}

// False means the failure is already recorded.
bool PlayRunner::Inject(const PlayStep& step, const InjectedInput& input) {
    if (_backend->InjectInput(input)) return true;
    Fail(step, "the backend does not take this input");
    return false;
}

// One change of the pointer (mouse: left button, moved there first; touch: finger 0).
bool PlayRunner::Pointer(const PlayStep& step, bool down, bool up, Vector2 position) {
    InjectedInput input;
    input.Position = position;
    if (_touch) {
        input.Type = down ? Kind::TouchDown : up ? Kind::TouchUp : Kind::TouchMove;
        return Inject(step, input);
    }
    // The same record is reused for the button, so the press or release carries the position just
    // moved to.
    input.Type = Kind::MouseMove;
    if (!Inject(step, input)) return false;
    if (!down && !up) return true;
    input.Type = down ? Kind::MouseDown : Kind::MouseUp;
    return Inject(step, input);
}

// Does one frame's part of a step. `phase` is 0 in the step's first frame and grows by one for
// each Hold; Next moves on within the same frame, and Stop ends the script.
PlayRunner::Progress PlayRunner::Run(const PlayStep& step, int phase) {
    using StepKind = PlayStep::Kind;
    switch (step.Type) {
        case StepKind::Wait:
            // Waiting 2 frames holds at phases 0 and 1 and moves on at 2; waiting 0 frames moves
            // on at once.
            return phase >= step.Frames ? Progress::Next : Progress::Hold;
        case StepKind::WaitUntil:
        case StepKind::Expect:
            return RunCheck(step, phase);
        case StepKind::Screenshot:
            return RunScreenshot(step, phase);
        case StepKind::Pointer:
            // Stays in force for later taps and drags until another such step changes it.
            _touch = step.Touch;
            return Progress::Next;
        case StepKind::Measure:
            // Opening a span closes the one before it, so spans do not overlap. A step with an
            // empty name only closes.
            if (!_span.empty()) EndMeasure();
            if (!step.Span.empty()) {
                _span = step.Span;
                _lastFrameEnd = _options.RealSeconds();
            }
            return Progress::Next;
        case StepKind::Server:
            return RunServer(step, phase);
        case StepKind::Setting:
            Settings::SetOverride(step.SettingKey, step.SettingValue);
            return Progress::Next;
        case StepKind::Pause:
            // As the system sends the application to the background, or brings it back.
            Application::NotifyPause(step.Paused);
            return Progress::Next;
        case StepKind::Quit:
            Application::Quit();
            return Progress::Stop;
        case StepKind::Tap: {
            // Down for one frame, up, and the frame that handles the release.
            if (phase >= 2) return Progress::Next;
            // Worked out once and kept for the release, so both land on the same spot even if the
            // object moves in between.
            if (phase == 0) _from = ToScreen(step, step.From);
            if (!_from) return Progress::Stop;
            return Pointer(step, phase == 0, phase == 1, *_from) ? Progress::Hold : Progress::Stop;
        }
        case StepKind::Drag: {
            // Down at the start, step.Frames frames of movement, up at the end, the frame after it.
            if (phase == 0) {
                _from = ToScreen(step, step.From);
                // Skipped when the start failed, so that a second failure does not replace the
                // first message.
                if (_from) _to = ToScreen(step, step.To);
                if (!_from || !_to) return Progress::Stop;
                return Pointer(step, true, false, *_from) ? Progress::Hold : Progress::Stop;
            }
            // With 4 frames, phases 1 to 4 place the pointer at 0.25, 0.5, 0.75 and 1 of the way.
            // With 0 frames this branch is passed over, so there is no division by zero, and phase
            // 1 releases at the end point.
            if (phase <= step.Frames) {
                const float t = static_cast<float>(phase) / static_cast<float>(step.Frames);
                const Vector2 at = *_from + (*_to - *_from) * t;
                return Pointer(step, false, false, at) ? Progress::Hold : Progress::Stop;
            }
            if (phase == step.Frames + 1) return Pointer(step, false, true, *_to) ? Progress::Hold : Progress::Stop;
            return Progress::Next;
        }
        case StepKind::Wheel: {
            if (phase >= 1) return Progress::Next;
            InjectedInput input;
            // The pointer is moved in the same frame, before the scroll, and as a mouse even when
            // touch is selected. Without a point the scroll is sent with no move before it.
            if (step.HasPoint) {
                const std::optional<Vector2> at = ToScreen(step, step.From);
                if (!at) return Progress::Stop;
                input.Type = Kind::MouseMove;
                input.Position = *at;
                if (!Inject(step, input)) return Progress::Stop;
            }
            input.Type = Kind::Wheel;
            input.Scroll = Vector2{0.0f, step.Scroll};
            return Inject(step, input) ? Progress::Hold : Progress::Stop;
        }
        case StepKind::Key: {
            // Down in the first frame, up in the second, and one more frame passes before the next
            // step.
            if (phase >= 2) return Progress::Next;
            InjectedInput input;
            input.Type = phase == 0 ? Kind::KeyDown : Kind::KeyUp;
            input.Key = step.Key;
            return Inject(step, input) ? Progress::Hold : Progress::Stop;
        }
        case StepKind::Type: {
            if (phase >= 1) return Progress::Next;
            InjectedInput input;
            input.Type = Kind::Text;
            input.Typed = step.Typed;
            return Inject(step, input) ? Progress::Hold : Progress::Stop;
        }
    }
    return Progress::Next;
}

// Sends the request in the first frame and looks for the answer in each later one, so the game
// keeps running meanwhile.
PlayRunner::Progress PlayRunner::RunServer(const PlayStep& step, int phase) {
    if (phase == 0) {
        if (_options.ServerUrl.empty()) return Fail(step, "no development server to talk to");
        // Made by the first server step and kept for the later ones.
        if (!_serverClient) _serverClient = std::make_unique<HttpClient>();
        _serverRequest = _serverClient->Send(HttpRequest::Post(_options.ServerUrl + "/_control/" + step.Operation,
                                                               step.Body, "application/json"));
        return Progress::Hold;
    }
    if (!_serverRequest->IsDone()) {
        if (phase >= WaitLimitFrames) return Fail(step, "the development server did not answer");
        return Progress::Hold;
    }
    // Takes the request out of the member, so a finished one is not held until the next server
    // step.
    const std::shared_ptr<HttpRequest> request = std::exchange(_serverRequest, nullptr);
    if (request->Result() != HttpResult::Success)
        return Fail(step, "the development server refused it: " + request->Error() + " " + request->Text());
    return Progress::Next;
}

PlayRunner::Progress PlayRunner::RunCheck(const PlayStep& step, int phase) {
    // Looked up again in each frame, because checks can be replaced or removed after the script
    // was read.
    const PlayChecks::Definition* check = PlayChecks::Find(step.Check);
    if (check == nullptr) return Fail(step, "the check '" + step.Check + "' is no longer registered");
    const PlayChecks::Outcome outcome = check->Run(step.Arguments);
    // Passes when the result is the one wanted: it holds and is not negated, or does not hold and
    // is negated.
    if (outcome.Holds != step.Negated) return Progress::Next;
    const std::string found = outcome.Found.empty() ? "" : " (" + outcome.Found + ")";
    // `expect` is decided in its first frame, while `wait until` tries again each frame up to the
    // limit.
    if (step.Type == PlayStep::Kind::Expect) return Fail(step, "expected, but it does not hold" + found);
    if (phase >= WaitLimitFrames)
        return Fail(step, "still does not hold after " + std::to_string(WaitLimitFrames) + " frames" + found);
    return Progress::Hold;
}

// Asks for the capture in the first frame, then waits for the callback to report whether the file
// was saved.
PlayRunner::Progress PlayRunner::RunScreenshot(const PlayStep& step, int phase) {
    const std::filesystem::path file = _options.OutputFolder / step.FileName;
    if (phase == 0) {
        // Empty means no answer yet; a value says whether saving worked. The callback shares
        // ownership, so one that arrives after the step has given up, or after the runner is gone,
        // still writes to live memory.
        _screenshot = std::make_shared<std::optional<bool>>();
        ScreenCapture::CaptureScreenshot(file, [outcome = _screenshot](bool saved) { *outcome = saved; });
        return Progress::Hold;
    }
    if (_screenshot->has_value()) {
        // The first star reaches the optional, the second the saved flag inside it.
        if (!**_screenshot) return Fail(step, "the screenshot could not be written to " + file.string());
        return Progress::Next;
    }
    // Tested after the result, so an answer that is in by the last allowed frame still counts.
    if (phase >= ScreenshotLimitFrames)
        return Fail(step, "no frame was drawn for the screenshot in " + std::to_string(ScreenshotLimitFrames) +
                              " frames (a backend that draws nothing takes none)");
    return Progress::Hold;
}

}  // namespace engine
