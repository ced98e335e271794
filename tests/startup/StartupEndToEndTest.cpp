// The game executable, headless, on a data folder of its own and driven by play scripts: it reaches
// the game scene, saves the running game when it quits, and a second run continues the saved game
// (balances, level and play time as they were saved). The same script on a fresh folder gives the
// same save every time.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "currency/Currencies.h"
#include "devserver/publisher/PublisherServer.h"
#include "publisher/MyGameSever.h"
#include "engine/XvfbServer.h"
#include "engine/render/ImageCodec.h"
#include "engine/play/PlayRunner.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "foundation/time/ClockTestSupport.h"

namespace kor {
namespace {

struct GameRun {
    int ExitCode = -1;
    std::vector<std::string> Lines;
    // Seconds from the start of the process to the first line containing the text.
    std::optional<double> SecondsUntil(std::string_view text) const {
        for (std::size_t i = 0; i < Lines.size(); ++i)
            if (Lines[i].find(text) != std::string::npos) return _times[i];
        return std::nullopt;
    }
    std::vector<double> _times;
};

class StartupEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        _server.SetDate(testing::HttpDate(DateTime::FromSystemClock(engine::SystemClock::UtcNow())));
        ASSERT_GT(_publisherServer.Start(), 0);
        _publisher = _publisherServer.Url();
    }
    void TearDown() override { StorageController::Shutdown(); }

