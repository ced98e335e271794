// The first scene drawn by the SDL backend in a real X11 window (a private Xvfb server), and the same
// scene drawn headless on SDL's offscreen driver: both frames must show it (see FirstScene.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/FirstScene.h"
#include "engine/XvfbServer.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;
using engine::test::FirstSceneHeight;
using engine::test::FirstSceneWidth;

// Draws one scene through the SDL backend in two ways, in an X11 window and on the offscreen
// driver, and hands both images to the same check. The windowed fixture starts a private X server,
// points the environment at it and then initialises the backend; both tests step the harness clock
// before running a frame. The windowed image comes back through a PNG on disk, the headless one
// straight from ReadFrame. Both backends take their options from this function and differ in the
// headless flag alone.
BackendOptions FirstSceneOptions(bool headless) {
    BackendOptions options;
    options.headless = headless;
    options.width = FirstSceneWidth;
    options.height = FirstSceneHeight;
    options.title = "first scene";
    return options;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.Start(FirstSceneWidth, FirstSceneHeight))
            GTEST_SKIP() << "no X server for a window test: " << xvfb.Error();
        // The environment has to be ready before Initialize, because SDL chooses its video driver
        // and display when it starts. A leftover SDL_VIDEODRIVER could force another driver than
        // x11.
        setenv("DISPLAY", xvfb.Display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card in CI; the window is what is tested
        backend = std::make_unique<Sdl2Backend>(true);
        ASSERT_TRUE(backend->Initialize(FirstSceneOptions(false)));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp has skipped, and then no backend was made.
        if (backend) backend->Shutdown();
    }

    // Declared first so that it is destroyed last: the X server outlives the backend connected to
    // it.
    engine::testing::XvfbServer xvfb;
    engine::testing::Harness harness;
    std::unique_ptr<Sdl2Backend> backend;
};

TEST_F(WindowTest, FirstSceneIsDrawnInARealWindow) {
    EXPECT_STREQ(backend->VideoDriver(), "x11");
    EXPECT_EQ(Screen::Width(), FirstSceneWidth);
    EXPECT_EQ(Screen::Height(), FirstSceneHeight);
    const engine::test::FirstSceneAssets assets;
    ASSERT_TRUE(assets.Loaded());
    const auto scene = engine::test::BuildFirstScene(assets);

    // Two frames (the first wakes everything up); the second one's screenshot is checked.
    const std::filesystem::path shot = std::filesystem::path(KOR5_BINARY_DIR) / "first_scene.png";
    // A picture left by an earlier run would let the load below succeed even if nothing was
    // captured.
    std::filesystem::remove(shot);
    harness.Advance(1.0 / 60);
    Engine::RunFrame(backend.get());
    // This leaves a request that the next RunFrame serves, which is why HasRequest must be false
    // after it.
    ScreenCapture::CaptureScreenshot(shot);
    harness.Advance(1.0 / 60);
    Engine::RunFrame(backend.get());
    EXPECT_FALSE(ScreenCapture::HasRequest());
    const auto image = ImageCodec::Load(shot);
    ASSERT_TRUE(image.has_value()) << shot;
    SCOPED_TRACE("screenshot " + shot.string());
    engine::test::ExpectFirstScene(*image, scene);
}

TEST(HeadlessSdlTest, SameSceneDrawsTheSameFrameOnTheOffscreenDriver) {
    engine::testing::Harness harness;
    Sdl2Backend backend;
    ASSERT_TRUE(backend.Initialize(FirstSceneOptions(true)));
    EXPECT_STREQ(backend.VideoDriver(), "offscreen");
    EXPECT_TRUE(backend.GetRenderer()->IsSoftware());
    const engine::test::FirstSceneAssets assets;
    ASSERT_TRUE(assets.Loaded());
    const auto scene = engine::test::BuildFirstScene(assets);
    harness.Advance(1.0 / 60);
    Engine::RunFrame(&backend);
    harness.Advance(1.0 / 60);
    Engine::RunFrame(&backend);
    const auto frame = backend.ReadFrame();
    ASSERT_TRUE(frame.has_value());
    engine::test::ExpectFirstScene(*frame, scene);
    backend.Shutdown();
}

}  // namespace
