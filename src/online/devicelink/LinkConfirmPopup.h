// The new device's last step of a device link: the display name and level of the account behind
// the code, and the confirmation. Confirming holds the cloud pushes back (no local save may reach
// the linked account's cloud slot while the accounts change), links this device to the account,
// then pulls that account's cloud game by force, which the game scene loads; a success message then
// reloads the game scene. A failed link lifts the hold; a failed pull after a link keeps it until
// the scene is left, as this device's local game no longer belongs to its account.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "presentation/popups/ToggleableInteractionPopup.h"

namespace kor {

class CloudStorage;
class GameSparksServer;

class LinkConfirmPopup final : public ToggleableInteractionPopup {
public:
    static constexpr std::string_view ScreenName = "link_confirm";

    // Builds the popup's view under the popup canvas.
    static LinkConfirmPopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned).
    void SetLabels(engine::Text* displayNameLabel, engine::Text* levelLabel) {
        _displayNameLabel = displayNameLabel;
        _levelLabel = levelLabel;
    }
    // The game scene's start-up: the backend, with its cloud save (not owned; outlives the scene),
    // and the reload of the game scene on the game as it then stands.
    void SetServer(GameSparksServer* server);
    void SetReloadGameScene(std::function<void()> reload) { _reloadGameScene = std::move(reload); }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    void Open(PopupRequestPtr request) override;

    void OnConfirm();
    void OnCancel() { OnCloseClicked(); }
    void ReloadGameScene();

    bool IsBlockingPushes() const { return _blockingPushes; }

protected:
    void OnDestroy() override;

private:
    void BlockPushes();
    void LiftPushBlock();
    void Failed(std::string_view key);
    void OnLinked();

    engine::Handle<engine::Text> _displayNameLabel;
    engine::Handle<engine::Text> _levelLabel;
    GameSparksServer* _gameSparksServer = nullptr;  // not owned
    CloudStorage* _cloudStorage = nullptr;          // not owned: the server's
    std::function<void()> _reloadGameScene;
    std::string _linkCode;
    bool _blockingPushes = false;
};

}  // namespace kor
