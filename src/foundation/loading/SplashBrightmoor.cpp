/*
 * Builds the splash scene in code and runs the loader component that lives in it. BuildScene
 * creates the picture, progress bar and skip control, then wires the animator, the audio source
 * and the loader together on one object. The loader's intro routine waits on _loaded, which the
 * end of the animation, a skip or a consent answer other than "cancelled" sets. The outro then
 * fades the whole canvas through its group.
 */
#include "foundation/loading/SplashBrightmoor.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/events/EventSystem.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "foundation/application/KorApp.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/loading/SplashSkipButton.h"

namespace kor {

namespace {

constexpr engine::Color Sky{0.49f, 0.78f, 0.95f};
constexpr engine::Color Sea{0.07f, 0.36f, 0.60f};
constexpr engine::Color Horizon{0.98f, 0.86f, 0.55f};
constexpr engine::Color Sand{0.94f, 0.83f, 0.56f};
constexpr engine::Color Hill{0.30f, 0.62f, 0.33f};
constexpr engine::Color Title{1.0f, 1.0f, 1.0f};
constexpr engine::Color BarTrack{0.03f, 0.20f, 0.36f, 0.85f};
constexpr engine::Color BarFill{0.99f, 0.80f, 0.28f};
constexpr engine::Color SkipBack{0.0f, 0.0f, 0.0f, 0.35f};

}  // namespace

void SplashBrightmoor::RegisterScene(loader_scene::ProgressBarDressing dressing) {
    // The lambda owns the dressing, so the scene can be built long after this call has returned,
    // and more than once.
    engine::SceneManager::Register(std::string(SceneName),
                                   [dressing = std::move(dressing)](engine::Scene scene) { BuildScene(scene, dressing); });
}

void SplashBrightmoor::BuildScene(engine::Scene /*scene*/, const loader_scene::ProgressBarDressing& dressing) {
    using namespace loader_scene;

    // Pointer input for the skip control (when a scene below runs an event system already, the first
    // one enabled is the one that delivers).
    engine::GameObject& events = engine::GameObject::Create("SplashEventSystem");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::StandaloneInputModule>();

    engine::GameObject& canvas = CreateCanvas("SplashCanvas", 1000);
    auto& group = canvas.AddComponent<engine::CanvasGroup>();

    CreateImage("Sky", canvas, {0, 0.42f}, {1, 1}, Sky);
    CreateImage("Sea", canvas, {0, 0}, {1, 0.42f}, Sea);
    // Spans 0.415 to 0.425 and so straddles the 0.42 edge where Sky and Sea meet.
    CreateImage("Horizon", canvas, {0, 0.415f}, {1, 0.425f}, Horizon);
    // A small island on the horizon.
    CreateImage("Beach", canvas, {0.36f, 0.39f}, {0.64f, 0.435f}, Sand);
    // Starts at 0.435, where Beach ends, as Peak starts at 0.49, where Hill ends; move these edges
    // together or the island shows gaps.
    CreateImage("Hill", canvas, {0.42f, 0.435f}, {0.58f, 0.49f}, Hill);
    CreateImage("Peak", canvas, {0.46f, 0.49f}, {0.54f, 0.515f}, Hill);

    engine::RectTransform& titleRect = CreateElement("Title", canvas, {0.05f, 0.55f}, {0.95f, 0.8f});
    auto& title = titleRect.GetGameObject().AddComponent<engine::Text>();
    // The one name of the game, as the welcome screen and the window show it.
    title.SetText(std::string(NativeGameVersion::GameTitle));
    title.SetFontSize(72);
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    title.SetColor(Title);
    title.SetRaycastTarget(false);

    engine::Slider& progress = CreateProgressBar(canvas, {0.2f, 0.12f}, {0.8f, 0.12f}, 18.0f, BarTrack, BarFill);
    // The dressing defaults to empty, so it is tested before the call.
    if (dressing) dressing(progress);

    engine::GameObject& loaderObject = engine::GameObject::Create("SplashLoader", canvas.GetTransform());
    auto& animator = loaderObject.AddComponent<SplashAnimator>();
    animator.SetTitle(&title);
    auto& audio = loaderObject.AddComponent<engine::AudioSource>();
    auto& splash = loaderObject.AddComponent<SplashBrightmoor>();
    splash.SetAnimator(&animator);
    splash.SetAudioSource(&audio);
    splash.SetCanvasGroup(&group);
    splash.SetProgressSlider(&progress);
    // Bind keeps a raw pointer to the loader; animator and loader sit on the same object, which
    // ties their lifetimes together.
    animator.SetFinishedHandler(Callback<void()>::Bind(&splash, &SplashBrightmoor::FinishedPlaying));
    // Without an audio device there is nothing to decode the sound for: the splash stays silent.
    if (engine::AudioDevice::Current() != nullptr) {
        // The loader owns the clip and the audio source gets only a raw pointer, so _sound must
        // stay set while the source uses it.
        splash._sound = engine::AudioClip::Load(SoundPath);
        audio.SetClip(splash._sound.get());
    }

    engine::RectTransform& skipRect = CreateElement("Skip", canvas, {1, 0}, {1, 0}, {120, 56}, {-84, 52});
    skipRect.GetGameObject().AddComponent<engine::Image>().SetColor(SkipBack);
    skipRect.GetGameObject().AddComponent<SplashSkipButton>(
        Callback<void()>::Bind(&splash, &SplashBrightmoor::SkipAnimation));
    engine::RectTransform& skipLabelRect = CreateElement("Label", skipRect.GetGameObject(), {0, 0}, {1, 1});
    auto& skipLabel = skipLabelRect.GetGameObject().AddComponent<engine::Text>();
    skipLabel.SetText("\u00BB");  // a sign rather than a word: nothing to translate
    skipLabel.SetFontSize(40);
    skipLabel.SetAlignment(engine::TextAnchor::MiddleCenter);
    skipLabel.SetColor(Title);
    // The label fills the whole button, so it gives up pointer hits and leaves them to the
    // button's own image.
    skipLabel.SetRaycastTarget(false);
}

void SplashBrightmoor::FinishedPlaying() { _loaded = true; }

void SplashBrightmoor::SkipAnimation() {
    // Set here because the "Skip" trigger ends the animation without calling FinishedPlaying;
    // without this line the intro would wait forever.
    _loaded = true;
    if (SplashAnimator* animator = _animator.Get()) animator->SetTrigger(SkipTrigger);
}

void SplashBrightmoor::ConsentRequestCallback(const std::string& message) {
    // Returns with _loaded untouched, so a cancelled consent does not itself release the intro
    // while the application quits.
    if (message == "cancelled") {
        KorApp::Quit();
        return;
    }
    _loaded = true;
}

void SplashBrightmoor::OnStartLoading() {
    Loader::OnStartLoading();
    if (engine::AudioSource* audio = _audioSource.Get()) audio->Play();
}

void SplashBrightmoor::SetProgress(float normalisedProgress) {
    Loader::SetProgress(normalisedProgress);
    if (engine::Slider* slider = _progressSlider.Get()) slider->SetNormalizedValue(normalisedProgress);
}

// Checks the flag once per frame and finishes without waiting if it was set beforehand.
engine::Routine SplashBrightmoor::DoIntroAnimation() {
    while (!_loaded) co_yield engine::NextFrame();
}

engine::Routine SplashBrightmoor::DoOutroAnimation() {
    float t = 0.0f;
    // A duration of zero skips the loop, which avoids the division but also leaves the group's
    // alpha as it was.
    while (t < _fadeDuration) {
        t += engine::Time::DeltaTime();
        // Time advances before the alpha is set, so the last pass reaches 0: with 0.7 s, t = 0.35
        // gives 0.5, and an overshoot to 0.72 is clamped from below zero.
        if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(std::max(0.0f, 1.0f - t / _fadeDuration));
        co_yield engine::NextFrame();
    }
}

}  // namespace kor
