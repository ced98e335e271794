/*
 * Builds the loading scene in code and fades it in and out. RegisterScene gives the scene manager
 * a builder, which creates the canvas and a QuenLoader tied to its canvas group and bar. The
 * Loader base then runs the switch and calls back into SetProgress and the two fades.
 */
#include "foundation/loading/QuenLoader.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/loading/LoaderSceneLayout.h"

namespace kor {

namespace {

constexpr engine::Color Backdrop{0.04f, 0.22f, 0.33f};
constexpr engine::Color Shallows{0.09f, 0.42f, 0.52f};
constexpr engine::Color BarTrack{0.02f, 0.13f, 0.21f};
constexpr engine::Color BarFill{0.99f, 0.80f, 0.28f};

}  // namespace

// Starts and ends with zero slope: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 gives 0.5. The clamp
// holds a time past the end at 1.
float QuenLoader::EaseInOut(float time) {
    const float t = std::clamp(time, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void QuenLoader::RegisterScene(loader_scene::ProgressBarDressing dressing) {
    // The builder runs after this function has returned, so the lambda owns the dressing instead
    // of referring to the parameter.
    engine::SceneManager::Register(std::string(SceneName),
                                   [dressing = std::move(dressing)](engine::Scene scene) { BuildScene(scene, dressing); });
}

void QuenLoader::BuildScene(engine::Scene /*scene*/, const loader_scene::ProgressBarDressing& dressing) {
    using namespace loader_scene;

    engine::GameObject& canvas = CreateCanvas("LoadingCanvas", 1000);
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);  // faded in by the intro

    CreateImage("Backdrop", canvas, {0, 0}, {1, 1}, Backdrop);
    CreateImage("Shallows", canvas, {0, 0}, {1, 0.3f}, Shallows);
    engine::Slider& bar = CreateProgressBar(canvas, {0.25f, 0.15f}, {0.75f, 0.15f}, 14.0f, BarTrack, BarFill);
    if (dressing) dressing(bar);

    engine::GameObject& loaderObject = engine::GameObject::Create("Loader", canvas.GetTransform());
    auto& loader = loaderObject.AddComponent<QuenLoader>();
    // SetProgress and Fade reach the interface only through these two references and skip one that
    // is gone.
    loader.SetCanvasGroup(&group);
    loader.SetLoadingBar(&bar);
}

void QuenLoader::SetProgress(float normalisedProgress) {
    Loader::SetProgress(normalisedProgress);
    if (engine::Slider* bar = _loadingBar.Get()) bar->SetValue(normalisedProgress);
}

engine::Routine QuenLoader::DoIntroAnimation() { return Fade(true); }

engine::Routine QuenLoader::DoOutroAnimation() { return Fade(false); }

engine::Routine QuenLoader::Fade(bool in) {
    float t = 0.0f;
    while (t < _fadeDuration) {
        // Time advances before the curve is read, so the last step reaches or passes the end. With
        // a duration of 0.5 and frames of 0.2, the ratios are 0.4, 0.8 and 1.2, so the curve has
        // to accept values above 1.
        t += engine::Time::DeltaTime();
        const float curve = _fadeCurve(t / _fadeDuration);
        // The outro uses the mirrored curve, so a curve value of 0.25 gives an alpha of 0.75.
        if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(in ? curve : 1.0f - curve);
        co_yield engine::NextFrame();
    }
}

}  // namespace kor
