// The game executable: picks the backend (window or headless) and runs the first scene.
//   kor5 [--headless] [--quit-after SECONDS] [--auto-play]
// --auto-play stands in for the player of an unattended run: it skips the splash animation and taps
// the welcome scene's play button as soon as it is shown.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <filesystem>
#include <memory>
#include <system_error>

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
#include "foundation/loading/Loader.h"
#include "foundation/loading/SplashBrightmoor.h"
#include "foundation/startup/StartupScenes.h"
#include "publisher/MyGameSever.h"
#include "publisher/WelcomeView.h"

namespace {

struct Options {
    bool headless = false;
    double quitAfter = -1.0;  // seconds of real time; negative: run until quit
    bool autoPlay = false;
};

// Stands in for the player of an unattended run: skips the splash and taps play once it is shown.
class AutoPlayer final : public engine::Component {
protected:
    void Awake() override { engine::Object::DontDestroyOnLoad(GetGameObject()); }
    void Update() override {
        if (auto* splash = engine::Object::FindObjectOfType<kor::SplashBrightmoor>(); splash != nullptr && !splash->IsLoaded())
            splash->SkipAnimation();
        auto* view = engine::Object::FindObjectOfType<kor::WelcomeView>();
        if (view != nullptr && view->IsPlayButtonShown() && !view->HasClickedPlay()) view->OnPlayClick();
    }
};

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
        } else if (argument == "--auto-play") {
            options.autoPlay = true;
        } else if (argument == "--quit-after") {
            if (i + 1 >= argc || !ParseSeconds(argv[i + 1], options.quitAfter)) {
                std::fprintf(stderr, "kor5: --quit-after needs a number of seconds\n");
                return false;
            }
            ++i;
        } else {
            engine::Log::Warning("Ignoring unknown argument '" + std::string(argument) + "'");
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) return 2;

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
    auto backend = engine::BackendFactory::Create(backendOptions);
    if (!backend->Initialize(backendOptions)) {
        engine::Log::Error(std::string("The ") + backend->Name() + " backend could not start");
        return 1;
    }

    // The player's preferences live in the data folder, next to the save files.
    std::error_code folderError;
    std::filesystem::create_directories(engine::Application::PersistentDataPath(), folderError);
    if (folderError) engine::Log::Warning("The data folder cannot be created: " + folderError.message());
    engine::Preferences::SetStorageFile(
        engine::FileSystem::Combine(engine::Application::PersistentDataPath().string(), "Preferences"));

    // The application's one HTTP client, lent to the error reports and the server services; it
    // outlives every scene.
    auto httpClient = std::make_unique<engine::HttpClient>();
    kor::MyGameSever::Instance().Bind(httpClient.get());
    kor::StartupScenes::Register(httpClient.get());
    engine::SceneManager::LoadSceneAsync(kor::StartupScenes::FirstSceneName);
    if (options.autoPlay) engine::GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();

    const double quitAfter = options.quitAfter;
    const int exitCode = engine::Engine::Run(*backend, [quitAfter] {
        return quitAfter >= 0.0 && engine::Time::RealtimeSinceStartup() >= quitAfter;
    });
    engine::Preferences::Save();
    // A switch cut short by the quit still holds its request (and the model it carries): both go now,
    // while the engine's state is still there.
    kor::Loader::ResetForTesting();
    kor::MyGameSever::Instance().Bind(nullptr);
    httpClient.reset();
    backend->Shutdown();
    engine::Log::Info("kor5 stopped");
    return exitCode;
}
