// The switch to the game scene ("Game", behind the loading scene): carries the model whose game the
// scene shows. Its own loading work is one frame.
#pragma once

#include <string>
#include <string_view>

#include "model/ModelSceneRequest.h"

namespace kor {

class GameSceneRequest final : public ModelSceneRequest {
public:
    static constexpr std::string_view GameSceneName = "Game";
    static constexpr float Weight = 0.4f;

    // The model (with a started game) is not owned: its owner hands it over when its scene goes.
    explicit GameSceneRequest(kor::Model& model) : ModelSceneRequest(&model) {}
    // With `startNewGame`, the switch starts a new game from the save tree as it stands (a cloud game
    // that replaced it) and saves it, once the old scene is gone.
    GameSceneRequest(kor::Model& model, bool startNewGame) : ModelSceneRequest(&model), _startNewGame(startNewGame) {}

    std::string SceneName() const override { return std::string(GameSceneName); }
    float LoadingWeight() const override { return Weight; }
    engine::Routine LoadDuringSceneSwitch() override;

private:
    bool _startNewGame = false;
};

}  // namespace kor
