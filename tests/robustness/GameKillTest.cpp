// The real game killed while the player builds and pays: the built game plays
// tests/play/buildmode-payments.play (a cottage bought for cash, a flower bed at once for gold, a
// construction sped up with gold, a move, a building stored in the warehouse and placed again, an
// upgrade for cash and one at once for gold) with the development server, on a fresh copy of the
// buildings save, and kills itself with SIGKILL (--play-kill-at) at points of two kinds. Right
// after each of the saves the script's run writes itself: the files change only at saves, so a kill
// anywhere else leaves what the save before it wrote, and the saves are all the moments such a kill
// can tell apart; every one of them is tried, since a fault may show at a single save only (a
// sanitized build, many times slower, tries a seeded random few). And at seeded random frames from
// the player's first tap on the island on, once the game has gone to the background there (which
// saves it, as leaving the app does): the system ends backgrounded apps, and so any frame's state
// can be the last one saved. The
// game is then started again on the folder and opens the island; after the kill and again after that
// restart, the save must hold every building of the start save and every building bought exactly
// once on the grid or in the warehouse, cash and gold spent (the lifetime totals, which must agree
// with the balance) must be the configured prices of exactly the purchases, upgrades and speed-ups
// the save shows as done or running, and the experience earned that of the constructions it shows
// opened (tests/robustness/CitySave.h); the restarted game's log must hold no error.
//
// A first run of the script without a kill names the saves (every save is logged with its frame)
// and must pass the same checks. Each of the script's two parts (the placements and gold payments;
// the move, the warehouse and the upgrades) is killed by a test of its own. The seed is printed;
// KOR5_CRASH_SEED=<seed> replays the same kills.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/play/PlayRunner.h"
#include "foundation/storage/StorageTestSupport.h"
#include "islands/worldmap/AirshipState.h"
#include "robustness/CitySave.h"
#include "robustness/KillTestSupport.h"

extern char** environ;

namespace {

using namespace kor::robustness;

// Kills per part of the script at its saves (all of them in a normal build) and at frames, and how
// many games run at once (each kill and its restart one after the other).
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t KillsAtSaves = 2;
constexpr std::size_t KillsAtFrames = 2;
constexpr int Workers = 2;
#else
constexpr std::size_t KillsAtSaves = std::numeric_limits<std::size_t>::max();
constexpr std::size_t KillsAtFrames = 4;
constexpr int Workers = 3;
#endif

// The script's two parts, each killed by a test of its own (so that the two run side by side): the
// placements and gold payments up to the comment that opens the move, and from there the move, the
// warehouse and the upgrades.
constexpr std::string_view MovesBegin = "# The cottage at level 2 moved";
enum class Part { PlacementsAndGoldPayments, MovesStoresAndUpgrades };

const std::filesystem::path Script = std::filesystem::path(KOR5_SOURCE_DIR) / "tests/play/buildmode-payments.play";
const std::filesystem::path StartData = std::filesystem::path(KOR5_SOURCE_DIR) / "tests/play/data/buildings";

// What the script buys, in order, and how it pays; the test prices them from the configuration.
constexpr Purchase Purchases[] = {
    {"residentialCottage", false},
    {"decorationFlowerBed", true},
};

// Reads the lines a child writes to `fd` until it closes it.
std::vector<std::string> ReadLines(int fd) {
    std::vector<std::string> lines;
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    if (!pending.empty()) lines.push_back(pending);
    return lines;
}

// The test's environment for a child, with `set` ("NAME=value") replacing or adding variables and
// `drop` removed.
std::vector<std::string> Environment(const std::vector<std::string>& set, const std::vector<std::string>& drop) {
    std::vector<std::string> result;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(set.begin(), set.end(), [&](const std::string& s) { return s.starts_with(name + "="); });
        if (!replaced && std::find(drop.begin(), drop.end(), name) == drop.end()) result.push_back(entry);
    }
    result.insert(result.end(), set.begin(), set.end());
    return result;
}

struct Child {
    pid_t Pid = -1;
    int Output = -1;  // the read end of its stdout and stderr
};

