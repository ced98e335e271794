// The game executable: picks the backend (window or headless) and runs the first scene.
//   kor5 [--headless] [--quit-after SECONDS]
//        [--play FILE [--play-output DIR] [--play-kill-at FRAME[:SAVE|:pause]] [--play-no-drawing]
//                     [--play-sparse-drawing] [--play-clock-later SECONDS]]
// --play drives the game by a play script (see engine/play/PlayScript.h and tests/play/README.md) on
// clocks of its own; its screenshots go to the --play-output folder (default: the current folder).
// A script that cannot be read stops the game before it starts (exit 2); a failed step ends it
// (exit 1). With --play, --quit-after counts seconds of the script's clock, every save is logged
// with the frame it was written in ("play: save 2 of frame 812 written"), and two flags serve the
// kill tests: --play-kill-at ends the process with SIGKILL, as a device kills an app, right after
// frame FRAME (the frame the play log names), within that frame right after its SAVE-th save reached
// the disk (at the end of the frame when it writes fewer), or with "pause" after the game has been
// sent to the background at the end of that frame (which saves it, as leaving the app does) - the
// system's end of a backgrounded app; --play-no-drawing (headless only) draws no frame, so the same
// script runs many times faster (and takes no screenshot); --play-sparse-drawing (headless only)
// draws only the frames its screenshots wait for and one in 16, so a run that nobody watches goes
// several times faster and still takes every screenshot. --play-clock-later starts the run's device
// calendar that many seconds after its usual start: the player comes back a day later.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "analytics/Notifier.h"
#include "buildings/preview/PreviewBuilding.h"
#include "engine/backend/BackendFactory.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "engine/core/Time.h"
#include "engine/play/PlayChecks.h"
#include "engine/play/PlayRunner.h"
#include "engine/play/PlayScript.h"
#include "foundation/loading/Loader.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/storage/StorageController.h"
#include "model/Game.h"
#include "model/Model.h"
#include "startup/ModelSceneBootstrapper.h"
#include "startup/StartupScenes.h"
#include "foundation/values/Decimal.h"
#include "islands/play/IslandPlayChecks.h"
#include "islands/play/IslandPlayHooks.h"
#include "online/cloud/CloudStorage.h"
#include "presentation/popups/Popup.h"
#include "publisher/MyGameSever.h"

namespace {

struct Options {
    bool headless = false;
    double quitAfter = -1.0;  // seconds of real time (of the script's clock with --play); negative: until quit
    std::string playScript;   // empty: no script
    double playClockLater = 0.0;  // --play-clock-later: seconds the run's calendar starts after the usual start
    std::string playOutput = ".";
    std::int64_t killFrame = -1;  // --play-kill-at: the frame after (or in) which the process kills itself
    int killSave = 0;             // 0: at the end of that frame; n: right after its n-th save
    bool killPaused = false;      // at the end of that frame, once the game has been sent to the background
    bool draw = true;             // false: --play-no-drawing
    bool sparseDrawing = false;   // --play-sparse-drawing
};

// With --play: logs every save with its frame and, when asked, kills the process at its kill point.
// A save counts in the frame in which it is announced as written (a background save when its frame
// hears of it). Saves still on their way to the disk are written before the kill, so that the same
// kill point leaves the same files every run.
class PlaySaveWatch {
public:
    PlaySaveWatch(std::int64_t killFrame, int killSave, bool killPaused)
        : _killFrame(killFrame), _killSave(killSave), _killPaused(killPaused) {
        kor::StorageController::SerializedEvent() += kor::Callback<void()>::Bind(this, &PlaySaveWatch::OnSaved);
    }
    ~PlaySaveWatch() {
        kor::StorageController::SerializedEvent() -= kor::Callback<void()>::Bind(this, &PlaySaveWatch::OnSaved);
    }
    PlaySaveWatch(const PlaySaveWatch&) = delete;
    PlaySaveWatch& operator=(const PlaySaveWatch&) = delete;

