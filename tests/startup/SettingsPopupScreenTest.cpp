// The settings popup as the player sees it in a real window (a private Xvfb server): opened from the
// game scene's settings button in English, then again after switching the game to Farsi. Each frame
// is kept as a screenshot (settings_popup_English.png, settings_popup_Farsi.png in the build folder)
// and probed: the panel over the dimmed game scene, the header's text, and a header that changed with
// the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/XvfbServer.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/core/Engine.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "startup/StartupFlowSupport.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/LanguageItem.h"
#include "presentation/popups/SettingsPopup.h"

namespace kor {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
// The settings button in the top right corner; the popup's panel of 760 x 600 in the middle.
constexpr engine::Vector2 SettingsButtonPoint{1170, 664};
// In Farsi the display is mirrored: the settings button stands top left.
constexpr engine::Vector2 MirroredSettingsButtonPoint{Width - 1170, 664};
constexpr int PanelLeft = 260, PanelTop = 60, PanelRight = 1020;
// The header's band at the top of the panel (image rows from the top).
constexpr int HeaderTop = 72, HeaderBottom = 132, HeaderLeft = 336, HeaderRight = 944;

bool IsInk(engine::Color32 pixel) { return pixel.r < 110 && pixel.g < 110 && pixel.b < 110; }

class SettingsPopupScreenTest : public testing::StartupFlowFixture {
protected:
    void SetUp() override {
        if (!_xvfb.Start(Width, Height)) GTEST_SKIP() << "no X server for a window test: " << _xvfb.Error();
        setenv("DISPLAY", _xvfb.Display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        StartupFlowFixture::SetUp();
        _backend = std::make_unique<engine::Sdl2Backend>(true);
        engine::BackendOptions options;
        options.width = Width;
        options.height = Height;
        options.title = "settings popup";
        ASSERT_TRUE(_backend->Initialize(options));
    }
    void TearDown() override {
        if (_backend) _backend->Shutdown();
        _backend.reset();
        if (!IsSkipped()) StartupFlowFixture::TearDown();
    }

    // Opens the settings from the game scene and lets the background's fade end.
    SettingsPopup& OpenSettings(engine::Vector2 button = SettingsButtonPoint) {
        EXPECT_TRUE(RunUntil([] { return engine::GameObject::Find("Backdrop") == nullptr; }));
        Click(button);
        auto* popup = Find<SettingsPopup>();
        EXPECT_TRUE(popup != nullptr && popup->IsOpen());
        Harness().Step(10, 0.05f);
        return *popup;
    }
    // Two drawn frames; the second one's screenshot, kept under the name.
    std::optional<engine::PixelImage> Screenshot(const std::string& name) {
        const std::filesystem::path shot = std::filesystem::path(KOR5_BINARY_DIR) / (name + ".png");
        std::filesystem::remove(shot);
        Harness().Advance(1.0 / 60);
        engine::Engine::RunFrame(_backend.get());
        engine::ScreenCapture::CaptureScreenshot(shot);
        Harness().Advance(1.0 / 60);
        engine::Engine::RunFrame(_backend.get());
        return engine::ImageCodec::Load(shot);
    }
    // Whether a band of the frame lies under the dimmed background. The world map's clouds drift
    // between the two screenshots, so no single pixel is compared with itself: instead the scene is
    // bright somewhere in the band (sea and clouds both have a channel far above 150) and nothing in
    // the dimmed frame's band comes near that (the background halves every channel).
    static void ExpectDimmed(const engine::PixelImage& frame, const engine::PixelImage& scene, int left, int top, int right, int bottom) {
        int brightestScene = 0, brightestFrame = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const engine::Color32 plain = scene.At(x, y), dimmed = frame.At(x, y);
                brightestScene = std::max({brightestScene, int(plain.r), int(plain.g), int(plain.b)});
                brightestFrame = std::max({brightestFrame, int(dimmed.r), int(dimmed.g), int(dimmed.b)});
            }
        EXPECT_GT(brightestScene, 180) << "the scene is dark there already";
        EXPECT_LT(brightestFrame, 150) << "not dimmed in " << left << "," << top << " - " << right << "," << bottom;
    }
    static void ExpectSettingsPopup(const engine::PixelImage& frame, const engine::PixelImage& scene) {
        ASSERT_EQ(frame.Width, Width);
        ASSERT_EQ(frame.Height, Height);
        // The panel's cream inside its left edge, below the header.
        const engine::Color32 panel = frame.At(PanelLeft + 12, PanelTop + 200);
        EXPECT_GT(panel.r, 230);
        EXPECT_GT(panel.g, 220);
        EXPECT_GT(panel.b, 190);
        // Beside the panel the game scene lies under the dimmed background.
        ExpectDimmed(frame, scene, 20, 160, PanelLeft - 20, Height - 20);
        // Right of the panel.
        ExpectDimmed(frame, scene, PanelRight + 20, 160, Width - 20, Height - 20);
        // The header's text.
        int ink = 0;
        for (int y = HeaderTop; y < HeaderBottom; ++y)
            for (int x = HeaderLeft; x < HeaderRight; ++x) ink += IsInk(frame.At(x, y)) ? 1 : 0;
        EXPECT_GT(ink, 150) << "no header text";
    }

    engine::testing::XvfbServer _xvfb;
    std::unique_ptr<engine::Sdl2Backend> _backend;
};

TEST_F(SettingsPopupScreenTest, TheSettingsPopupInEnglishAndInFarsi) {
    StartToGameScene();
    // The island's camera glides in to its opening zoom first: the scenes compared stand still.
    EXPECT_TRUE(RunUntil([] { return engine::GameObject::Find("Backdrop") == nullptr; }));
    Harness().RunFor(1.5);
    const auto scene = Screenshot("settings_popup_scene");
    ASSERT_TRUE(scene.has_value());
    SettingsPopup& english = OpenSettings();
    const auto englishFrame = Screenshot("settings_popup_English");
    ASSERT_TRUE(englishFrame.has_value());
    {
        SCOPED_TRACE("English");
        ExpectSettingsPopup(*englishFrame, *scene);
    }

    // Farsi, chosen in the popup's language tab and confirmed.
    english.OnLanguageClicked();
    for (const auto& row : english.LanguageRows())
        if (row.Get()->LinkedCulture()->Identifier() == "Farsi") row.Get()->OnClicked();
    ASSERT_NE(Find<GenericPopup>(), nullptr);
    Find<GenericPopup>()->OnGreenButtonClicked();
    ASSERT_TRUE(RunUntil([] {
        auto* game = Find<GameBootstrapper>();
        return game != nullptr && game->Model() != nullptr && !Loader::IsLoading() && engine::SceneManager::SceneCount() == 1 &&
               Localization::CurrentCulture()->Identifier() == "Farsi";
    }));
    EXPECT_TRUE(RunUntil([] { return engine::GameObject::Find("Backdrop") == nullptr; }));
    Harness().RunFor(1.5);
    OpenSettings(MirroredSettingsButtonPoint);
    const auto farsiFrame = Screenshot("settings_popup_Farsi");
    ASSERT_TRUE(farsiFrame.has_value());
    {
        SCOPED_TRACE("Farsi");
        ExpectSettingsPopup(*farsiFrame, *scene);
    }

    // The header reads differently.
    int changed = 0;
    for (int y = HeaderTop; y < HeaderBottom; ++y)
        for (int x = HeaderLeft; x < HeaderRight; ++x)
            changed += IsInk(englishFrame->At(x, y)) != IsInk(farsiFrame->At(x, y)) ? 1 : 0;
    EXPECT_GT(changed, 100);
}

}  // namespace
}  // namespace kor
