// The loader component of the loading scene "Loading", shown in front of every switch but the first:
// it fades in along its fade curve, shows the progress on its loading bar and fades out again.
// RegisterScene registers the scene itself: a calm sea-coloured screen with the loading bar.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "foundation/loading/Loader.h"
#include "foundation/loading/LoaderSceneLayout.h"

namespace kor {

class QuenLoader final : public Loader {
public:
    using FadeCurve = std::function<float(float time)>;

    static constexpr std::string_view SceneName = "Loading";
    static constexpr float DefaultFadeDuration = 0.5f;

    // Ease in and out from (0, 0) to (1, 1), holding its end values outside 0..1.
    static float EaseInOut(float time);

    // The scene, its progress bar dressed as the composition root asks.
    static void RegisterScene(loader_scene::ProgressBarDressing dressing = {});
    static void BuildScene(engine::Scene scene, const loader_scene::ProgressBarDressing& dressing = {});

    // Scene-side references and values (not owned).
    void SetCanvasGroup(engine::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }
    void SetLoadingBar(engine::Slider* slider) { _loadingBar = slider; }
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    void SetFadeCurve(FadeCurve curve) { _fadeCurve = std::move(curve); }
    float FadeDuration() const { return _fadeDuration; }

protected:
    void SetProgress(float normalisedProgress) override;
    engine::Routine DoIntroAnimation() override;
    engine::Routine DoOutroAnimation() override;

private:
    engine::Routine Fade(bool in);

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::Slider> _loadingBar;
    float _fadeDuration = DefaultFadeDuration;
    FadeCurve _fadeCurve = &QuenLoader::EaseInOut;
};

}  // namespace kor
