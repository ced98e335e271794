/*
 * Runs the engine on SDL2: it opens the window, the renderer and the audio, turns SDL events into
 * engine input and application notices, and draws and presents the frames. Initialize has to
 * succeed first; the per-frame calls do nothing while the part they need is absent. Input flows
 * from PollEvents through HandleEvent into the engine, and InjectInput pushes made-up events onto
 * SDL's own queue, so they take that same path. Positions are converted in both directions with
 * the window and pixel sizes that UpdateScreenSize keeps. Shutdown takes everything down in
 * dependency order and also cleans up after a start that failed halfway.
 */
#include "engine/backend/sdl2/Sdl2Backend.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/DeferredAudioDevice.h"
#include "engine/backend/sdl2/SdlAudioDevice.h"
#include "engine/backend/sdl2/SdlMixerLibrary.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/events/PointerInput.h"

namespace engine {

namespace {

// Keys not listed become None, which HandleEvent drops; characters come in separately as
// SDL_TEXTINPUT.
KeyCode ToKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // Android's back key arrives as AC_BACK
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        default:
            return KeyCode::None;
    }
}

// The key the device sends for an engine key (the first of ToKeyCode's keys for it).
SDL_Keycode ToSdlKey(KeyCode key) {
    // Keep this in step with ToKeyCode: a key missing here ends as SDLK_UNKNOWN, and InjectInput
    // then refuses it.
    switch (key) {
        case KeyCode::Escape:
            return SDLK_ESCAPE;
        case KeyCode::Return:
            return SDLK_RETURN;
        case KeyCode::Space:
            return SDLK_SPACE;
        case KeyCode::Backspace:
            return SDLK_BACKSPACE;
        case KeyCode::Tab:
            return SDLK_TAB;
        case KeyCode::LeftArrow:
            return SDLK_LEFT;
        case KeyCode::RightArrow:
            return SDLK_RIGHT;
        case KeyCode::UpArrow:
            return SDLK_UP;
        case KeyCode::DownArrow:
            return SDLK_DOWN;
        case KeyCode::F1:
            return SDLK_F1;
        case KeyCode::F2:
            return SDLK_F2;
        case KeyCode::F3:
            return SDLK_F3;
        case KeyCode::F4:
            return SDLK_F4;
        case KeyCode::Delete:
            return SDLK_DELETE;
        case KeyCode::Home:
            return SDLK_HOME;
        case KeyCode::End:
            return SDLK_END;
        case KeyCode::Shift:
            return SDLK_LSHIFT;
        default:
            return SDLK_UNKNOWN;
    }
}

// The engine counts left 0, right 1, middle 2, while SDL puts the middle button before the right
// one, so the numbers cannot be shifted by a constant. 0 is no SDL button and marks an unknown one
// for InjectInput.
Uint8 ToSdlButton(int button) {
    switch (button) {
        case 0:
            return SDL_BUTTON_LEFT;
        case 1:
            return SDL_BUTTON_RIGHT;
        case 2:
            return SDL_BUTTON_MIDDLE;
        default:
            return 0;
    }
}

// The inverse of ToSdlButton. Other buttons, such as the side ones, give -1 because 0 already
// means left.
int ToButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// The flag matters only for windowed runs; a headless run takes the software renderer in either
// case.
Sdl2Backend::Sdl2Backend(bool softwareRenderer) : _softwareRenderer(softwareRenderer) {}

// Needed even after a failed or absent Initialize: destroying a std::thread that is still joinable
// would end the program, and Shutdown joins it.
Sdl2Backend::~Sdl2Backend() { Shutdown(); }

