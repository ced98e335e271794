/*
 * Runs a balloon's life from its showing to its end. Shown saves the minute and starts a timed
 * wait; that wait, a tap through Collect or a direct call all finish in Expire, which raises the
 * expiry event a single time. Cooldowns compare minutes of play, while the show duration runs on
 * the UTC clock, so the two kinds of time must not be mixed.
 */
#include "buildings/balloons/WalkerBalloon.h"

#include <algorithm>
#include <memory>

#include "economy/state/GameState.h"
#include "foundation/routines/WaitUntilUTCDateTime.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

WalkerBalloon::WalkerBalloon(const WalkerBalloonProperties& properties, const WalkerBalloonServices& services)
    : _properties(&properties),
      _services(services),
      _storage(StorageController::GameRoot().GetStorageDict(ToString(properties.GroupType()))) {}

WalkerBalloon::~WalkerBalloon() {
    // The wait calls back into this balloon; it must not outlive it.
    if (_expireRoutine && _services.routineRunner != nullptr) _services.routineRunner->StopCoroutine(_expireRoutine);
}

std::int64_t WalkerBalloon::MinutesPlayed() const {
    return _services.gameState != nullptr ? _services.gameState->TotalMinutesPlayed() : 0;
}

// Whole-number division: levels up to 19 give 1 and level 37 gives 3, so the cash balloon then
// draws from 60 up to 149.
std::int32_t WalkerBalloon::RewardFactor() const {
    const std::int32_t level = _services.gameState != nullptr ? _services.gameState->Level() : 1;
    return std::max(1, level / 10);
}

// A mark that was never saved reads as 0, so in a new game both cooldowns count from the start of
// play. With a click cooldown of 30 and a tap at minute 100, the group is held back until minute
// 130, and the show cooldown must have passed as well.
bool WalkerBalloon::IsAvailable() {
    const std::int64_t now = MinutesPlayed();
    return now - _storage.Get<std::int64_t>(MinutesPlayedAtLastClickKey, 0) >=
               static_cast<std::int64_t>(_properties->CooldownAfterClickMinutes()) &&
           now - _storage.Get<std::int64_t>(MinutesPlayedAtLastShownKey, 0) >=
               static_cast<std::int64_t>(_properties->CooldownAfterShowMinutes());
}

void WalkerBalloon::Shown() {
    if (_services.routineRunner == nullptr) return;
    // A repeated call during the wait neither moves the saved minute nor lengthens the balloon's
    // life.
    if (_expireRoutine && _services.routineRunner->IsRunning(_expireRoutine)) return;
    _storage.Set(MinutesPlayedAtLastShownKey, MinutesPlayed());
    _expireRoutine = _services.routineRunner->StartCoroutine(ExpireRoutine());
}

engine::Routine WalkerBalloon::ExpireRoutine() {
    co_yield WaitUntilUTCDateTime(AntiCheatDateTime::UtcNow().AddSeconds(_properties->ShowDurationSeconds()));
    // The routine is over: Expire must not stop it from inside itself.
    _expireRoutine = {};
    Expire();
}

void WalkerBalloon::Collect() {
    if (_expired) return;
    OnCollected();
    Expire();
}

void WalkerBalloon::OnCollected() { _storage.Set(MinutesPlayedAtLastClickKey, MinutesPlayed()); }

void WalkerBalloon::Expire() {
    // Once only: a tap while expiring, or a second expiry from a handler, does nothing.
    if (_expired || _expiring) return;
    _expiring = true;
    if (_expireRoutine && _services.routineRunner != nullptr) {
        const auto routine = _expireRoutine;
        _expireRoutine = {};
        _services.routineRunner->StopCoroutine(routine);
    }
    OnExpired();
    // Set here too because an override of OnExpired need not call the base; listeners of the event
    // thus find Expired() true.
    _expired = true;
    ExpiredEvent.Invoke(*this);
}

void WalkerBalloon::ShowPopup(std::string analyticsScreenName, std::string bodyKey, const engine::Sprite* icon,
                              const GridTileProperties* buildingIcon) {
    if (_services.popupManager == nullptr) return;
    auto request = std::make_shared<GenericPopupRequest>(std::move(analyticsScreenName), false);
    request->SetTexts(Localization::Key("city_advisor"), Localization::Key(std::move(bodyKey)), nullptr)
        .SetGreenOkButton(PopupAction())
        .SetRedButton(Localization::Key("perhaps_later"));
    // A building's configuration wins over the sprite when both are given; with neither, no icon
    // is set.
    if (buildingIcon != nullptr)
        request->SetIcon(*buildingIcon);
    else if (icon != nullptr)
        request->SetIcon(icon);
    _services.popupManager->RequestPopup(request);
}

}  // namespace kor
