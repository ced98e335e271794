/*
 * Builds a popup request around the process of the airship's current travel and keeps the newest
 * one, so that its link to the process can be cut later. The constructor subscribes to the
 * airship's state changes; a change of state, a further accepted request and the destructor all
 * cut that link through Forget.
 */
#include "buildings/speedup/AirshipSpeedupOffer.h"

#include "buildings/BuildingPresentation.h"
#include "buildings/speedup/SpeedupPopupRequest.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

AirshipSpeedupOffer::AirshipSpeedupOffer(AirshipState& airship, PopupManager& popupManager)
    : _airship(&airship), _popupManager(&popupManager) {
    airship.StateChangedEvent +=
        Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &AirshipSpeedupOffer::OnStateChanged);
}

AirshipSpeedupOffer::~AirshipSpeedupOffer() {
    _airship->StateChangedEvent -=
        Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &AirshipSpeedupOffer::OnStateChanged);
    // A request the popup manager still holds outlives the offer; the airship may go before it.
    Forget();
}

void AirshipSpeedupOffer::Request(UpspeedableProcess& process) {
    // Pointers are compared, so a process left from an earlier travel is refused and the request
    // made before stays as it is.
    if (_airship->CurrentState() != AirshipState::State::Travelling ||
        _airship->TravelUpspeedableProcess() != &process) {
        return;
    }
    // This must come before _lastRequest is overwritten: afterwards the offer could no longer
    // reach the older request to clear its process.
    Forget();
    _lastRequest = std::make_shared<SpeedupPopupRequest>(
        process, Localization::Key("airship"), Localization::Key("traveling"), Localization::Key("wait"),
        SpeedupPopupRequest::Action{}, BuildingPresentation::UISprite(UISpriteType::WaitIcon),
        BuildingPresentation::UISprite(UISpriteType::BalloonIcon), nullptr,
        BuildingPresentation::UISprite(UISpriteType::GenericPopupDefaultIconBackground), "airship");
    _popupManager->RequestPopup(_lastRequest);
}

void AirshipSpeedupOffer::OnStateChanged(AirshipState::State /*previous*/, AirshipState::State /*state*/) {
    // Every change of state comes with the travel's process dropped or replaced.
    Forget();
}

void AirshipSpeedupOffer::Forget() {
    if (_lastRequest != nullptr) _lastRequest->ForgetProcess();
}

}  // namespace kor