    // After each frame (before the script's next steps).
    void AfterFrame() {
        if (engine::Time::FrameCount() == _killFrame) {
            if (_killPaused) {
                engine::Log::Info("play: the game goes to the background after frame " + std::to_string(_killFrame));
                engine::Application::NotifyPause(true);
            }
            Kill();
        }
        _saves = 0;
    }

private:
    void OnSaved() {
        ++_saves;
        engine::Log::Info("play: save " + std::to_string(_saves) + " of frame " +
                          std::to_string(engine::Time::FrameCount()) + " written");
        if (_killSave > 0 && _saves == _killSave && engine::Time::FrameCount() == _killFrame) Kill();
    }

    void Kill() {
        if (_killing) return;
        _killing = true;
        kor::StorageController::WaitForSaves();
        engine::Log::Info("play: killed after frame " + std::to_string(engine::Time::FrameCount()) +
                          (_saves > 0 ? ", save " + std::to_string(_saves) : std::string()));
        std::raise(SIGKILL);
    }

    std::int64_t _killFrame;
    int _killSave;
    bool _killPaused;
    int _saves = 0;  // saves of the running frame
    bool _killing = false;
};

// The game a scene runs on now (the welcome scene starts it, the game scene plays it), or null.
kor::Game* RunningGame() {
    for (auto* bootstrapper : engine::Object::FindObjectsOfType<kor::ModelSceneBootstrapper>()) {
        if (kor::Model* model = bootstrapper->Model(); model != nullptr && model->Game() != nullptr)
            return model->Game();
    }
    return nullptr;
}

std::string IntegerProblem(const std::string& text) {
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' ? "" : "'" + text + "' is not a whole number";
}

// What a play script can check of the game beyond the engine's own checks.
void RegisterPlayChecks() {
    using Outcome = engine::PlayChecks::Outcome;
    using Arguments = std::vector<std::string>;
    const Outcome noGame{false, "no game is running"};
    engine::PlayChecks::Register(
        "balance", "CURRENCY AMOUNT [MAXIMUM]", 2, 3,
        [noGame](const Arguments& arguments) {
            const kor::Game* game = RunningGame();
            if (game == nullptr) return noGame;
            const kor::Decimal balance = game->GameState().Balance().GetValue(arguments[0]);
            // With a maximum the balance may be anywhere from AMOUNT to MAXIMUM (a random reward).
            const kor::Decimal low = kor::Decimal::Parse(arguments[1]);
            const bool holds = arguments.size() > 2
                                   ? low <= balance && balance <= kor::Decimal::Parse(arguments[2])
                                   : balance == low;
            return Outcome{holds, "the balance of " + arguments[0] + " is " + balance.ToString()};
        },
        [](const Arguments& arguments) -> std::string {
            for (std::size_t i = 1; i < arguments.size(); ++i) {
                kor::Decimal amount;
                if (!kor::Decimal::TryParse(arguments[i], amount)) return "'" + arguments[i] + "' is not an amount";
            }
            return "";
        });
    engine::PlayChecks::Register(
        "level", "LEVEL", 1, 1,
        [noGame](const Arguments& arguments) {
            const kor::Game* game = RunningGame();
            if (game == nullptr) return noGame;
            const std::int32_t level = game->GameState().Level();
            return Outcome{std::to_string(level) == arguments[0], "the level is " + std::to_string(level)};
        },
        [](const Arguments& arguments) { return IntegerProblem(arguments[0]); });
    // The local notifications scheduled now (the desktop stand-in of the device's service keeps them):
    // COUNT of them; the failure lists them, soonest first as scheduled.
    engine::PlayChecks::Register(
        "notifications", "COUNT", 1, 1,
        [](const Arguments& arguments) {
            const std::vector<kor::NativeNotification>& scheduled = kor::Notifier::Recording().Scheduled();
            std::string found = std::to_string(scheduled.size()) + " scheduled";
            for (const kor::NativeNotification& notification : scheduled) found += " " + notification.ToString();
            return Outcome{std::to_string(scheduled.size()) == arguments[0], found};
        },
        [](const Arguments& arguments) { return IntegerProblem(arguments[0]); });
    // Games started on this save (counting this one): 1 for a new game, more for a continued one.
    engine::PlayChecks::Register(
        "times-played", "COUNT", 1, 1,
        [noGame](const Arguments& arguments) {
            const kor::Game* game = RunningGame();
            if (game == nullptr) return noGame;
            const std::int32_t times = game->GameStats().NumberOfTimesPlayed();
            return Outcome{std::to_string(times) == arguments[0], "it was played " + std::to_string(times) + " times"};
        },
        [](const Arguments& arguments) { return IntegerProblem(arguments[0]); });
    // The fishing minigame being played allows a tap now and its marker stands in the area named
    // (green: anywhere in the green area, yellow in the yellow one): a player's moment to reel in.
    engine::PlayChecks::Register(
        "fishing-marker", "green|yellow", 1, 1,
        [noGame](const Arguments& arguments) {
            const kor::Game* game = RunningGame();
            if (game == nullptr) return noGame;
            const kor::FishingMinigame* minigame = game->FishingEvent().CurrentMinigame();
            if (minigame == nullptr) return Outcome{false, "no fishing minigame is played"};
            const std::int32_t fish = minigame->Area().CatchFish(minigame->MarkerPosition());
            const bool inside = arguments[0] == "yellow" ? fish == 2 : fish >= 1;
            return Outcome{minigame->CanCatch() && inside,
                           "the marker is at " + std::to_string(minigame->MarkerPosition()) +
                               (minigame->CanCatch() ? "" : ", no tap allowed now")};
        },
        [](const Arguments& arguments) -> std::string {
            return arguments[0] == "green" || arguments[0] == "yellow" ? "" : "'" + arguments[0] + "' is not green or yellow";
        });
    // A popup view shows a request: any, or the one on the object of that name ("GenericPopup").
    engine::PlayChecks::Register("popup", "[NAME]", 0, 1, [](const Arguments& arguments) {
        std::string open;
        bool holds = false;
        for (const kor::Popup* popup : engine::Object::FindObjectsOfType<kor::Popup>()) {
            if (!popup->IsOpen()) continue;
            const std::string& name = popup->GetGameObject().Name();
            open += (open.empty() ? "" : ", ") + name;
            holds = holds || arguments.empty() || name == arguments[0];
        }
        return Outcome{holds, open.empty() ? "no popup is open" : "open: " + open};
    });
    // The day's daily quests include the one of that identifier ("dailyRoads"); the failure names them.
    engine::PlayChecks::Register("daily-quest", "IDENTIFIER", 1, 1, [noGame](const Arguments& arguments) {
        const kor::Game* game = RunningGame();
        if (game == nullptr) return noGame;
        std::string today;
        bool holds = false;
        for (const kor::Quest* quest : game->QuestsManager().DailyQuestsManager().DailyQuests()) {
            today += (today.empty() ? "" : ", ") + quest->Identifier();
            holds = holds || quest->Identifier() == arguments[0];
        }
        return Outcome{holds, today.empty() ? "there are no daily quests" : "the day's quests: " + today};
    });
    // The preview of the building being placed stands on that cell (its anchor, as the log's
    // "Placing ... from (U,V)" names it).
    engine::PlayChecks::Register(
        "preview", "U V", 2, 2,
        [](const Arguments& arguments) {
            const std::vector<kor::PreviewBuilding*> previews = engine::Object::FindObjectsOfType<kor::PreviewBuilding>();
            if (previews.empty()) return Outcome{false, "no building is being placed"};
            const kor::GridIndex at = previews.front()->Index();
            const bool holds = std::to_string(at.u) == arguments[0] && std::to_string(at.v) == arguments[1];
            return Outcome{holds, "the preview stands on " + at.ToString()};
        },
        [](const Arguments& arguments) {
            const std::string problem = IntegerProblem(arguments[0]);
            return problem.empty() ? IntegerProblem(arguments[1]) : problem;
        });
    // Grid cells ("tap grid U V") and the island camera ("expect camera X Y"): registered before the
    // script is read, found on the screen when a step runs.
    kor::IslandPlayHooks::Register();
}

// FRAME, FRAME:SAVE (whole numbers, SAVE from 1) or FRAME:pause.
bool ParseKillPoint(const char* text, std::int64_t& frame, int& save, bool& paused) {
    char* end = nullptr;
    frame = std::strtoll(text, &end, 10);
    if (end == text || frame < 0) return false;
    save = 0;
    paused = std::strcmp(end, ":pause") == 0;
    if (paused) return true;
    if (*end == ':') {
        const char* saveText = end + 1;
        const long parsed = std::strtol(saveText, &end, 10);
        if (end == saveText || parsed < 1 || parsed > 1000000) return false;
        save = static_cast<int>(parsed);
    }
    return *end == '\0';
}

bool ParseSeconds(const char* text, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(text, &end);
    return end != text && *end == '\0' && seconds >= 0.0;
}

// Returns false (after printing why) for a malformed command line.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--play" || argument == "--play-output") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kor5: %s needs a file\n", argv[i]);
                return false;
            }
            (argument == "--play" ? options.playScript : options.playOutput) = argv[++i];
        } else if (argument == "--quit-after") {
            if (i + 1 >= argc || !ParseSeconds(argv[i + 1], options.quitAfter)) {
                std::fprintf(stderr, "kor5: --quit-after needs a number of seconds\n");
                return false;
            }
            ++i;
        } else if (argument == "--play-kill-at") {
            if (i + 1 >= argc || !ParseKillPoint(argv[i + 1], options.killFrame, options.killSave, options.killPaused)) {
                std::fprintf(stderr, "kor5: --play-kill-at needs FRAME, FRAME:SAVE or FRAME:pause\n");
                return false;
            }
            ++i;
        } else if (argument == "--play-clock-later") {
            if (i + 1 >= argc || !ParseSeconds(argv[i + 1], options.playClockLater)) {
                std::fprintf(stderr, "kor5: --play-clock-later needs a number of seconds\n");
                return false;
            }
            ++i;
        } else if (argument == "--play-no-drawing") {
            options.draw = false;
        } else if (argument == "--play-sparse-drawing") {
            options.sparseDrawing = true;
        } else {
            engine::Log::Warning("Ignoring unknown argument '" + std::string(argument) + "'");
        }
    }
    if (options.playScript.empty() &&
        (options.killFrame >= 0 || !options.draw || options.sparseDrawing || options.playClockLater > 0.0)) {
        std::fprintf(stderr,
                     "kor5: --play-kill-at, --play-no-drawing, --play-sparse-drawing and --play-clock-later go with "
                     "--play\n");
        return false;
    }
    if ((!options.draw || options.sparseDrawing) && !options.headless) {
        std::fprintf(stderr, "kor5: --play-no-drawing and --play-sparse-drawing go with --headless\n");
        return false;
    }
    return true;
}

