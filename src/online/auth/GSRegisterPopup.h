// The popup that creates a user-name account and signs in with it: name (3 to 25 characters; it is
// also the display name), password (5 or more, leaving the popup only as its digest) and the terms of
// service to accept (a check mark, and a link to the terms page where the build has one). The input
// is checked before anything is sent, first failure wins; a taken name gets its own message, any
// other failure a general one. A registration stores the account and switches social sign-in on
// through the authentication controller, whose answer brings the success message.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "online/auth/GSRegisterPopupRequest.h"
#include "presentation/popups/ToggleableInteractionPopup.h"

namespace kor {

class GameSparksException;
class GameSparksServer;

class GSRegisterPopup final : public ToggleableInteractionPopup {
public:
    static constexpr std::string_view ScreenName = "gs_register";

    // Builds the popup's view under the popup canvas.
    static GSRegisterPopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned): the two fields, the check mark that shows the terms accepted, and the
    // link to the terms page (hidden while the build has no address for it).
    void SetParts(engine::InputField* userName, engine::InputField* password, engine::GameObject* checkMark,
                  engine::GameObject* termsLink) {
        _userName = userName;
        _password = password;
        _checkMark = checkMark;
        _termsLink = termsLink;
    }
    // The backend (not owned; outlives the scene). Without one nothing is sent.
    void SetServer(GameSparksServer* server) { _server = server; }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    void Initialize(Model* model, PopupManager& popupManager) override;
    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;

    void OnConfirmButtonClicked();
    void OnCheckboxClicked();
    void OnTermsOfServiceClicked();
    void OnAuthenticationSuccess();
    // The success message's OK.
    void OnLoggedIn();

    bool TermsAccepted() const { return _termsAccepted; }

    // The message key of the first input check that fails (empty: the input may be sent).
    static std::string ValidationErrorKey(const std::string& userName, const std::string& password, bool termsAccepted);
    // The message key a failed registration shows, by the texts of its error reply.
    static std::string RegisterErrorKey(const GameSparksException& error);

protected:
    void OnDestroy() override;

private:
    void ShowError(const std::string& key);

    engine::Handle<engine::InputField> _userName;
    engine::Handle<engine::InputField> _password;
    engine::Handle<engine::GameObject> _checkMark;
    engine::Handle<engine::GameObject> _termsLink;
    GameSparksServer* _server = nullptr;  // not owned
    GSRegisterPopupRequest::CloseActionType _closeAction;
    bool _termsAccepted = false;
};

}  // namespace kor
