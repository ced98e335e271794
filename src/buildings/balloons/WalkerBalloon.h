// A balloon carried by a pedestrian, car or boat. Tapping it pays a small reward or opens an advice
// popup; left alone it expires after its show duration (on the trusted clock). Balloons of one group
// share a saved sub-dictionary of the game root (named after the group) that holds the minutes
// played at the group's last tap and last showing, from which both cooldowns are measured; so the
// cooldowns survive restarts while a running expiry wait does not.
//
// One object per spawn attempt; the spawner owns the spawned ones, the view holds a weak reference.
#pragma once

#include <cstdint>
#include <string>

#include "currency/Currency.h"
#include "foundation/config/tiles/WalkerBalloonProperties.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "buildings/balloons/WalkerBalloonServices.h"
#include "presentation/audio/Clip.h"

namespace engine {
class Sprite;
}

namespace kor {

class GridTileProperties;

class WalkerBalloon {
public:
    static constexpr std::string_view MinutesPlayedAtLastClickKey = "MinutesPlayedAtLastClick";
    static constexpr std::string_view MinutesPlayedAtLastShownKey = "MinutesPlayedAtLastShown";

    // Opens the group's sub-dictionary of the game root.
    WalkerBalloon(const WalkerBalloonProperties& properties, const WalkerBalloonServices& services);
    virtual ~WalkerBalloon();
    WalkerBalloon(const WalkerBalloon&) = delete;
    WalkerBalloon& operator=(const WalkerBalloon&) = delete;

    const WalkerBalloonProperties& Properties() const { return *_properties; }
    WalkerBalloonType BalloonType() const { return _properties->BalloonType(); }
    bool Expired() const { return _expired; }

    // Both cooldowns of the group have passed.
    virtual bool IsAvailable();
    // The view is up: unless the expiry wait runs already, notes the showing and waits the show
    // duration on the trusted clock, then expires.
    void Shown();
    // A tap: nothing once expired; else OnCollected, then Expire.
    void Collect();
    // Notes the tap (every kind calls this first).
    virtual void OnCollected();
    // Stops the expiry wait, OnExpired, then ExpiredEvent. Once only.
    void Expire();
    // The advice popup's green button: an action that holds what it needs by value (or by weak
    // handle), because the popup outlives the balloon, which expires as it opens it. None here.
    virtual Callback<void()> PopupAction() const { return {}; }

    // Raised once, when the balloon has been tapped or has timed out.
    Event<void(WalkerBalloon& balloon)> ExpiredEvent;
    // A reward was paid: the plings to show and their sound.
    Event<void(const Currency& currency, Clip sound)> CurrenciesCollectedEvent;

protected:
    virtual void OnExpired() { _expired = true; }
    // The advice popup (at once, not queued): title "city_advisor", the body's text, a green OK that
    // runs PopupAction's action and a red "perhaps_later" that only closes.
    // The icon is a sprite or, given a building's configuration, that building's image.
    void ShowPopup(std::string analyticsScreenName, std::string bodyKey, const engine::Sprite* icon,
                   const GridTileProperties* buildingIcon = nullptr);
    // The earning multiplier of experience: a = max(1, level / 10).
    std::int32_t RewardFactor() const;
    std::int64_t MinutesPlayed() const;

    const WalkerBalloonServices& Services() const { return _services; }

private:
    engine::Routine ExpireRoutine();

    const WalkerBalloonProperties* _properties;  // not owned; the configuration outlives the balloons
    WalkerBalloonServices _services;
    StorageDictionary _storage;
    RoutineRunner::RoutineId _expireRoutine;
    bool _expired = false;
    bool _expiring = false;
};

}  // namespace kor
