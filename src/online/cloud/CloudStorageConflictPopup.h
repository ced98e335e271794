// The cloud-save conflict popup: the game on this device and the game in the cloud side by side
// (the owner's name, the level, the save time), one button for each. A choice is confirmed in a
// message popup first; the confirmed choice is applied and, once it has been, the popup closes.
// It cannot be dismissed without a choice.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/values/DateTime.h"
#include "localization/ILocalizedString.h"
#include "online/cloud/CloudStorageConflictPopupRequest.h"
#include "presentation/popups/ToggleableInteractionPopup.h"

namespace kor {

class CloudStorageConflictPopup final : public ToggleableInteractionPopup {
public:
    // What the local column shows of the running game: the signed-in player's display name and the
    // level (the composition root connects them).
    struct LocalGame {
        std::function<std::string()> DisplayName;
        std::function<int()> Level;
    };

    static CloudStorageConflictPopup& Create(engine::GameObject& popupCanvas);

    void SetLocalGame(LocalGame localGame) { _localGame = std::move(localGame); }
    // Scene side (not owned).
    void SetLabels(engine::Text* localName, engine::Text* localLevel, engine::Text* localDate, engine::Text* remoteName,
                   engine::Text* remoteLevel, engine::Text* remoteDate);

    std::string AnalyticsScreenName() const override { return "cloud_storage_conflict"; }
    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;
    void OnLocalClicked();
    void OnRemoteClicked();

    // "(" + the long date and time of the UTC moment in the device's time + ")".
    static ILocalizedStringPtr GetLocalizedDate(DateTime utcTime);

private:
    void ShowConfirmPopup(ConflictResolutionCallback action);
    void OnConflictCallback();

    LocalGame _localGame;
    engine::Handle<engine::Text> _localName;
    engine::Handle<engine::Text> _localLevel;
    engine::Handle<engine::Text> _localDate;
    engine::Handle<engine::Text> _remoteName;
    engine::Handle<engine::Text> _remoteLevel;
    engine::Handle<engine::Text> _remoteDate;
    ConflictResolutionCallback _localAction;
    ConflictResolutionCallback _remoteAction;
    std::function<void()> _closeAction;
};

}  // namespace kor
