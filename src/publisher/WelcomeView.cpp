#include "publisher/WelcomeView.h"

#include <memory>

#include "engine/platform/Preferences.h"
#include "engine/core/Time.h"
#include "model/GameSceneRequest.h"
#include "model/Model.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/loading/SceneLoader.h"
#include "presentation/audio/AudioManager.h"
#include "localization/Localization.h"

namespace kor {

void WelcomeView::Initialize(Model& model, SceneLoader& sceneLoader) {
    _model = &model;
    _sceneLoader = &sceneLoader;

    if (engine::Text* label = _playerIdLabel.Get()) {
        const std::string& userKey = model.Device().User().UserKey();
        label->SetText(userKey.empty() ? std::string()
                                       : Localization::Format(Localization::Key(PlayerIdKey),
                                                              {Localization::Literal(userKey)})
                                             ->Translate());
    }
    if (engine::Text* label = _versionLabel.Get()) {
        label->SetText(Localization::Format(Localization::Key(VersionKey),
                                            {Localization::Literal(std::string(NativeGameVersion::Version))})
                           ->Translate());
    }
    _userName = engine::Preferences::GetString(UserNamePreferenceKey, "");

    // Without the publisher's login the local game stays as it is and starts at once.
    StartGame();
}

void WelcomeView::StartGame() {
    StartCoroutine(IntroAnimationRoutine());
    _model->StartGame();
}

engine::Routine WelcomeView::IntroAnimationRoutine() {
    if (engine::GameObject* hud = _hudRoot.Get()) hud->SetActive(false);
    const double end = engine::Time::RealtimeSinceStartup() + IntroDelaySeconds;
    while (engine::Time::RealtimeSinceStartup() < end && !_skipAnimation) co_yield engine::NextFrame();
    if (engine::GameObject* hud = _hudRoot.Get()) hud->SetActive(true);
    co_yield engine::WaitForSecondsRealtime(IntroTailSeconds);
}

bool WelcomeView::IsPlayButtonShown() const {
    const engine::GameObject* hud = _hudRoot.Get();
    return hud != nullptr && hud->ActiveInHierarchy();
}

void WelcomeView::OnPlayClick() {
    if (_hasClickedPlay || _model == nullptr || _model->Game() == nullptr) return;
    _hasClickedPlay = true;
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::ButtonClick);
    _sceneLoader->LoadScene(std::make_unique<GameSceneRequest>(*_model));
}

void WelcomeView::OnSkipAnimationClicked() { _skipAnimation = true; }

}  // namespace kor