// Starts a program with its stdout and stderr on a pipe. The child is killed when the thread that
// started it ends (a test killed by its runner leaves no game or server behind).
Child Spawn(std::vector<std::string> arguments, std::vector<std::string> environment) {
    Child child;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return child;
    std::vector<char*> argv, envp;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to the exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return child;
    }
    child.Pid = pid;
    child.Output = fds[0];
    return child;
}

// How a child ended: its exit status, or the signal that ended it.
struct Ending {
    int ExitCode = -1;
    int Signal = 0;
};

Ending Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Ending ending;
    if (WIFEXITED(status)) ending.ExitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ending.Signal = WTERMSIG(status);
    return ending;
}

// The development server on a port the system picks, with its clock where a play run's starts (as
// tools/play starts it). Its output is read to the end on a thread of its own.
class DevServer {
public:
    DevServer() {
        const std::string date = std::to_string(engine::PlayRunner::StartUnixSeconds);
        _child = Spawn({KOR5_DEVSERVER, "--port", "0", "--date", date}, Environment({}, {}));
        if (_child.Pid <= 0) return;
        // Its first line names the port: "kor5-devserver: listening on http://127.0.0.1:PORT".
        std::string line;
        char c;
        while (::read(_child.Output, &c, 1) == 1 && c != '\n') line += c;
        const std::string marker = "listening on ";
        if (const auto at = line.find(marker); at != std::string::npos) _url = line.substr(at + marker.size());
        _drain = std::thread([fd = _child.Output] { ReadLines(fd); });
    }
    ~DevServer() {
        if (_child.Pid > 0) {
            ::kill(_child.Pid, SIGTERM);
            Wait(_child.Pid);
        }
        if (_drain.joinable()) _drain.join();
        if (_child.Output >= 0) ::close(_child.Output);
    }
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // "http://127.0.0.1:PORT", or empty when it did not start.
    const std::string& Url() const { return _url; }

private:
    Child _child;
    std::string _url;
    std::thread _drain;
};

struct GameRun {
    Ending End;
    std::vector<std::string> Lines;
    bool Started = false;
};

// Plays a script in the built game, headless and undrawn, on a data folder, against the server.
// `player` is the channel identity the game logs in with: the publisher's server keeps one save per
// account, so each kill and its restart play as a player of their own on the shared server.
GameRun PlayGame(const DevServer& server, const std::filesystem::path& script, const std::filesystem::path& data,
                 const std::filesystem::path& output, const std::string& player, const std::string& killAt = "") {
    std::vector<std::string> arguments{KOR5_GAME, "--headless", "--play-no-drawing", "--play", script.string(),
                                       "--play-output", output.string()};
    if (!killAt.empty()) arguments.insert(arguments.end(), {"--play-kill-at", killAt});
    const std::vector<std::string> environment = Environment(
        {"KOR5_DATA_DIR=" + data.string(), "KOR5_GAMESERVER_HOST=" + server.Url(),
         "KOR5_WEBSERVICE_HOST=" + server.Url() + "/", "KOR5_PUBLISHER_HOST=" + server.Url(),
         "KOR5_PUBLISHER_CHANNELUSERNAME=" + player, "LANGUAGE=en_US",
         "SDL_AUDIODRIVER=dummy"},
        // The game's log is what the test reads (the test runner quiets the test's own).
        {"KOR5_QUIET_LOG", "DISPLAY"});
    GameRun run;
    const Child child = Spawn(arguments, environment);
    if (child.Pid <= 0) return run;
    run.Started = true;
    run.Lines = ReadLines(child.Output);
    ::close(child.Output);
    run.End = Wait(child.Pid);
    return run;
}

// Where a run is killed: right after a save of its own ("play: save SAVE of frame FRAME written"), or
// after the frame once the game has gone to the background (Save 0).
struct KillPoint {
    long long Frame = 0;
    int Save = 0;
    std::string KillAt() const { return std::to_string(Frame) + ":" + (Save > 0 ? std::to_string(Save) : "pause"); }
};

std::optional<KillPoint> ParseSave(const std::string& line) {
    KillPoint point;
    if (std::sscanf(line.c_str(), "[Log] play: save %d of frame %lld written", &point.Save, &point.Frame) != 2)
        return std::nullopt;
    return point;
}

