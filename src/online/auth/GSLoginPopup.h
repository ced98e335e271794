// The popup that signs in with a user-name account: the account's name and password (the password
// leaves the popup only as its digest), a confirm button, a button to the registration popup and the
// close button. A sign-in stores the account (sealed, outside the save) and switches social sign-in
// on through the authentication controller, whose answer brings the success message; a wrong name
// or password and a locked account get their own messages. While a sign-in is under way its buttons
// do nothing. Its close action hears whether the player is signed in with a user-name account.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "localization/LocalizedText.h"
#include "online/auth/GSLoginPopupRequest.h"
#include "presentation/popups/ToggleableInteractionPopup.h"

namespace kor {

class GameSparksException;
class GameSparksServer;

class GSLoginPopup final : public ToggleableInteractionPopup {
public:
    static constexpr std::string_view ScreenName = "gs_login";

    // Builds the popup's view under the popup canvas.
    static GSLoginPopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned).
    void SetParts(LocalizedText* bodyText, engine::InputField* userName, engine::InputField* password) {
        _bodyText = bodyText;
        _userName = userName;
        _password = password;
    }
    // The backend (not owned; outlives the scene). Without one nothing is sent.
    void SetServer(GameSparksServer* server) { _server = server; }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    void Initialize(Model* model, PopupManager& popupManager) override;
    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;

    void OnConfirmButtonClicked();
    void OnRegisterClicked();
    void OnRegisterPopupClosed(bool registered);
    // The success message's OK.
    void OnLoggedIn();

    // The message key a failed sign-in shows (empty: none), by the texts of its error reply.
    static std::string LoginErrorKey(const GameSparksException& error);

protected:
    void OnDestroy() override;

private:
    void ShowError(const std::string& key);
    void OnSignedIn(const std::string& userName, const std::string& digest);

    engine::Handle<LocalizedText> _bodyText;
    engine::Handle<engine::InputField> _userName;
    engine::Handle<engine::InputField> _password;
    GameSparksServer* _server = nullptr;  // not owned
    GSLoginPopupRequest::CloseActionType _closeAction;
};

}  // namespace kor
