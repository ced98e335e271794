// Runs a play script on the game's frames: after each frame it moves the run's clocks one frame on
// and runs the steps that are due. Input goes through the backend's own event path
// (Backend::InjectInput), so a script drives a window and a headless run alike; screenshots are the
// frames as the backend drew them; checks read the running game.
//
// A step's effects are seen before the next step runs: a tap holds the pointer down for one frame
// and releases it, and the next step runs after the frame that handled the release; a key the same;
// a screenshot step ends once its frame is written. A wait for a check gives up after
// WaitLimitFrames. A failed step ends the game (its normal shutdown) and the run with a message
// naming the line.
//
// The run is reproducible: Begin puts the frame clock on fixed steps of FrameSeconds, the device
// calendar on a fixed start (StartUnixSeconds, UTC) that moves with the frames, seeds the random
// generator, and makes HTTP go in lockstep (every answer arrives at the frame after its request,
// however fast the server is). The same script on the same data gives the same game.
//
// A measure step keeps the real length of each frame after it (from the end of one frame to the end
// of the next: input, stepping, drawing and presenting it) until "measure end", which logs the
// span's frame count, median, 99th percentile and longest frame: the benchmarks of the game scene as
// the player has it are play scripts (bench/play/).
//
// A server step posts to the development server's control API (PlayRunnerOptions::ServerUrl) and
// waits for its answer, which must be a success: a script can stop the server and bring it back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/input/InjectedInput.h"
#include "engine/core/SystemClock.h"
#include "engine/math/Vector2.h"
#include "engine/play/PlayScript.h"

namespace engine {

class Backend;
class HttpClient;
class HttpRequest;

struct PlayRunnerOptions {
    // Where screenshots are written (created by Begin).
    std::filesystem::path OutputFolder = ".";
    // After the last step without a quit: true ends the game (headless, nobody could go on); false
    // leaves it running (in a window, for the person at it).
    bool QuitAtEnd = true;
    // Seconds on a clock that runs in real time, for the measure steps (the frame clock of a run
    // moves in fixed steps): the steady clock unless a test gives its own.
    std::function<double()> RealSeconds;
    // The development server the server steps talk to ("http://127.0.0.1:PORT"); empty: none, and a
    // server step fails.
    std::string ServerUrl;
    // Seconds the device calendar starts after StartUnixSeconds: a run that plays a return days later.
    std::int64_t CalendarLaterSeconds = 0;
};

// What a measure step found of the frames of its span (milliseconds of real time each).
struct PlayMeasure {
    std::string Span;
    int Frames = 0;
    double MedianMs = 0, P99Ms = 0, LongestMs = 0;
    std::int64_t LongestFrame = 0;  // the frame (Time::FrameCount) that took longest
};

class PlayRunner {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;
    static constexpr int WaitLimitFrames = 1800;  // 30 s of play
    static constexpr int ScreenshotLimitFrames = 30;
    static constexpr std::uint32_t RandomSeed = 20250101;
    // 2025-01-01 00:00:00 UTC: where the device calendar of a run starts.
    static constexpr std::int64_t StartUnixSeconds = 1735689600;
    // The uptime the device reports at the start of a run.
    static constexpr double StartUptimeSeconds = 1000.0;

    // The backend is not owned and must outlive the runner.
    PlayRunner(PlayScript script, Backend& backend, PlayRunnerOptions options = {});
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    // Before the first frame: installs the run's clocks (see above) and creates the output folder.
    // False (Failure() says why) when the folder cannot be made.
    bool Begin();
    // After each frame: true when the game should end now (quit, a failure, or the end of the script
    // with QuitAtEnd).
    bool AfterFrame();
    // After the game has ended: a script the game ended before (a closed window, a quit before the
    // last step) fails.
    void End();

    bool Finished() const { return _next >= _script.Steps().size(); }
    bool Failed() const { return !_failure.empty(); }
    // "SOURCE:LINE: what failed", or empty.
    const std::string& Failure() const { return _failure; }
    int ExitCode() const { return Failed() ? 1 : 0; }
    // The spans measured so far, in the order they ended (each is also logged as it ends).
    const std::vector<PlayMeasure>& Measures() const { return _measures; }

private:
    enum class Progress { Next, Hold, Stop };

    Progress Run(const PlayStep& step, int phase);
    Progress RunCheck(const PlayStep& step, int phase);
    Progress RunScreenshot(const PlayStep& step, int phase);
    Progress RunServer(const PlayStep& step, int phase);
    Progress Fail(const PlayStep& step, const std::string& message);
    std::optional<Vector2> ToScreen(const PlayStep& step, const PlayPoint& point);
    bool Inject(const PlayStep& step, const InjectedInput& input);
    bool Pointer(const PlayStep& step, bool down, bool up, Vector2 position);
    void EndMeasure();

    PlayScript _script;
    Backend* _backend;  // not owned
    PlayRunnerOptions _options;
    std::shared_ptr<ManualClock> _clock;
    std::shared_ptr<SystemClock::Fixed> _calendar;
    std::size_t _next = 0;  // the step running now
    int _phase = 0;         // frames the current step has held
    bool _touch = false;
    bool _stopped = false;       // the game is to end
    bool _announcedEnd = false;  // the end of a script the game goes on after was logged
    std::optional<Vector2> _from;  // where the running tap or drag starts and ends on the screen
    std::optional<Vector2> _to;
    std::shared_ptr<std::optional<bool>> _screenshot;  // the pending screenshot's outcome
    std::string _failure;
    std::string _span;                // the span being measured, or empty
    double _lastFrameEnd = 0;         // real seconds at the end of the frame before
    std::vector<double> _frameSeconds;  // the real length of each frame of the span so far
    double _longestSeconds = 0;         // the span's longest frame so far
    std::int64_t _longestFrame = 0;     // and its frame
    std::vector<PlayMeasure> _measures;
    std::unique_ptr<HttpClient> _serverClient;      // made by the first server step
    std::shared_ptr<HttpRequest> _serverRequest;    // the running server step's request
};

}  // namespace engine
