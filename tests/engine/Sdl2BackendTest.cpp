// The SDL backend's platform side, headless (offscreen video, dummy audio): SDL events become engine
// input (keys with the back key, mouse clicks on the right spot, fingers with their own ids), window
// and application state, screen size, and screenshots.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/events/EventHandlers.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/events/PointerEventData.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/events/StandaloneInputModule.h"

namespace {

using namespace engine;

// Records the position of each click the event system delivers to its object. The list belongs to
// the caller and is held by reference, so it must outlive the last click.
class Clicks : public Component, public IPointerClickHandler {
public:
    explicit Clicks(std::vector<Vector2>& at) : _at(at) {}
    void OnPointerClick(PointerEventData& data) override { _at.push_back(data.Position); }

private:
    std::vector<Vector2>& _at;
};

// Each test pushes SDL events into the real SDL queue, runs a frame and then reads the engine's
// state. The fixture's constructor cannot stop a test with a fatal assertion, so it keeps the
// result in started and each test asserts that first.
class Sdl2BackendTest : public ::testing::Test {
protected:
    Sdl2BackendTest() {
        BackendOptions options;
        options.headless = true;
        options.width = 640;
        options.height = 480;
        started = backend.Initialize(options);
    }
    // The destructor body runs before any member is destroyed, so the backend shuts down while the
    // harness still exists.
    ~Sdl2BackendTest() override { backend.Shutdown(); }

    // Moves the harness clock on by a sixtieth of a second, then runs one engine frame. Events
    // pushed before the call are handled in that frame, so tests check their effect right after
    // it.
    void Frame() {
        harness.Advance(1.0 / 60);
        Engine::RunFrame(&backend);
    }
    // SDL_PushEvent copies the event and returns 1 only when it was queued; 0 means a filter
    // dropped it. A failed ASSERT leaves this helper but not the test that called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Only the key symbol is filled in; the scancode stays zero, so these events exercise a
    // mapping by symbol. A nonzero repeat marks a press as an auto-repeat.
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // Takes window coordinates with y counted down from the top. The zero in which marks a real
    // mouse; SDL uses SDL_TOUCH_MOUSEID there for mouse events it makes from touches.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y counted down, not
    // as pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // Declared before the backend, so it is built first and destroyed last.
    engine::testing::Harness harness;
    Sdl2Backend backend;
    bool started = false;
};

TEST_F(Sdl2BackendTest, StartsHeadlessOnTheOffscreenDriverWithItsScreenSize) {
    ASSERT_TRUE(started);
    EXPECT_TRUE(backend.IsHeadless());
    EXPECT_STREQ(backend.VideoDriver(), "offscreen");
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);
}

