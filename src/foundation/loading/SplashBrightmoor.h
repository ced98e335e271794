// The loader component of the splash scene "SplashBrightmoor", shown in front of the welcome scene:
// it plays the splash sound and title animation, holds the switch until the animation has ended (or
// was skipped, or the consent dialog answered), shows the progress on its slider and fades out.
// RegisterScene registers the scene itself: a title over sky and sea, a progress bar and a skip
// control.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "foundation/loading/Loader.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/loading/SplashAnimator.h"

namespace kor {

class SplashBrightmoor final : public Loader {
public:
    static constexpr std::string_view SceneName = "SplashBrightmoor";
    static constexpr std::string_view SkipTrigger = "Skip";
    static constexpr float DefaultFadeDuration = 0.7f;
    static constexpr std::string_view SoundPath = "audio/SplashBrightmoor";

    // The scene, its progress bar dressed as the composition root asks.
    static void RegisterScene(loader_scene::ProgressBarDressing dressing = {});
    static void BuildScene(engine::Scene scene, const loader_scene::ProgressBarDressing& dressing = {});

    // Scene-side references and values (not owned).
    void SetAudioSource(engine::AudioSource* audioSource) { _audioSource = audioSource; }
    void SetAnimator(SplashAnimator* animator) { _animator = animator; }
    void SetCanvasGroup(engine::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }
    void SetProgressSlider(engine::Slider* slider) { _progressSlider = slider; }
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    float FadeDuration() const { return _fadeDuration; }

    // The end of the splash animation.
    void FinishedPlaying();
    // The skip control.
    void SkipAnimation();
    // The consent dialog's answer: "cancelled" quits the application, anything else goes on.
    void ConsentRequestCallback(const std::string& message);

    bool IsLoaded() const { return _loaded; }

protected:
    void OnStartLoading() override;
    void SetProgress(float normalisedProgress) override;
    engine::Routine DoIntroAnimation() override;
    engine::Routine DoOutroAnimation() override;

private:
    engine::Handle<engine::AudioSource> _audioSource;
    engine::Handle<SplashAnimator> _animator;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::Slider> _progressSlider;
    float _fadeDuration = DefaultFadeDuration;
    bool _loaded = false;
    // The splash sound, owned by the scene's loader for as long as the scene lives.
    std::unique_ptr<engine::AudioClip> _sound;
};

}  // namespace kor