    // Runs the executable headless with a play script until it quits; every log line is timed on
    // arrival.
    // `display`: in a window on that X server instead of headless.
    // `environment`: more variables for the game ("NAME='value' ...").
    GameRun RunGame(const std::filesystem::path& script, const std::filesystem::path& data,
                    const std::string& display = "", const std::string& environment = "") {
        StorageController::Shutdown();  // the test's own view of the files is read again afterwards
        return Launch(script, data, display, environment);
    }
    GameRun RunGame(const std::filesystem::path& script) { return RunGame(script, _data.Path()); }
    // RunGame without touching the test's own state, so that two games can run side by side.
    // `publisher`: the publisher's server of the run (empty: the fixture's).
    GameRun Launch(const std::filesystem::path& script, const std::filesystem::path& data,
                   const std::string& display = "", const std::string& environment = "",
                   const std::string& publisher = "") const {
        const std::string command =
            "env -u KOR5_QUIET_LOG -u DISPLAY SDL_AUDIODRIVER=dummy LANGUAGE=en_US " +
            // In a window (sanitizer builds): the X11 client libraries keep a few allocations to the end
            // of the process whose origin the leak checker cannot trace; the headless runs of the same
            // script check the game's own code for leaks.
            (display.empty() ? std::string()
                             : "DISPLAY='" + display + "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ") +
            environment + (environment.empty() ? "" : " ") + "KOR5_DATA_DIR='" + data.string() +
            "' KOR5_GAMESERVER_HOST='" + _server.Url() + "' KOR5_WEBSERVICE_HOST='" + _server.Url() +
            "/' KOR5_PUBLISHER_HOST='" + (publisher.empty() ? _publisher : publisher) + "' '" +
            std::string(KOR5_BINARY_DIR) + "/kor5' " + (display.empty() ? "--headless " : "") + "--play '" +
            script.string() + "' --play-output '" + _output.Path() + "' 2>&1";
        GameRun run;
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            run.Lines.emplace_back(buffer);
            run._times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        const int status = ::pclose(pipe);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // A script of the test's own.
    std::filesystem::path WriteScript(const std::string& name, const std::string& text) {
        const std::filesystem::path file = _output / name;
        std::ofstream(file) << text;
        return file;
    }
    // Skips the splash, taps play, and quits on the game scene.
    std::filesystem::path ToTheGameScene() {
        return WriteScript("to-the-game.play",
                           "wait until loaded SplashBrightmoor\n"
                           "tap 1196 668\n"
                           "wait until not object SplashCanvas\n"
                           "wait until active PlayButton\n"
                           "tap 50% 80%\n"
                           "wait until scene Game\n"
                           "wait 30\n"
                           "quit\n");
    }

    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The save as the game left it in its folder.
    void OpenSave() { StorageController::Initialize(_data / "Storage"); }
    static StorageDictionary GameState() { return StorageController::GameRoot().GetStorageDict("GameState"); }

    testing::TempFolder _data;
    testing::TempFolder _output;
    testing::TimeServer _server;
    // The publisher's server of the runs (the login every start waits for, and the saves), with
    // the game's own key; not the development server's default port, where another run's server
    // may answer.
    devserver::PublisherServer _publisherServer;
    std::string _publisher;
};

TEST_F(StartupEndToEndTest, ReachesTheGameSceneAndContinuesTheSavedGameInTheNextRun) {
    const GameRun first = RunGame(ToTheGameScene());
    ASSERT_EQ(first.ExitCode, 0) << ::testing::PrintToString(first.Lines);
    const auto welcome = first.SecondsUntil("Welcome scene initialised");
    const auto game = first.SecondsUntil("Game scene initialised");
    ASSERT_TRUE(welcome.has_value()) << ::testing::PrintToString(first.Lines);
    ASSERT_TRUE(game.has_value()) << ::testing::PrintToString(first.Lines);
    EXPECT_LT(*welcome, *game);
    // (How fast it comes up is a benchmark's matter: the run is driven by its script, not a clock.)

    // The quit saved the new game (its start balance; the level is stored once it changes) and the
    // device's settings.
    ASSERT_TRUE(std::filesystem::exists(_data / "Storage/Data1"));
    OpenSave();
    ASSERT_TRUE(StorageController::GameRoot().Contains("GameState"));
    EXPECT_FALSE(GameState().Contains("Level"));
    const Currencies startBalance(GameState().GetStorageDict("EarnedBalance"));
    EXPECT_FALSE(startBalance.IsEmpty());
    EXPECT_TRUE(StorageController::DeviceRoot().GetStorageDict("Settings").Contains("CultureIdentifier"));

    // A game further on whose upload did not reach the publisher's server (the save is marked so):
    // the next run must continue it, not take the server's older state, and send it up.
    const std::vector<devserver::PublisherStore::Account> accounts = _publisherServer.Accounts();
    ASSERT_EQ(accounts.size(), 1u);
    GameState().Set("Level", std::int32_t{7});
    GameState().Set("EarnedBalance", Currencies::Parse("Cash,12345,Gold,67,XP,2500"));
    GameState().Set("TotalMinutesPlayed", std::int64_t{42});
    StorageController::DeviceRoot().Set(MyGameSever::NotOnServerKey, accounts[0].userId);
    ASSERT_TRUE(StorageController::Save());

    const GameRun second = RunGame(ToTheGameScene());
    ASSERT_EQ(second.ExitCode, 0) << ::testing::PrintToString(second.Lines);
    ASSERT_TRUE(second.SecondsUntil("Game scene initialised").has_value()) << ::testing::PrintToString(second.Lines);
    OpenSave();
    EXPECT_EQ(GameState().Get<std::int32_t>("Level", 0), 7);
    EXPECT_EQ(Currencies(GameState().GetStorageDict("EarnedBalance")), Currencies::Parse("Cash,12345,Gold,67,XP,2500"));
    EXPECT_EQ(GameState().Get<std::int64_t>("TotalMinutesPlayed", 0), 42);
    const std::optional<std::string> uploaded = _publisherServer.SaveOf(accounts[0].userId);
    ASSERT_TRUE(uploaded.has_value());
    EXPECT_EQ(StorageController::StringToStorage(*uploaded)
                  .GetStorageDict(std::string(StorageController::GameRootKey))
                  .GetStorageDict("GameState")
                  .Get<std::int32_t>("Level", 0),
              7);
}

TEST_F(StartupEndToEndTest, TheSameScriptGivesTheSameSaveTwiceInARow) {
    // The server's clock stands where the scripted run's clock starts, as tools/play sets it.
    const DateTime start = DateTime::FromSystemClock(
        engine::SystemClock::TimePoint(std::chrono::seconds(engine::PlayRunner::StartUnixSeconds)));
    _server.SetDate(testing::HttpDate(start));
    const std::filesystem::path script = std::filesystem::path(KOR5_SOURCE_DIR) / "tests/play/start.play";
    testing::TempFolder second;
    // Side by side: each game plays on its own frame clock and data folder, so running both at once
    // changes nothing of what they play, and takes half the time on two cores.
    StorageController::Shutdown();
    // Each with a publisher's server of its own: the same player on one server would find the
    // other run's save there.
    devserver::PublisherServer otherPublisher;
    ASSERT_GT(otherPublisher.Start(), 0);
    GameRun one;
    std::thread first([&] { one = Launch(script, _data.Path()); });
    const GameRun two = Launch(script, second.Path(), "", "", otherPublisher.Url());
    first.join();
    ASSERT_EQ(one.ExitCode, 0) << ::testing::PrintToString(one.Lines);
    ASSERT_EQ(two.ExitCode, 0) << ::testing::PrintToString(two.Lines);

    const std::string saveOne = Bytes(_data / "Storage/Data1");
    ASSERT_FALSE(saveOne.empty());
    EXPECT_TRUE(saveOne == Bytes(second / "Storage/Data1")) << "the two runs saved different games";
    // Both played the same frames (their logs name the frame of every step).
    auto steps = [](const GameRun& run) {
        std::vector<std::string> lines;
        for (const std::string& line : run.Lines)
            if (line.find("play: line") != std::string::npos) lines.push_back(line);
        return lines;
    };
    EXPECT_EQ(steps(one), steps(two));
    EXPECT_FALSE(steps(one).empty());
}

TEST_F(StartupEndToEndTest, TheStartScriptInARealWindowLeavesScreenshotsOfTheSplashTheWelcomeAndTheGame) {
    engine::testing::XvfbServer xvfb;
    if (!xvfb.Start(1280, 720)) GTEST_SKIP() << "no X server for a window: " << xvfb.Error();
    const std::filesystem::path script = std::filesystem::path(KOR5_SOURCE_DIR) / "tests/play/start.play";
    const GameRun run = RunGame(script, _data.Path(), xvfb.Display());
    ASSERT_EQ(run.ExitCode, 0) << ::testing::PrintToString(run.Lines);
    bool windowed = false;
    for (const std::string& line : run.Lines) windowed = windowed || line.find("video x11") != std::string::npos;
    EXPECT_TRUE(windowed) << ::testing::PrintToString(run.Lines);
    // The window carries the name the splash and the welcome screen show.
    bool titled = false;
    const std::string window = "window \"" + std::string(NativeGameVersion::GameTitle) + "\"";
    for (const std::string& line : run.Lines) titled = titled || line.find(window) != std::string::npos;
    EXPECT_TRUE(titled) << ::testing::PrintToString(run.Lines);
    // Each scene in its own colours: the sky above the splash's and the welcome's title; in the game
    // scene the first island's meadow, on which its camera stands (a green of the grass pictures).
    struct Shot {
        const char* Name;
        int X, Y;
        engine::Color32 Expected;
    };
    const Shot shots[] = {
        {"splash.png", 20, 20, engine::Color32(125, 199, 242, 255)},
        {"welcome.png", 20, 20, engine::Color32(125, 199, 242, 255)},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.Name);
        const auto image = engine::ImageCodec::Load(_output / shot.Name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->Width, 1280);
        EXPECT_EQ(image->Height, 720);
        const engine::Color32 pixel = image->At(shot.X, shot.Y);
        EXPECT_NEAR(pixel.r, shot.Expected.r, 2);
        EXPECT_NEAR(pixel.g, shot.Expected.g, 2);
        EXPECT_NEAR(pixel.b, shot.Expected.b, 2);
    }
    const auto game = engine::ImageCodec::Load(_output / "game.png");
    ASSERT_TRUE(game.has_value());
    ASSERT_EQ(game->Width, 1280);
    ASSERT_EQ(game->Height, 720);
    const engine::Color32 meadow = game->At(640, 400);
    EXPECT_GT(meadow.g, meadow.r + 20) << "the middle of the game scene is not the island's grass";
    EXPECT_GT(meadow.g, meadow.b + 40) << "the middle of the game scene is not the island's grass";
}

