// The application (static facade): quitting (also on a fatal error), the life-cycle notifications the platform sends
// (pause, focus, low memory; the backend calls the Notify functions), the persistent data folder
// and the development-build flag.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Application {
public:
    // Asks the loop to end after the current frame. Components then get OnApplicationQuit, and the
    // scenes are destroyed.
    static void Quit();
    static bool IsQuitRequested();

    // Ends the run because of a fatal error (see FatalError): logs the message as an error, asks the
    // loop to end and makes the exit status 1. The first message is kept for the player to read.
    static void Fail(const std::string& message);
    // The exit status of the run: 0 unless Fail was called.
    static int ExitCode();
    // The message of the first Fail, empty when there was none.
    static const std::string& FatalErrorMessage();
    // True from the quit notifications on.
    static bool IsQuitting();

    // Broadcast to every active and enabled component, in hierarchy order. Repeated states are
    // sent again (the platform decides when to send them).
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyLowMemory();
    // What the last notifications said (not paused and focused at start).
    static bool IsPaused();
    static bool IsFocused();

    // Where the game stores its files: the setter's folder, else $KOR5_DATA_DIR, else
    // $XDG_DATA_HOME/kor5, else ~/.local/share/kor5. The folder is not created here.
    static std::filesystem::path PersistentDataPath();
    // An empty path returns to the default.
    static void SetPersistentDataPath(std::filesystem::path path);
    // Where the game keeps files it can fetch again (downloads): the folder "TemporaryCache" inside
    // the persistent data folder, so that tests that give each run its own data folder also give it
    // its own cache. The folder is not created here.
    static std::filesystem::path TemporaryCachePath() { return PersistentDataPath() / "TemporaryCache"; }

    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // Quit flags and notification states back to start; the data path and build flag are kept
    // unless resetSettings.
    static void Reset(bool resetSettings = false);

private:
    friend class Engine;
    static void SetQuitting(bool quitting);
};

}  // namespace engine
