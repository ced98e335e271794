// The SDL2 backend: a resizable window (hidden, on SDL's offscreen video driver, when headless) with
// an SDL_Renderer (accelerated, else software), the engine's frame drawn through the render pipeline,
// mouse, touch and key input, window and application events, SDL2_mixer audio (dummy driver when
// headless or without a device; the mixer loads beside the first frames and opens with the first sound), screenshots, and injected input that takes the path of real events. Headless and windowed runs differ only in the
// drivers SDL is started with.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Backend.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderPipeline.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class DeferredAudioDevice;
class SdlRenderer;

class Sdl2Backend final : public Backend {
public:
    // `softwareRenderer` forces SDL's software renderer (benchmarks, pixel tests); headless runs
    // always use it.
    explicit Sdl2Backend(bool softwareRenderer = false);
    ~Sdl2Backend() override;

    const char* Name() const override { return "sdl2"; }
    bool Initialize(const BackendOptions& options) override;
    void PollEvents() override;
    void Render() override;
    void Present() override;
    bool IsCloseRequested() const override { return _closeRequested; }
    void Shutdown() override;
    // Pushed onto SDL's event queue as the SDL event the device would give (window coordinates,
    // normalised finger positions, SDL key codes), so it takes the same path as a real one.
    bool InjectInput(const InjectedInput& input) override;

    bool IsHeadless() const { return _headless; }
    const char* VideoDriver() const;
    RenderPipeline& Pipeline() { return _pipeline; }
    const DrawList& LastDrawList() const { return _list; }
    SDL_Window* GetWindow() const { return _window; }
    SdlRenderer* GetRenderer() const { return _renderer.get(); }
    // The audio device, opened by the first sound decoded or played.
    DeferredAudioDevice* GetAudio() const { return _audio.get(); }
    // The frame as drawn by the last Render (read back from the renderer).
    std::optional<PixelImage> ReadFrame() const;

private:
    // The system clipboard and browser through SDL.
    class SdlPlatformServices final : public PlatformServices {
    public:
        std::string ClipboardText() override;
        void SetClipboardText(const std::string& text) override;
        bool OpenURL(const std::string& url) override;
        // SDL's text input (text events, the on-screen keyboard) while a text field has the focus.
        void SetTextInputActive(bool active) override;
        std::vector<std::string> PreferredLanguages() override;
        // A message box over the window (the backend's, once it is open).
        void ShowErrorMessage(const std::string& message) override;

        SDL_Window* window = nullptr;  // not owned: the backend's
    };

    void HandleEvent(const SDL_Event& event);
    void UpdateScreenSize();
    int FingerIdFor(std::int64_t sdlFinger, bool allocate);

    bool _softwareRenderer;
    bool _headless = false;
    bool _draw = true;  // false: a headless run that draws no frame
    bool _sparseDrawing = false;  // a headless run that draws only some frames (BackendOptions)
    bool _drawn = true;           // this frame was drawn (so it is presented)
    int _framesSinceDrawn = 0;
    bool _sdlStarted = false;
    bool _closeRequested = false;
    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<DeferredAudioDevice> _audio;
    std::thread _mixerLoad;  // loads SDL2_mixer off the main thread until the device opens
    RenderPipeline _pipeline;
    DrawList _list;
    int _windowWidth = 0;  // window coordinates (mouse events)
    int _windowHeight = 0;
    int _pixelWidth = 0;  // renderer output pixels (the engine's screen)
    int _pixelHeight = 0;
    std::map<std::int64_t, int> _fingers;  // SDL finger id -> engine finger id
    SdlPlatformServices _services;
};

}  // namespace engine
