// Applies the cloud storage's conflict decisions in a scene: at once the last one when it is
// initialised, then every announced one for as long as the scene lives. The local game continues
// (pushes open, a save, which pushes it), the cloud game is loaded and a new game started from it, or
// (in a scene that can ask, see GameSceneCloudSaveResolver) the player is asked or told that the
// cloud game is from a newer version. This base applies only what needs no player; what needs one
// stays pending (pushes closed) until a scene that asks starts.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "online/cloud/ConflictResolver.h"

namespace kor {

class CloudStorage;

class SceneCloudSaveResolver : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The cloud storage is not owned and outlives the scene; `startGame` starts a new game from the
    // save tree as it stands (the model's StartGame).
    void Initialize(CloudStorage& cloudStorage, std::function<void()> startGame);

    void OnConflictResolutionComplete(ConflictResolver::ConflictSolution solution);
    void OnConflictResultPickLocal();
    void OnConflictResultPickCloud(Callback callback = {});

protected:
    void OnDestroy() override;

    virtual void OnConflictAskPlayer() {}
    virtual void OnConflictResultInvalidGameVersion() {}
    // A new game from the loaded save, pushes open, a save, then the callback.
    virtual void OnPickCloudSuccess(Callback callback);
    virtual void OnPickCloudError(Callback callback);

    CloudStorage* Cloud() const { return _cloudStorage; }
    void StartGame() const {
        if (_startGame) _startGame();
    }

private:
    void Unsubscribe();

    CloudStorage* _cloudStorage = nullptr;  // not owned
    std::function<void()> _startGame;
};

}  // namespace kor
