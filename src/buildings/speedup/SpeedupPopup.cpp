/*
 * Fills the popup from its request and keeps price and countdown current until the process ends or
 * is paid for. Open copies the texts and icons, then starts the timer coroutine, which looks the
 * process up again through the request on each tick. A click on the pay button runs SpeedUp, which
 * executes the command; if currency is missing, the answer to the currency offer calls SpeedUp a
 * second time with the chosen payment. Close stops the timer.
 */
#include "buildings/speedup/SpeedupPopup.h"

#include <cmath>
#include <utility>

#include "buildings/speedup/SpeedupPopupRequest.h"
#include "city/commands/SpeedUpProcess.h"
#include "economy/state/GameState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"
#include "foundation/values/TimeSpan.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {
// A null text empties the label, so nothing from a previous request stays visible; a label that is
// gone is skipped.
void Show(const engine::Handle<engine::Text>& label, const ILocalizedStringPtr& text) {
    if (engine::Text* target = label.Get()) target->SetText(text != nullptr ? text->Translate() : std::string());
}
}  // namespace

void SpeedupPopup::SetParts(const Parts& parts) {
    _title = parts.Title;
    _subtitle = parts.Subtitle;
    _body = parts.Body;
    _speedupLabel = parts.SpeedupButtonLabel;
    _cancelLabel = parts.CancelButtonLabel;
    _timer = parts.Timer;
    _cancelIcon = parts.CancelButtonIcon;
    _smallIcon = parts.SmallIcon;
    _buildingImage = parts.BuildingImage;
    _iconBackground = parts.IconBackground;
}

std::string SpeedupPopup::AnalyticsScreenName() const { return "speedup_" + _analyticsScreenName; }

void SpeedupPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const std::shared_ptr<SpeedupPopupRequest> typed = GetRequest<SpeedupPopupRequest>();
    if (!typed) return;
    _analyticsScreenName = typed->AnalyticsScreenName();
    Show(_title, typed->Title());
    Show(_subtitle, typed->Subtitle());
    typed->CancelButton().ApplyTo(_cancelLabel.Get(), _timer.Get(), _cancelIcon.Get(), _cancelButtonAction);
    typed->Icon().ApplyTo(_buildingImage.Get(), _iconBackground.Get(), _smallIcon.Get(), _showBuilding, _showSprite);
    // Stopping the old countdown first keeps a second Open from leaving two loops running on the
    // same labels.
    StopTimer();
    _timerRoutine = StartCoroutine(TimerRoutine());
}

// Null covers three cases: no request, a request of another type, and one whose process was
// forgotten. Callers must fetch the process anew instead of keeping the pointer across ticks.
UpspeedableProcess* SpeedupPopup::Process() const {
    if (!Request()) return nullptr;
    const auto* typed = dynamic_cast<const SpeedupPopupRequest*>(Request().get());
    return typed != nullptr ? typed->Process() : nullptr;
}

void SpeedupPopup::RefreshLabels() {
    UpspeedableProcess* process = Process();
    if (process == nullptr) return;
    // Rounded to whole seconds and held at zero: 12.4 shows 12, 12.5 shows 13, and -3 shows 0.
    const double left = std::max(0.0, std::round(process->TimeLeft()));
    Show(_timer, Localization::TimeSpan(TimeSpan::FromSeconds(left), true));
    const Currency price = process->UpspeedCost();
    Show(_speedupLabel, Localization::Integer(price.Value()));
    Show(_body, Localization::Format(Localization::Key("building_speedup"), {Localization::Integer(price.Value())}));
}

engine::Routine SpeedupPopup::TimerRoutine() {
    while (true) {
        UpspeedableProcess* process = Process();
        if (process == nullptr || !process->KeepWaiting()) {
            // The handle is cleared before closing, so a Close reached from here finds no running
            // timer and does not stop the coroutine it is called from.
            _timerRoutine = {};
            if (Manager() != nullptr && Request()) Manager()->ClosePopup(Request(), false);
            co_return;
        }
        RefreshLabels();
        // Without a clock the loop ticks every frame instead of once per game second.
        if (_timing == nullptr) {
            co_yield engine::NextFrame();
        } else {
            co_yield WaitForGameTimeSeconds(*_timing, 1.0);
        }
    }
}

void SpeedupPopup::StopTimer() {
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    _timerRoutine = {};
}

void SpeedupPopup::OnSpeedupClicked() {
    if (std::shared_ptr<SpeedupPopupRequest> request = GetRequest<SpeedupPopupRequest>()) SpeedUp(request, std::nullopt);
}

void SpeedupPopup::SpeedUp(const std::shared_ptr<SpeedupPopupRequest>& request, std::optional<Currencies> payment) {
    UpspeedableProcess* process = request->Process();
    if (process == nullptr || _gameState == nullptr) return;
    CommandServices services;
    services.gameState = _gameState;
    services.requestSave = [upload = GetSaveUploadRequest()] {
        if (upload) upload();
    };
    const CommandAnswer answer = SpeedUpProcess(std::move(services), SpeedUpProcess::Request{.process = process,
                                                                                          .owner = request->ProcessOwner(),
                                                                                          .key = request->ProcessKey(),
                                                                                          .payment = std::move(payment)})
                                     .Execute();
    if (answer.Allowed()) {
        // After a late answer the popup may already show another request, which must stay open.
        if (Manager() != nullptr && Request() == request) Manager()->ClosePopup(Request(), false);
        return;
    }
    // Other refusals leave the popup as it is; the timer closes it on its next tick if the process
    // has stopped.
    if (answer.reason != CommandReason::NotEnoughCurrency) return;
    // The offer stays open and keeps counting. An answer that finds the process gone or no longer
    // running is refused by the query: nothing is paid.
    if (!GameState::CanShowMoreCashGold(answer.missing)) return;
    // The answer may come after the popup or the process is gone, so the callback checks both
    // before it uses either. A process merely forgotten by the request is caught by the null check
    // at the top of SpeedUp.
    const std::weak_ptr<const char> alive = process->Lifetime();
    const engine::Handle<SpeedupPopup> self(this);
    _gameState->MoreCashGoldRequester().RequestMoreCashGoldOffer(
        answer.price, 0, true, [self, request, alive](bool success, const Currencies& offer) {
            if (success && self && !alive.expired()) self->SpeedUp(request, offer);
        });
}

void SpeedupPopup::OnCancelClicked() {
    // Taken out before closing, so the action no longer depends on the member while the popup
    // closes, and a second click finds it empty.
    Callback<void()> action = std::exchange(_cancelButtonAction, {});
    if (Manager() != nullptr && Request()) Manager()->ClosePopup(Request(), false);
    if (action) action();
}

void SpeedupPopup::Close(bool instant) {
    StopTimer();
    Popup::Close(instant);
}

}  // namespace kor