TEST_F(Sdl2BackendTest, KeysIncludingTheBackKeyBecomeEngineKeys) {
    ASSERT_TRUE(started);
    Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Push(Key(SDL_KEYUP, SDLK_AC_BACK));
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, 1));  // a repeat of a key never pressed here: ignored
    Frame();
    // The release and the stray repeat went through the same frame: the first must register, the
    // second must not leave Return held.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    // The real Escape key shares its engine key with the back key. The back key was released a
    // frame earlier, so this counts as a new press.
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(Sdl2BackendTest, MouseClicksLandWhereTheyWereMade) {
    ASSERT_TRUE(started);
    GameObject& events = GameObject::Create("events");
    events.AddComponent<EventSystem>();
    events.AddComponent<StandaloneInputModule>();
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    // A 40 x 40 button in the top-left corner of the window.
    GameObject& button = GameObject::Create("button", canvas.GetTransform());
    RectTransform& rect = button.AddComponent<RectTransform>();
    // Anchors and pivot all sit at the parent's top-left corner, so the button covers x 0 to 40
    // and, counted from the bottom of the 480 pixel screen, y 440 to 480.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({40, 40});
    button.AddComponent<Image>();
    std::vector<Vector2> clicks;
    button.AddComponent<Clicks>(clicks);
    Frame();
    // SDL counts y down from the top; the engine up from the bottom.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // Press and release are given a frame each, so the press is handled before the release that
    // completes the click.
    Frame();
    Push(Mouse(SDL_MOUSEBUTTONUP, 10, 20));
    Frame();
    ASSERT_EQ(clicks.size(), 1u);
    // SDL's y of 20 becomes 480 - 20 = 460, which lies inside the button's 440 to 480.
    EXPECT_EQ(clicks[0], Vector2(10, 460));
    // The bottom-left corner of the window misses the button.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 470));
    Frame();
    Push(Mouse(SDL_MOUSEBUTTONUP, 10, 470));
    Frame();
    // Here y becomes 480 - 470 = 10, far below the button. Without the flip 470 would have hit it,
    // so the unchanged count also checks the direction of y.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Sdl2BackendTest, FingersGetSmallIdsReusedAfterLifting) {
    ASSERT_TRUE(started);
    Push(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 4242, 0.75f, 0.25f));
    Frame();
    auto touches = PointerInput::Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].FingerId, 0);
    // x is 0.25 * 640 = 160 and y is (1 - 0.5) * 480 = 240. The second finger gives 0.75 * 640 =
    // 480 and (1 - 0.25) * 480 = 360.
    EXPECT_EQ(touches[0].Position, Vector2(160, 240));
    EXPECT_EQ(touches[1].FingerId, 1);
    EXPECT_EQ(touches[1].Position, Vector2(480, 360));
    Push(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    Frame();
    // A lifted finger is still listed in the frame of its release, with phase Ended, so that
    // readers can see it go.
    ASSERT_EQ(PointerInput::Touches().size(), 2u);
    EXPECT_EQ(PointerInput::Touches()[0].Phase, TouchPhase::Ended);
    Push(Finger(SDL_FINGERDOWN, 777, 0.5f, 0.5f));  // takes the lifted finger's id
    Frame();
    touches = PointerInput::Touches();
    ASSERT_EQ(touches.size(), 2u);
    // The ended touch has left the list and the new one joined at the end, so a touch's index is
    // not its FingerId.
    EXPECT_EQ(touches[0].FingerId, 1);
    EXPECT_EQ(touches[1].FingerId, 0);
    EXPECT_EQ(touches[1].Phase, TouchPhase::Began);
    // Touches are not turned into mouse input as well.
    EXPECT_FALSE(PointerInput::GetMouseButton(0));
}

TEST_F(Sdl2BackendTest, WindowAndApplicationEventsReachTheEngine) {
    ASSERT_TRUE(started);
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_FALSE(Application::IsFocused());
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    Frame();
    EXPECT_TRUE(Application::IsPaused());
    // Both events are handled in one frame: pause and focus are separate states, and each must be
    // cleared by its own event.
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Frame();
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());
    // Checked before the quit event is pushed, so the later true can only come from that event and
    // not from minimizing or losing focus.
    EXPECT_FALSE(backend.IsCloseRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(backend.IsCloseRequested());
}

TEST_F(Sdl2BackendTest, ScreenFollowsTheWindowSize) {
    ASSERT_TRUE(started);
    ASSERT_NE(backend.GetWindow(), nullptr);
    // Resizes the SDL window itself and pushes no event by hand; the engine must pick up the new
    // size within the next frame.
    SDL_SetWindowSize(backend.GetWindow(), 360, 640);  // turned to portrait
    Frame();
    EXPECT_EQ(Screen::Width(), 360);
    EXPECT_EQ(Screen::Height(), 640);
}

TEST_F(Sdl2BackendTest, ScreenshotOfTheDrawnFrame) {
    ASSERT_TRUE(started);
    const std::filesystem::path shot = std::filesystem::path(KOR5_BINARY_DIR) / "sdl2_backend_screenshot.png";
    // Removes a picture left by an earlier run, which would otherwise let the load below succeed
    // with nothing captured. A file that is not there is no error.
    std::filesystem::remove(shot);
    // This only files a request; the picture is written during the following frame.
    ScreenCapture::CaptureScreenshot(shot);
    Frame();
    const auto image = ImageCodec::Load(shot);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width, 640);
    EXPECT_EQ(image->Height, 480);
    // No camera: the frame is black.
    EXPECT_EQ(image->At(320, 240), Color32(0, 0, 0, 255));
    // A folder that does not exist: an error, no crash, and the request is used up.
    harness.Log().Clear();
    ScreenCapture::CaptureScreenshot(std::filesystem::path(KOR5_BINARY_DIR) / "no such folder" / "shot.png");
    Frame();
    EXPECT_FALSE(ScreenCapture::HasRequest());
    EXPECT_TRUE(harness.Log().Contains(LogType::Error, "shot.png"));
}

}  // namespace