// The run's step and save lines, which the same script on the same data repeats exactly.
std::vector<std::string> Progress(const std::vector<std::string>& lines) {
    std::vector<std::string> progress;
    for (const std::string& line : lines)
        if (line.starts_with("[Log] play: line ") || line.starts_with("[Log] play: save ")) progress.push_back(line);
    return progress;
}

// The script line and frame of a step line ("play: line 12 (frame 345): ..."); none for other lines.
struct Step {
    int Line = 0;
    long long Frame = 0;
};
std::optional<Step> StepOf(const std::string& line) {
    Step step;
    if (std::sscanf(line.c_str(), "[Log] play: line %d (frame %lld)", &step.Line, &step.Frame) != 2) return std::nullopt;
    return step;
}

// The number of the script's line that starts with `text`; 0 when none does.
int ScriptLine(const std::filesystem::path& script, std::string_view text) {
    std::ifstream file(script);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
        if (line.starts_with(text)) return number;
    return 0;
}

// The frame of the last step or save line.
long long LastFrame(const std::vector<std::string>& lines) {
    long long frame = 0;
    for (const std::string& line : lines) {
        const auto at = line.find("frame ");
        if (line.starts_with("[Log] play: ") && at != std::string::npos) frame = std::atoll(line.c_str() + at + 6);
    }
    return frame;
}

// A restart of the killed game: it comes to the world map and opens the first island, then quits
// (which saves). Before the airship's first arrival the map waits over the first island; after it,
// it reveals the island the first one leads to and comes to rest with the first island lower left.
std::string RestartScript(bool arrived) {
    std::string text =
        "wait until loaded SplashBrightmoor\n"
        "tap 1196 668\n"
        "wait until scene Welcome\n"
        "wait until not object SplashCanvas\n"
        "wait until active PlayButton\n"
        "tap 50% 80%\n"
        "wait until scene Game\n"
        "wait until not object LoadingCanvas\n"
        "wait until active WorldMap/WorldMapRoot\n";
    text += arrived ? "wait 330\ntap 262 548\n" : "wait 60\ntap 600 350\n";
    text +=
        "wait 60\n"
        "tap 600 557\n"
        "wait until object Islands/Island01/Island01\n"
        "wait until not active AirshipCinematic/CinematicCamera\n"
        "wait 60\n"
        "quit\n";
    return text;
}

std::string Join(const std::vector<std::string>& texts, const std::string& separator) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

// One kill and its restart.
struct KillOutcome {
    KillPoint Point;
    std::string Step;  // the script's step under way at the kill
    std::vector<std::string> Problems;
};

class GameKillTest : public ::testing::Test {
protected:
    // A fresh copy of the start save in a folder of its own under the test's.
    std::filesystem::path FreshData(const std::string& name) {
        const std::filesystem::path data = std::filesystem::path(_temp.Path()) / name / "data";
        std::filesystem::create_directories(data);
        std::filesystem::copy(StartData, data, std::filesystem::copy_options::recursive);
        return data;
    }

