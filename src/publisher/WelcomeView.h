// The welcome scene's view: gates the start of a game and offers the play button. The publisher's
// account login, registration and save download are not built yet, so the view keeps the local game:
// it starts the game on the game root as it is, plays its intro (the play button and info box come
// in after 0.5 s, or at once when skipped), and its play button loads the game scene once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace kor {

class Model;
class SceneLoader;

class WelcomeView final : public engine::Component {
public:
    static constexpr float IntroDelaySeconds = 0.5f;
    static constexpr float IntroTailSeconds = 1.0f;
    static constexpr const char* UserNamePreferenceKey = "UserName";
    static constexpr const char* PlayerIdKey = "loading_screen.social_your_player_id";
    static constexpr const char* VersionKey = "your_game_version";

    // Scene-side references (not owned).
    void SetHudRoot(engine::GameObject* hudRoot) { _hudRoot = hudRoot; }
    void SetPlayerIdLabel(engine::Text* label) { _playerIdLabel = label; }
    void SetVersionLabel(engine::Text* label) { _versionLabel = label; }

    // Both are not owned: the model outlives the welcome scene, the scene loader is the scene's.
    void Initialize(Model& model, SceneLoader& sceneLoader);

    // Button handlers.
    // Only the first tap counts: loads the game scene with the model.
    void OnPlayClick();
    void OnSkipAnimationClicked();

    // The account name remembered from the last login here (empty when none).
    const std::string& UserName() const { return _userName; }
    bool HasClickedPlay() const { return _hasClickedPlay; }
    // The play button is shown (the intro has brought it in).
    bool IsPlayButtonShown() const;

private:
    engine::Routine IntroAnimationRoutine();
    void StartGame();

    Model* _model = nullptr;              // not owned
    SceneLoader* _sceneLoader = nullptr;  // not owned
    engine::Handle<engine::GameObject> _hudRoot;
    engine::Handle<engine::Text> _playerIdLabel;
    engine::Handle<engine::Text> _versionLabel;
    std::string _userName;
    bool _hasClickedPlay = false;
    bool _skipAnimation = false;
};

}  // namespace kor