TEST_F(StartupEndToEndTest, AScriptThatCannotBeReadStopsTheGameBeforeItStartsAndAFailedStepEndsIt) {
    const GameRun unreadable = RunGame(WriteScript("bad.play", "# a fault on line 2\ntapp 1 2\nquit\n"));
    EXPECT_EQ(unreadable.ExitCode, 2) << ::testing::PrintToString(unreadable.Lines);
    ASSERT_EQ(unreadable.Lines.size(), 1u) << ::testing::PrintToString(unreadable.Lines);  // nothing started
    EXPECT_NE(unreadable.Lines[0].find("bad.play:2: unknown step 'tapp'"), std::string::npos) << unreadable.Lines[0];
    EXPECT_FALSE(std::filesystem::exists(_data / "Storage"));

    const GameRun missing = RunGame(_output / "no-such.play");
    EXPECT_EQ(missing.ExitCode, 2);
    ASSERT_EQ(missing.Lines.size(), 1u) << ::testing::PrintToString(missing.Lines);
    EXPECT_NE(missing.Lines[0].find("no-such.play: cannot read the play script"), std::string::npos);

    const GameRun failed = RunGame(WriteScript("fails.play", "wait until scene Welcome\nwait until active PlayButton\nexpect level 9\nquit\n"));
    EXPECT_EQ(failed.ExitCode, 1) << ::testing::PrintToString(failed.Lines);
    EXPECT_TRUE(failed.SecondsUntil("kor5: play: " + (_output / "fails.play") +
                                    ":3: expect level 9: expected, but it does not hold (the level is 1)"))
        << ::testing::PrintToString(failed.Lines);
    EXPECT_TRUE(failed.SecondsUntil("kor5 stopped"));  // the game's own shutdown
}

// A broken installation without its configuration: the start stops with a clear error in the log,
// no crash report (no exception is logged) and a non-zero exit status a launcher can see.
TEST_F(StartupEndToEndTest, AMissingConfigurationIsAFatalErrorWithExitStatusOne) {
    testing::TempFolder content;
    for (const auto& entry : std::filesystem::directory_iterator(KOR5_CONTENT_DIR))
        if (entry.path().filename() != "kor5.objects.properties")
            std::filesystem::create_symlink(entry.path(), content / entry.path().filename().string());
    const GameRun run = RunGame(ToTheGameScene(), _data.Path(), "", "KOR5_CONTENT_DIR='" + content.Path() + "'");
    EXPECT_EQ(run.ExitCode, 1) << ::testing::PrintToString(run.Lines);
    EXPECT_TRUE(run.SecondsUntil("[Error] configuration 'kor5.objects.properties' not found").has_value())
        << ::testing::PrintToString(run.Lines);
    EXPECT_FALSE(run.SecondsUntil("[Exception]").has_value()) << ::testing::PrintToString(run.Lines);
    EXPECT_FALSE(run.SecondsUntil("Game scene initialised").has_value());
}

}  // namespace
}  // namespace kor
