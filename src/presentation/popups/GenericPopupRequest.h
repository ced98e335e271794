// The request of the reusable message popup: a title, an optional subtitle and body, up to two
// buttons (green for yes, red for no) each with an optional action, and an action for the close
// button. Built fluently: every setter returns the request. Opens at once, on top, when not enqueued.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/messaging/Callback.h"
#include "presentation/localization/ILocalizedString.h"
#include "presentation/localization/Localization.h"
#include "presentation/popups/PopupRequest.h"

namespace engine {
class Sprite;
}

namespace kor {

class GenericPopup;

class GenericPopupRequest final : public PopupRequest {
public:
    using Action = Callback<void()>;

    struct ButtonSettings {
        ILocalizedStringPtr Text;
        ILocalizedStringPtr UpperText;    // may be null
        const engine::Sprite* Icon = nullptr;
        Action OnClick;                   // may be empty
    };

    // Dismissable, over the modal background, not first in the queue. Requests are shared
    // (std::make_shared), so the builder works on the shared object.
    GenericPopupRequest(std::string analyticsScreenName, bool enqueue)
        : PopupRequest(PopupType::Of<GenericPopup>(), enqueue, true, true, false, DefaultHiddenHudRegion),
          _analyticsScreenName(std::move(analyticsScreenName)) {}

    const std::string& AnalyticsScreenName() const { return _analyticsScreenName; }
    const ILocalizedStringPtr& Title() const { return _title; }
    const ILocalizedStringPtr& Subtitle() const { return _subtitle; }
    const ILocalizedStringPtr& Body() const { return _body; }
    const std::optional<ButtonSettings>& GreenButton() const { return _greenButton; }
    const std::optional<ButtonSettings>& RedButton() const { return _redButton; }
    const Action& CloseAction() const { return _closeAction; }

    // Note the order: title, body, subtitle (the last two may be null).
    GenericPopupRequest& SetTexts(ILocalizedStringPtr title, ILocalizedStringPtr body, ILocalizedStringPtr subtitle) {
        _title = std::move(title);
        _body = std::move(body);
        _subtitle = std::move(subtitle);
        return *this;
    }
    GenericPopupRequest& SetDismissable(bool dismissable, Action action = {}) {
        PopupRequest::SetDismissable(dismissable);
        _closeAction = std::move(action);
        return *this;
    }
    // Labelled by the key "ok".
    GenericPopupRequest& SetGreenOkButton(Action action, const engine::Sprite* icon = nullptr) {
        _greenButton = ButtonSettings{Localization::Key("ok"), nullptr, icon, std::move(action)};
        return *this;
    }
    // Labelled by the key "cancel".
    GenericPopupRequest& SetRedCancelButton(Action action, const engine::Sprite* icon = nullptr) {
        _redButton = ButtonSettings{Localization::Key("cancel"), nullptr, icon, std::move(action)};
        return *this;
    }

private:
    std::string _analyticsScreenName;
    ILocalizedStringPtr _title;
    ILocalizedStringPtr _subtitle;
    ILocalizedStringPtr _body;
    std::optional<ButtonSettings> _greenButton;
    std::optional<ButtonSettings> _redButton;
    Action _closeAction;
};

}  // namespace kor