// A line "# tutorials: done" of the play script.
bool ScriptAsksForTutorialsDone(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (line.rfind("# tutorials: done", 0) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) return 2;

    // A script is read (and every step checked) before anything starts.
    std::optional<engine::PlayScript> script;
    if (!options.playScript.empty()) {
        RegisterPlayChecks();
        kor::RegisterIslandPlayChecks(options.playOutput);
        std::string error;
        script = engine::PlayScript::Load(options.playScript, error);
        if (!script) {
            std::fprintf(stderr, "kor5: %s\n", error.c_str());
            return 2;
        }
        // "# tutorials: done" starts the script's game with every tutorial completed, however the
        // game is started (tools/play, the kill and end-to-end tests, the benchmarks).
        // The cloud save's ids are drawn from a seeded generator of their own, so that the same script
        // gives the same save (and the engine's seeded draws stay as they were).
        kor::CloudStorage::SetGuidSource(kor::CloudStorage::SeededGuidSource(0x6b6f7235));
        if (ScriptAsksForTutorialsDone(options.playScript))
            setenv(engine::Settings::EnvironmentName(kor::Game::TutorialsDoneSettingKey).c_str(), "true", 1);
    }

    if (options.headless) {
        // Headless runs the same code with SDL's offscreen video and silent audio (when SDL is used).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    engine::MainThreadQueue::SetMainThread();
    engine::Application::SetDevelopmentBuild(engine::Settings::GetBool("Debug.DevelopmentBuild", false));
    engine::Log::Info("kor5 starting");

    engine::BackendOptions backendOptions;
    backendOptions.headless = options.headless;
    // The window carries the game's one name, the one its splash and welcome screen show.
    backendOptions.title = std::string(kor::NativeGameVersion::GameTitle);
    backendOptions.draw = options.draw;
    backendOptions.sparseDrawing = options.sparseDrawing;
    auto backend = engine::BackendFactory::Create(backendOptions);
    if (!backend->Initialize(backendOptions)) {
        engine::Log::Error(std::string("The ") + backend->Name() + " backend could not start");
        return 1;
    }

    std::unique_ptr<engine::PlayRunner> runner;
    std::unique_ptr<PlaySaveWatch> saveWatch;
    if (script) {
        engine::PlayRunnerOptions playOptions;
        playOptions.OutputFolder = options.playOutput;
        playOptions.QuitAtEnd = options.headless;  // in a window the person at it plays on
        // tools/play names the development server it started, whose control API server steps use.
        if (const char* server = std::getenv("KOR5_PLAY_SERVER")) playOptions.ServerUrl = server;
        playOptions.CalendarLaterSeconds = static_cast<std::int64_t>(options.playClockLater);
        runner = std::make_unique<engine::PlayRunner>(std::move(*script), *backend, playOptions);
        if (!runner->Begin()) {
            backend->Shutdown();
            return 2;
        }
        saveWatch = std::make_unique<PlaySaveWatch>(options.killFrame, options.killSave, options.killPaused);
    }

    // The player's preferences live in the data folder, next to the save files.
    std::error_code folderError;
    std::filesystem::create_directories(engine::Application::PersistentDataPath(), folderError);
    if (folderError) engine::Log::Warning("The data folder cannot be created: " + folderError.message());
    engine::Preferences::SetStorageFile(
        engine::FileSystem::Combine(engine::Application::PersistentDataPath().string(), "Preferences"));

    // The application's one HTTP client, lent to the error reports and the server services; it
    // outlives every scene.
    // HTTPS trusts the system's authorities unless the setting names a file of its own (the local
    // servers' test authority in development runs); certificates are always checked.
    auto httpClient = std::make_unique<engine::HttpClient>(
        engine::HttpClientOptions{.CaFile = engine::Settings::GetString("Http.CaFile")});
    kor::MyGameSever::Instance().Bind(httpClient.get());
    kor::StartupScenes::Register(httpClient.get());
    engine::SceneManager::LoadSceneAsync(kor::StartupScenes::FirstSceneName);

    const double quitAfter = options.quitAfter;
    const bool paced = runner == nullptr || !options.headless;  // a headless script runs flat out
    int exitCode = engine::Engine::Run(
        *backend,
        [quitAfter, &runner, &saveWatch] {
            if (saveWatch) saveWatch->AfterFrame();
            if (runner && runner->AfterFrame()) return true;
            return quitAfter >= 0.0 && engine::Time::RealtimeSinceStartup() >= quitAfter;
        },
        paced);
    if (runner) {
        runner->End();
        if (runner->Failed()) {
            std::fprintf(stderr, "kor5: play: %s\n", runner->Failure().c_str());
            exitCode = runner->ExitCode();
        }
    }
    engine::Preferences::Save();
    // A switch cut short by the quit still holds its request (and the model it carries): both go now,
    // while the engine's state is still there.
    kor::Loader::ResetForTesting();
    saveWatch.reset();
    kor::MyGameSever::Instance().Bind(nullptr);
    httpClient.reset();
    backend->Shutdown();
    engine::Log::Info("kor5 stopped");
    return exitCode;
}