    KillOutcome Kill(const DevServer& server, const KillPoint& point, const std::vector<std::string>& reference,
                     const CitySave& start) {
        KillOutcome outcome{point, "", {}};
        const std::string name = "kill-" + std::to_string(point.Frame) + "-" + std::to_string(point.Save);
        const std::filesystem::path data = FreshData(name);
        const std::filesystem::path output = data.parent_path() / "output";
        const GameRun killed = PlayGame(server, Script, data, output, name, point.KillAt());
        auto problem = [&outcome](std::string text) { outcome.Problems.push_back(std::move(text)); };
        if (!killed.Started) {
            problem("the game does not start");
            return outcome;
        }
        for (const std::string& line : killed.Lines)
            if (line.starts_with("[Log] play: line ")) outcome.Step = line.substr(std::string("[Log] play: ").size());
        if (killed.End.Signal != SIGKILL) {
            problem("the game was to kill itself but ended with exit status " + std::to_string(killed.End.ExitCode) +
                    " (signal " + std::to_string(killed.End.Signal) + "): " + Join(killed.Lines, " | "));
            return outcome;
        }
        // Up to the kill the run went as the one without a kill did: the save is the one meant.
        std::vector<std::string> before;
        for (const std::string& line : killed.Lines) {
            if (line.starts_with("[Log] play: the game goes to the background")) break;
            before.push_back(line);
        }
        const std::vector<std::string> progress = Progress(before);
        if (progress.size() > reference.size() || !std::equal(progress.begin(), progress.end(), reference.begin()))
            problem("the killed run went otherwise than the run without a kill");
        const long long killedFrames = point.Frame;

        const CitySave afterKill = Read(data);
        for (const std::string& found : Check(start, afterKill, static_cast<double>(killedFrames) / 60.0 + 1.0))
            problem("after the kill: " + found);

        const bool arrived = afterKill.AirshipState != static_cast<std::int32_t>(kor::AirshipState::State::Hovering);
        const std::filesystem::path restart = data.parent_path() / "restart.play";
        std::ofstream(restart) << RestartScript(arrived);
        const GameRun restarted = PlayGame(server, restart, data, output, name);
        if (restarted.End.ExitCode != 0 || restarted.End.Signal != 0)
            problem("the restarted game ended with exit status " + std::to_string(restarted.End.ExitCode) + " (signal " +
                    std::to_string(restarted.End.Signal) + ")");
        for (const std::string& line : restarted.Lines)
            if (line.starts_with("[Error]") || line.starts_with("[Exception]") || line.starts_with("[Assert]") ||
                line.starts_with("kor5: "))
                problem("the restarted game logs: " + line);
        const double gameSeconds = static_cast<double>(killedFrames + LastFrame(restarted.Lines)) / 60.0 + 1.0;
        for (const std::string& found : Check(start, Read(data), gameSeconds)) problem("after the restart: " + found);
        return outcome;
    }

    // The save files are read and checked one thread at a time.
    CitySave Read(const std::filesystem::path& data) {
        std::lock_guard lock(_reading);
        return ReadCitySave(data.string(), _config.Kinds());
    }
    std::vector<std::string> Check(const CitySave& start, const CitySave& now, double gameSeconds) {
        std::lock_guard lock(_reading);
        return CheckCity(start, now, Purchases, gameSeconds, _config.Kinds()).Problems;
    }

    void KillThroughout(Part part);

    kor::testing::TempFolder _temp;
    ShippedConfiguration _config;
    std::mutex _reading;
};

