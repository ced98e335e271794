// The view of the message popup: title, subtitle and body labels, a green and a red button and a
// close button, filled from its GenericPopupRequest when it opens. Each button first closes the
// popup, then runs its action, so an action sees the queue without this request.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/Popup.h"

namespace kor {

class GenericPopup final : public Popup {
public:
    // Scene-side references (not owned).
    void SetTitleLabel(engine::Text* label) { _title = label; }
    void SetSubtitleLabel(engine::Text* label) { _subtitle = label; }
    void SetBodyLabel(engine::Text* label) { _body = label; }
    void SetGreenButton(engine::GameObject* root, engine::Text* label) {
        _greenRoot = root;
        _greenLabel = label;
    }
    void SetRedButton(engine::GameObject* root, engine::Text* label) {
        _redRoot = root;
        _redLabel = label;
    }
    void SetCloseButton(engine::GameObject* closeButton) { _closeButton = closeButton; }

    std::string AnalyticsScreenName() const override { return _analyticsScreenName; }
    void Open(PopupRequestPtr request) override;
    void OnCloseClicked() override;

    // Button handlers.
    void OnGreenButtonClicked();
    void OnRedButtonClicked();
    // Closes without any action.
    void ClosePopup() { Popup::OnCloseClicked(); }

private:
    static void Apply(const std::optional<GenericPopupRequest::ButtonSettings>& settings,
                      const engine::Handle<engine::GameObject>& root, const engine::Handle<engine::Text>& label,
                      GenericPopupRequest::Action& action);

    engine::Handle<engine::Text> _title;
    engine::Handle<engine::Text> _subtitle;
    engine::Handle<engine::Text> _body;
    engine::Handle<engine::GameObject> _greenRoot;
    engine::Handle<engine::Text> _greenLabel;
    engine::Handle<engine::GameObject> _redRoot;
    engine::Handle<engine::Text> _redLabel;
    engine::Handle<engine::GameObject> _closeButton;
    std::string _analyticsScreenName;
    GenericPopupRequest::Action _greenAction;
    GenericPopupRequest::Action _redAction;
    GenericPopupRequest::Action _closeAction;
};

}  // namespace kor