bool Sdl2Backend::Initialize(const BackendOptions& options) {
    _headless = options.headless;
    // A window is drawn in any case; a headless run draws only when the options ask for it.
    _draw = options.draw || !options.headless;
    // Both flags follow the requested mode, not the fallback below: a run that turns headless for
    // want of a display still draws each frame.
    _sparseDrawing = options.sparseDrawing && options.headless;
    // Headless: the offscreen driver; otherwise SDL's choice (or the environment's), also when an
    // earlier headless backend of this process set the hint.
    if (_headless) {
        // SDL reads this hint while its video starts, so it must be set before SDL_Init.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // Touches stay touches and the mouse stays the mouse: the input module handles both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With the trap on, Android hands the back key to the game as SDLK_AC_BACK, which ToKeyCode
    // maps to Escape, instead of leaving the activity by itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Audio is not started here; that is left to the opener given to the deferred device below.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL could not start its video: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL runs: VideoDriver just below depends on it, and Shutdown calls SDL_Quit
    // only when it is set.
    _sdlStarted = true;
    // Without a display SDL falls back to its offscreen driver: the game would run in a window nobody
    // can see, so it says so and runs headless, as asked for with --headless.
    if (!_headless && std::string_view(VideoDriver()) == "offscreen") {
        Log::Warning("No display: the game runs headless, without a window");
        // From here on _headless decides the window flags, the renderer, the platform services and
        // the audio, so the fallback has to come before them.
        _headless = true;
    }
    // With high DPI allowed the drawable can have more pixels than the window has coordinates,
    // which is why two sizes are kept.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= _headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (_window == nullptr) {
        Log::Error(std::string("SDL could not open a window: ") + SDL_GetError());
        // Undoes the SDL start, so a failed Initialize leaves nothing running.
        Shutdown();
        return false;
    }
    // Text input stays off until a text field takes the focus (SDL starts it with the window on a
    // desktop, which would send every key press as text too).
    SDL_StopTextInput();
    // The cache setting that follows is in megabytes: 64 becomes 64 << 20 = 67108864 bytes, and a
    // negative value becomes 0, as std::max cuts it off. It is widened to 64 bits before the
    // shift, because 2048 megabytes or more would not fit a 32-bit int.
    _renderer = std::make_unique<SdlRenderer>(_window, _softwareRenderer || _headless);
    // The software renderer's cached images: a setting, as what a device can spare differs.
    _renderer->SetImageCacheBytes(static_cast<std::int64_t>(std::max(
                                      0, Settings::GetInt("Render.ImageCacheMegabytes",
                                                          static_cast<int>(SdlRenderer::DefaultImageCacheBytes >> 20))))
                                  << 20);
    // Construction alone does not tell whether a renderer was made, so it is asked before anything
    // relies on it.
    if (!_renderer->Valid()) {
        Shutdown();
        return false;
    }
    // Gives the engine its resolution before the first frame; it needs both the window and the
    // renderer.
    UpdateScreenSize();
    // Asks for the diagonal DPI of display 0 only. When SDL cannot tell, Screen keeps the value it
    // had.
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) Screen::SetDpi(dpi);
    // A desktop window has no notches or system bars: the safe area is the whole screen.
    Screen::SetSafeArea({});
    // Headless runs keep the recording stand-in: no test may reach the desktop's clipboard or browser.
    _services.window = _window;
    // Installed by address, and _services is a member, so Shutdown must uninstall it before this
    // object goes away.
    if (!_headless) PlatformServices::Install(&_services);
    // The mixer's library loads beside the first frames; the device opens with the first sound.
    _mixerLoad = std::thread([] { SdlMixerLibrary::Get(); });
    // The lambda captures this and runs at most once, on the first decode or play. It reads
    // _headless at that moment, so it sees the fallback's value too. A null result is passed on,
    // and the game then stays silent.
    _audio = std::make_unique<DeferredAudioDevice>([this]() -> std::unique_ptr<AudioDevice> {
        // Waits until the library has finished loading before a device is opened on it. Once
        // joined, the thread is no longer joinable, so Shutdown skips its own join.
        if (_mixerLoad.joinable()) _mixerLoad.join();
        std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(_headless);
        Log::Info(std::string("SDL backend: ") + (device ? (device->IsDummy() ? "silent audio" : "audio") : "no audio"));
        return device;
    });
    // The current device is a plain pointer that owns nothing; Shutdown clears it before freeing
    // _audio.
    AudioDevice::SetCurrent(_audio.get());
    Log::Info(std::string("SDL backend: window \"") + SDL_GetWindowTitle(_window) + "\", video " + VideoDriver() +
              ", renderer " + _renderer->DriverName());
    return true;
}

// Never returns null, so callers can build strings from it directly, even before SDL has started.
const char* Sdl2Backend::VideoDriver() const {
    const char* driver = _sdlStarted ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver != nullptr ? driver : "none";
}

// Reads the size in window coordinates, which events use, and in output pixels, which drawing and
// Screen use. On a display scaled by two, a 1280x720 window has 2560x1440 pixels.
void Sdl2Backend::UpdateScreenSize() {
    if (_window == nullptr) return;
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    _renderer->OutputSize(_pixelWidth, _pixelHeight);
    // If the renderer gives no usable size, one pixel per window coordinate is assumed.
    if (_pixelWidth <= 0 || _pixelHeight <= 0) {
        _pixelWidth = _windowWidth;
        _pixelHeight = _windowHeight;
    }
    // Render calls this every frame, so Screen is told only about real changes.
    if (Screen::Width() != _pixelWidth || Screen::Height() != _pixelHeight)
        Screen::SetResolution(_pixelWidth, _pixelHeight);
}

