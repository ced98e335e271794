// The game executable: picks the backend (window or headless) and runs the first scene.
//   kor5 [--headless] [--quit-after SECONDS]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/backend/BackendFactory.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace {

constexpr std::string_view FirstSceneName = "First";

struct Options {
    bool headless = false;
    double quitAfter = -1.0;  // seconds of real time; negative: run until quit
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

    // The first scene only starts the machinery; until the game brings its own, it is empty.
    if (!engine::SceneManager::IsRegistered(FirstSceneName)) {
        engine::SceneManager::Register(std::string(FirstSceneName), [](engine::Scene) {});
    }
    engine::SceneManager::LoadSceneAsync(FirstSceneName);

    const double quitAfter = options.quitAfter;
    const int exitCode = engine::Engine::Run(*backend, [quitAfter] {
        return quitAfter >= 0.0 && engine::Time::RealtimeSinceStartup() >= quitAfter;
    });
    backend->Shutdown();
    engine::Log::Info("kor5 stopped");
    return exitCode;
}
