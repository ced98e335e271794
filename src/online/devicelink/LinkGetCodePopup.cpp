/*
 * Fills in the code and the text from the request, then lets a repeating call refresh the
 * countdown and close the popup at expiry. That call runs from Open until Close or OnDestroy.
 */
#include "online/devicelink/LinkGetCodePopup.h"

#include "foundation/routines/ActionInvoker.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "localization/Localization.h"
#include "online/devicelink/LinkGetCodePopupRequest.h"

namespace kor {

void LinkGetCodePopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    _linkCode = GetRequest<LinkGetCodePopupRequest>()->LinkCode();
    if (LocalizedText* body = _bodyText.Get())
        body->SetLocalizedString(Localization::Format(Localization::Key("link_get_code_body"),
                                                      {Localization::Key("link_transfer_to"), Localization::Key("link_device")}));
    if (engine::Text* code = _codeLabel.Get()) code->SetText(Localization::Literal(_linkCode.Code)->Translate());
    ActionInvoker::InvokeRepeating(*this, ActionInvoker::Action::Bind(this, &LinkGetCodePopup::UpdateTimeLeft), 0.0f, 1.0f,
                                   false);
}

void LinkGetCodePopup::UpdateTimeLeft() {
    const TimeSpan left = _linkCode.ExpirationDate - AntiCheatDateTime::UtcNow();
    // Exactly zero counts as expired. Three seconds past the date `left` is -3 s, and the label
    // shows a zero span instead of a negative one.
    const bool expired = left.TotalSeconds() <= 0;
    if (engine::Text* timer = _timerLabel.Get())
        timer->SetText(Localization::TimeSpan(expired ? TimeSpan() : left, false)->Translate());
    if (expired && IsOpen()) OnCloseClicked();
}

void LinkGetCodePopup::StopTimer() {
    // Has to name the same object and method as the call started in Open, or the countdown is not
    // the one cancelled.
    ActionInvoker::CancelInvoke(*this, ActionInvoker::Action::Bind(this, &LinkGetCodePopup::UpdateTimeLeft));
}

void LinkGetCodePopup::Close(bool instant) {
    StopTimer();
    Popup::Close(instant);
}

void LinkGetCodePopup::OnDestroy() {
    StopTimer();
    Popup::OnDestroy();
}

}  // namespace kor