// Plays the script without a kill, then kills it at the saves and seeded random frames of one part
// of it, each kill with its restart, and checks every save they leave.
void GameKillTest::KillThroughout(Part part) {
    const unsigned seed = kor::robustness::KillSeed();
    std::fflush(stdout);
    ASSERT_FALSE(_config.Kinds().empty()) << "no building in the configuration";
    const CitySave start = ReadCitySave(FreshData("start").string(), _config.Kinds());
    ASSERT_TRUE(start.Problem.empty()) << start.Problem;
    const int movesLine = ScriptLine(Script, MovesBegin);
    ASSERT_GT(movesLine, 0) << "no line '" << MovesBegin << "' in " << Script;

    // The run without a kill: it passes, names every save and leaves a save that holds up.
    std::vector<std::string> reference;
    std::vector<KillPoint> saves;
    // The frames of the first tap on the island, of the first step of the move and of the quit.
    long long firstTap = -1, moves = -1, lastFrame = 0;
    {
        DevServer server;
        ASSERT_FALSE(server.Url().empty()) << "the development server did not start";
        const std::filesystem::path data = FreshData("reference");
        const GameRun run = PlayGame(server, Script, data, data.parent_path() / "output", "reference");
        ASSERT_TRUE(run.Started) << "cannot start " << KOR5_GAME;
        ASSERT_EQ(run.End.ExitCode, 0) << Join(run.Lines, "\n");
        reference = Progress(run.Lines);
        bool quitting = false;
        for (const std::string& line : reference) {
            quitting = quitting || line.ends_with(": quit");
            if (const auto step = StepOf(line)) {
                if (firstTap < 0 && line.find(": tap grid ") != std::string::npos) firstTap = step->Frame;
                if (moves < 0 && step->Line > movesLine) moves = step->Frame;
                if (!quitting) lastFrame = step->Frame;
            }
            // The quit's save is the end of the run, which the checks below already see.
            if (const auto point = ParseSave(line); point && !quitting) saves.push_back(*point);
        }
        const CityCheck check = CheckCity(start, ReadCitySave(data.string(), _config.Kinds()), Purchases,
                                          static_cast<double>(LastFrame(run.Lines)) / 60.0 + 1.0, _config.Kinds());
        ASSERT_TRUE(check.Problems.empty()) << "the run without a kill fails the checks: " << Join(check.Problems, "; ");
        // It paid for everything the script buys.
        ASSERT_EQ(check.Paid.size(), 5u) << Join(check.Paid, "; ");
    }
    ASSERT_GT(firstTap, 0) << "the script never taps the island";
    ASSERT_GT(moves, firstTap) << "the script does not move after its first tap";
    ASSERT_GT(lastFrame, moves);

    // The part's frames: a save written in the frame of the move's first step belongs to the move;
    // the saves of the island's opening, before the first tap, to the first part.
    const bool placements = part == Part::PlacementsAndGoldPayments;
    const long long from = placements ? firstTap : moves;
    const long long to = placements ? moves : lastFrame;
    std::erase_if(saves, [&](const KillPoint& point) { return placements ? point.Frame >= to : point.Frame < from; });
    ASSERT_GE(saves.size(), 5u) << "this part of the script's run writes too few saves to kill it at";

    const std::size_t savePoints = saves.size();
    std::mt19937 random(seed);
    std::shuffle(saves.begin(), saves.end(), random);
    saves.resize(std::min(saves.size(), KillsAtSaves));
    std::vector<long long> frames;
    for (long long frame = from; frame < to; ++frame) frames.push_back(frame);
    std::shuffle(frames.begin(), frames.end(), random);
    frames.resize(std::min(frames.size(), KillsAtFrames));
    for (const long long frame : frames) saves.push_back(KillPoint{frame, 0});

    std::vector<KillOutcome> outcomes(saves.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < Workers; ++worker)
        workers.emplace_back([&] {
            DevServer server;
            for (std::size_t kill; (kill = next++) < saves.size();) {
                if (server.Url().empty()) {
                    outcomes[kill] = KillOutcome{saves[kill], "", {"the development server did not start"}};
                    continue;
                }
                outcomes[kill] = Kill(server, saves[kill], reference, start);
            }
        });
    for (std::thread& worker : workers) worker.join();

    int failed = 0;
    for (const KillOutcome& outcome : outcomes) {
        failed += outcome.Problems.empty() ? 0 : 1;
        std::printf("[ crash   ] killed at %s: %s\n", outcome.Point.KillAt().c_str(),
                    outcome.Problems.empty() ? "holds up" : "PROBLEMS");
        EXPECT_TRUE(outcome.Problems.empty())
            << "seed " << seed << ", killed after frame " << outcome.Point.Frame
            << (outcome.Point.Save > 0 ? ", save " + std::to_string(outcome.Point.Save) : std::string(", in the background"))
            << " (--play-kill-at " << outcome.Point.KillAt() << ", during " << outcome.Step << "):\n  "
            << Join(outcome.Problems, "\n  ");
    }
    std::printf("[ crash   ] %zu kills (this part of the script's run writes %zu saves, frames %lld to %lld), %d with "
                "problems\n",
                outcomes.size(), savePoints, from, to - 1, failed);
}

// The bakery's construction sped up for gold and opened, a cottage bought for cash and a flower bed at
// once for gold, each placed.
TEST_F(GameKillTest, KilledWhilePlacingAndPayingInGoldKeepsEveryBuildingOnceAndTheBalancesRight) {
    KillThroughout(Part::PlacementsAndGoldPayments);
}

// The cottage moved, the bakery stored in the warehouse and placed from it, then both upgraded, for
// cash and at once for gold.
TEST_F(GameKillTest, KilledWhileMovingStoringAndUpgradingKeepsEveryBuildingOnceAndTheBalancesRight) {
    KillThroughout(Part::MovesStoresAndUpgrades);
}

}  // namespace
