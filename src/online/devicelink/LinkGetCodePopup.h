// Shows the old device's link code while it is valid: the code, a line saying where to type it and
// the time left, counted down once a second on the trusted clock. The popup closes by itself when
// the code expires.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "online/backend/GameSparksUser.h"
#include "presentation/popups/Popup.h"

namespace kor {

class LinkGetCodePopup final : public Popup {
public:
    static constexpr std::string_view ScreenName = "link_get_code";

    // Builds the popup's view under the popup canvas.
    static LinkGetCodePopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned).
    void SetLabels(engine::Text* codeLabel, LocalizedText* bodyText, engine::Text* timerLabel) {
        _codeLabel = codeLabel;
        _bodyText = bodyText;
        _timerLabel = timerLabel;
    }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;

    // The time left on the timer label; closes the popup once the code has expired.
    void UpdateTimeLeft();

    const GameSparksUser::LinkCode& ShownLinkCode() const { return _linkCode; }

protected:
    void OnDestroy() override;

private:
    void StopTimer();

    engine::Handle<engine::Text> _codeLabel;
    engine::Handle<LocalizedText> _bodyText;
    engine::Handle<engine::Text> _timerLabel;
    GameSparksUser::LinkCode _linkCode;
};

}  // namespace kor