// Turns SDL's arbitrary finger ids into small engine ids. Only a finger going down may get a new
// one; a move or lift of an unknown finger returns -1 and is ignored.
int Sdl2Backend::FingerIdFor(std::int64_t sdlFinger, bool allocate) {
    if (auto it = _fingers.find(sdlFinger); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id no finger on the screen uses, as on a phone.
    int id = 0;
    // With ids 0 and 1 in use, lifting finger 0 frees its id: the next finger down gets 0 while
    // the other one keeps 1. The search ends because the map is finite.
    auto used = [this](int candidate) {
        for (const auto& entry : _fingers) {
            if (entry.second == candidate) return true;
        }
        return false;
    };
    while (used(id)) ++id;
    _fingers[sdlFinger] = id;
    return id;
}

void Sdl2Backend::PollEvents() {
    if (!_sdlStarted) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void Sdl2Backend::HandleEvent(const SDL_Event& event) {
    // Window coordinates to engine screen pixels (y up).
    auto toScreen = [this](float x, float y) {
        // The scale is pixels per window coordinate, or 1 while the window has no size.
        const float sx = _windowWidth > 0 ? static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth) : 1.0f;
        const float sy =
            _windowHeight > 0 ? static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight) : 1.0f;
        // SDL counts y from the top, the engine from the bottom. With 1280x720 coordinates and
        // 2560x1440 pixels, (100, 50) becomes (200, 1440 - 100) = (200, 1340).
        return Vector2{x * sx, static_cast<float>(_pixelHeight) - y * sy};
    };
    switch (event.type) {
        case SDL_QUIT:
            _closeRequested = true;
            break;
        case SDL_APP_LOWMEMORY:
            Application::NotifyLowMemory();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Before the first sound the deferred device only remembers the pause and applies it
            // when it opens.
            if (_audio) _audio->SetPaused(true);
            Application::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (_audio) _audio->SetPaused(false);
            Application::NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (_audio) _audio->SetPaused(true);
                    Application::NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also sends RESTORED when a maximized window returns to its normal size;
                    // the check avoids announcing a resume that had no pause before it.
                    if (Application::IsPaused()) {
                        if (_audio) _audio->SetPaused(false);
                        Application::NotifyPause(false);
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats of a held key are dropped, so the engine sees one press and one release.
            if (event.key.repeat == 0) {
                const KeyCode key = ToKeyCode(event.key.keysym.sym);
                if (key != KeyCode::None) Input::ReportKey(key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_TEXTINPUT:
            Input::ReportTypedText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Skips mouse events that SDL derives from touches, as the finger cases already report
            // those; otherwise one touch would count twice.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                PointerInput::ReportMouseMove(
                    toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                const int button = ToButton(event.button.button);
                if (button >= 0) {
                    PointerInput::ReportMouseButton(
                        button, event.type == SDL_MOUSEBUTTONDOWN,
                        toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports its values with the opposite sign, so multiplying by -1
                // gives the same meaning on every system.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                PointerInput::ReportScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are normalised to the window.
            const Vector2 position = toScreen(event.tfinger.x * static_cast<float>(_windowWidth),
                                              event.tfinger.y * static_cast<float>(_windowHeight));
            // Runs before the phase is chosen, so a finger whose start was never seen is dropped
            // here.
            const int id = FingerIdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (event.type == SDL_FINGERDOWN) {
                PointerInput::ReportTouch(id, TouchPhase::Began, position);
            } else if (event.type == SDL_FINGERMOTION) {
                PointerInput::ReportTouch(id, TouchPhase::Moved, position);
            } else {
                PointerInput::ReportTouch(id, TouchPhase::Ended, position);
                // Frees the id for the next finger; without this, entries would pile up and new
                // fingers would get ever higher ids.
                _fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        default:
            break;
    }
}

void Sdl2Backend::Render() {
    if (!_renderer) return;
    // Done before the early returns, so Screen stays correct in runs that draw nothing.
    UpdateScreenSize();
    // Undrawn: a pending screenshot stays pending (the play runner then reports that none came).
    if (!_draw) return;
    if (_sparseDrawing) {
        // The counter goes up on each call, as it stands left of the ||. With a period of 3, two
        // frames are skipped and the third is drawn. A waiting screenshot forces a draw at once,
        // and the count starts again from there.
        _drawn = ++_framesSinceDrawn >= BackendOptions::SparseDrawingPeriod || ScreenCapture::HasRequest();
        if (!_drawn) return;
        _framesSinceDrawn = 0;
    }
    // Fills _list for the screen and one pass for each camera that renders into a texture.
    _pipeline.Build(_list, _pixelWidth, _pixelHeight);
    // The cameras' textures first: the screen shows this frame's pictures of their scenes.
    for (RenderPipeline::TargetPass& pass : _pipeline.TargetPasses()) _renderer->DrawInto(*pass.Target, pass.List);
    _renderer->Draw(_list);
    // Taken after drawing but before Present, since the back buffer's contents are not reliable
    // once it has been presented.
    if (auto request = ScreenCapture::TakeRequest()) {
        bool saved = false;
        if (auto frame = _renderer->ReadPixels()) {
            saved = ImageCodec::SavePng(*frame, request->File);
            if (saved) Log::Info("Screenshot saved to " + request->File.string());
        }
        // The callback runs on failure too, with false when the pixels could not be read or the
        // file not written, so whoever waits for it gets an answer.
        if (request->Done) request->Done(saved);
    }
}

void Sdl2Backend::Present() {
    // A frame skipped by sparse drawing is not presented either; there is nothing new to show.
    if (_renderer && _draw && _drawn) _renderer->Present();
}

// Returns true once the event is queued; it takes effect at the next PollEvents. False means
// nothing was queued.
bool Sdl2Backend::InjectInput(const InjectedInput& input) {
    if (!_sdlStarted || _window == nullptr) return false;
    using Kind = InjectedInput::Kind;
    // Engine screen pixels (y up) to window coordinates (y down), the inverse of HandleEvent's.
    const float toWindowX = _pixelWidth > 0 ? static_cast<float>(_windowWidth) / static_cast<float>(_pixelWidth) : 1.0f;
    const float toWindowY =
        _pixelHeight > 0 ? static_cast<float>(_windowHeight) / static_cast<float>(_pixelHeight) : 1.0f;
    const float windowX = input.Position.x * toWindowX;
    // Takes the flip back before scaling: with 2560x1440 pixels and a 1280x720 window, (200, 1340)
    // becomes (100, (1440 - 1340) * 0.5) = (100, 50).
    const float windowY = (static_cast<float>(_pixelHeight) - input.Position.y) * toWindowY;
    // Zeroed, so fields not set below have defined values; key.repeat stays 0, for instance,
    // without which HandleEvent would drop the key.
    SDL_Event event{};
    const Uint32 windowId = SDL_GetWindowID(_window);
    switch (input.Type) {
        case Kind::MouseMove:
            event.type = SDL_MOUSEMOTION;
            event.motion.windowID = windowId;
            // Any id other than SDL_TOUCH_MOUSEID passes HandleEvent's filter.
            event.motion.which = 0;
            // SDL mouse positions are whole numbers, so the fraction is cut off and a position may
            // come back slightly shifted on a scaled display.
            event.motion.x = static_cast<Sint32>(windowX);
            event.motion.y = static_cast<Sint32>(windowY);
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            event.type = input.Type == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = windowId;
            event.button.which = 0;
            event.button.button = ToSdlButton(input.Button);
            event.button.state = input.Type == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<Sint32>(windowX);
            event.button.y = static_cast<Sint32>(windowY);
            if (event.button.button == 0) return false;
            break;
        case Kind::Wheel:
            event.type = SDL_MOUSEWHEEL;
            event.wheel.windowID = windowId;
            event.wheel.which = 0;
            event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            // HandleEvent reads only the precise values; the whole-number fields below lose
            // fractions, so 0.4 becomes 0 there.
            event.wheel.preciseX = input.Scroll.x;
            event.wheel.preciseY = input.Scroll.y;
            event.wheel.x = static_cast<Sint32>(input.Scroll.x);
            event.wheel.y = static_cast<Sint32>(input.Scroll.y);
            break;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
            event.type = input.Type == Kind::TouchDown  ? SDL_FINGERDOWN
                         : input.Type == Kind::TouchMove ? SDL_FINGERMOTION
                                                         : SDL_FINGERUP;
            event.tfinger.touchId = 1;
            // Goes through FingerIdFor like a real finger: a move or lift has an effect only after
            // a TouchDown with the same number.
            event.tfinger.fingerId = input.Finger;
            // Finger events carry fractions of the window, which HandleEvent multiplies out again:
            // 100 / 1280 = 0.078125, and times 1280 that is 100.
            event.tfinger.x = _windowWidth > 0 ? windowX / static_cast<float>(_windowWidth) : 0.0f;
            event.tfinger.y = _windowHeight > 0 ? windowY / static_cast<float>(_windowHeight) : 0.0f;
            event.tfinger.pressure = input.Type == Kind::TouchUp ? 0.0f : 1.0f;
            event.tfinger.windowID = windowId;
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            event.type = input.Type == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.windowID = windowId;
            event.key.state = input.Type == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = ToSdlKey(input.Key);
            event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
            // Refuses keys without an SDL counterpart, which would otherwise be queued and then
            // ignored while reporting success.
            if (event.key.keysym.sym == SDLK_UNKNOWN) return false;
            break;
        case Kind::Text:
            // One event holds a short text; a longer one would need several, which no caller sends.
            if (input.Typed.empty() || input.Typed.size() >= sizeof event.text.text) return false;
            event.type = SDL_TEXTINPUT;
            event.text.windowID = windowId;
            // std::string::copy writes no terminator, so it is added below; the size check above
            // leaves room for it.
            input.Typed.copy(event.text.text, input.Typed.size());
            event.text.text[input.Typed.size()] = '\0';
            break;
    }
    event.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent returns 1 on success, 0 when an event filter dropped the event and a negative
    // number on error; both of the latter count as failure.
    if (SDL_PushEvent(&event) != 1) {
        Log::Error(std::string("SDL: cannot queue an input event: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<PixelImage> Sdl2Backend::ReadFrame() const {
    if (!_renderer) return std::nullopt;
    return _renderer->ReadPixels();
}

std::string Sdl2Backend::SdlPlatformServices::ClipboardText() {
    // SDL hands over memory that the caller must release with SDL_free, so the text is copied
    // first.
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

void Sdl2Backend::SdlPlatformServices::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("Could not set the clipboard: ") + SDL_GetError());
}

void Sdl2Backend::SdlPlatformServices::SetTextInputActive(bool active) {
    // The qualified name calls the base version; a plain call would recurse into this one.
    PlatformServices::SetTextInputActive(active);
    if (active) {
        // On phones this also brings up the on-screen keyboard.
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool Sdl2Backend::SdlPlatformServices::OpenURL(const std::string& url) {
    // Success means that the system accepted the request, not that a page was shown.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("Could not open ") + url + ": " + SDL_GetError());
    return false;
}

std::vector<std::string> Sdl2Backend::SdlPlatformServices::PreferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return languages;
    // The list ends with an entry whose language is null. The country can be missing: "en" with
    // "US" gives "en-US", without it just "en". SDL's order of preference is kept.
    for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
        std::string name = locale->language;
        if (locale->country != nullptr) name += std::string("-") + locale->country;
        languages.push_back(std::move(name));
    }
    SDL_free(locales);
    return languages;
}

void Sdl2Backend::SdlPlatformServices::ShowErrorMessage(const std::string& message) {
    // Without a window the box has no parent, which SDL allows.
    const char* title = window != nullptr ? SDL_GetWindowTitle(window) : "";
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), window) != 0)
        Log::Warning(std::string("The error message box could not be shown: ") + SDL_GetError());
}

// Each step checks its own state, so this can run after a partial start and more than once.
void Sdl2Backend::Shutdown() {
    // Uninstalls only its own services; a headless run never installed them, and another object's
    // stay in place.
    if (&PlatformServices::Current() == &_services) PlatformServices::Install(nullptr);
    _services.window = nullptr;
    if (_audio) {
        // The pointer is cleared before the device is freed, so no source can reach a destroyed
        // one.
        if (AudioDevice::Current() == _audio.get()) AudioDevice::SetCurrent(nullptr);
        _audio.reset();
    }
    // Still joinable when no sound was ever needed. It comes after the audio is gone, so the
    // opener can no longer join the same thread, and before SDL shuts down.
    if (_mixerLoad.joinable()) _mixerLoad.join();
    // The renderer draws into the window, so it has to go first.
    _renderer.reset();
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlStarted) {
        SDL_Quit();
        _sdlStarted = false;
    }
    // Fingers still down would otherwise keep their ids occupied after another Initialize.
    _fingers.clear();
}

}  // namespace engine
