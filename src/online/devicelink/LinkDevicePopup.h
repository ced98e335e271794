// The entry of the device linking, opened from the settings popup: one button takes a link code of
// this device's account (to type on the new device), the other uses a code taken on the old one.
// Taking a code signs in first; while that runs the buttons do nothing.
#pragma once

#include <string>

#include "presentation/popups/ToggleableInteractionPopup.h"

namespace kor {

class GameSparksServer;
class Settings;

class LinkDevicePopup final : public ToggleableInteractionPopup {
public:
    static constexpr std::string_view ScreenName = "link_device";

    // Builds the popup's view under the popup canvas.
    static LinkDevicePopup& Create(engine::GameObject& popupCanvas);

    // The device's settings and the backend (not owned; both outlive the scene).
    void SetServer(GameSparksServer* server, Settings* settings) {
        _gameSparksServer = server;
        _settings = settings;
    }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }

    void OnGetCode();
    void OnUseCode();

protected:
    void OnDestroy() override;

private:
    Settings* _settings = nullptr;                  // not owned
    GameSparksServer* _gameSparksServer = nullptr;  // not owned
};

}  // namespace kor
