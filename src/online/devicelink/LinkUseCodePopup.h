// Where the new device takes a link code: a field for the code (ending the entry confirms as the
// confirm button does). It signs in, then asks the backend whose account the code belongs to and
// shows that account in the confirmation popup; an unknown code and every other failure get their
// messages. While a step runs the buttons do nothing.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "presentation/popups/ToggleableInteractionPopup.h"

namespace kor {

class GameSparksServer;
class Settings;

class LinkUseCodePopup final : public ToggleableInteractionPopup {
public:
    static constexpr std::string_view ScreenName = "link_use_code";

    // Builds the popup's view under the popup canvas.
    static LinkUseCodePopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned).
    void SetInputField(engine::InputField* field) { _inputField = field; }
    // The device's settings and the backend (not owned; both outlive the scene).
    void SetServer(GameSparksServer* server, Settings* settings) {
        _gameSparksServer = server;
        _settings = settings;
    }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }

    void OnConfirmClicked() { Confirm(); }
    void OnEndEdit() { Confirm(); }
    void Confirm();

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::InputField> _inputField;
    Settings* _settings = nullptr;                  // not owned
    GameSparksServer* _gameSparksServer = nullptr;  // not owned
};

}  // namespace kor
