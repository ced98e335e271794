// The game scene's resolver: asks the player in the conflict popup (also when the cloud game is
// another user's), explains a cloud game from a newer version, and after a loaded cloud game reloads
// the game scene with a new game. While it asks, the tutorial pointer waits.
//
// The cloud game replaces the running one only during the scene switch (`reloadWithNewGame`): the
// scene's views never see their game go away under them.
#pragma once

#include <functional>

#include "online/cloud/SceneCloudSaveResolver.h"

namespace kor {

class PopupManager;
class TutorialPointer;

class GameSceneCloudSaveResolver final : public SceneCloudSaveResolver {
public:
    struct Parts {
        // The game's popups (not owned; the game outlives the scene).
        PopupManager* Popups = nullptr;
        // Not owned; may be none (no tutorial view in the scene).
        TutorialPointer* Pointer = nullptr;
        // Loads the game scene again, starting a new game from the save tree and saving it during the
        // switch.
        std::function<void()> ReloadWithNewGame;
    };

    void Initialize(CloudStorage& cloudStorage, Parts parts);

    void AskPlayerPickLocal(Callback completion);
    void AskPlayerPickCloud(Callback completion);
    void OnPopupClosed();

protected:
    void OnConflictAskPlayer() override;
    void OnConflictResultInvalidGameVersion() override;
    void OnPickCloudSuccess(Callback callback) override;
    void OnPickCloudError(Callback callback) override;

private:
    void BlockTutorialPointer();

    Parts _parts;
};

}  // namespace kor
