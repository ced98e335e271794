// The speed-up popup of the airship's travel: a tap on the flying airship on the world map asks for
// it, and paying there finishes the travel at once. The airship drops its travel process when it
// arrives (or sets off again with a new one); the offer lets go of the process at that moment, so a
// popup still open or queued never reads a process that is gone.
#pragma once

#include <memory>

#include "islands/worldmap/AirshipState.h"

namespace kor {

class PopupManager;
class SpeedupPopupRequest;
class UpspeedableProcess;

class AirshipSpeedupOffer {
public:
    // The airship and the popup manager are not owned and must outlive the offer.
    AirshipSpeedupOffer(AirshipState& airship, PopupManager& popupManager);
    ~AirshipSpeedupOffer();
    AirshipSpeedupOffer(const AirshipSpeedupOffer&) = delete;
    AirshipSpeedupOffer& operator=(const AirshipSpeedupOffer&) = delete;

    // Queues the speed-up popup for the travel's process; only the airship's own process of a travel
    // under way is offered.
    void Request(UpspeedableProcess& process);
    // The last request made (its process forgotten once the travel is over), or none.
    const std::shared_ptr<SpeedupPopupRequest>& LastRequest() const { return _lastRequest; }

private:
    void OnStateChanged(AirshipState::State previous, AirshipState::State state);
    void Forget();

    AirshipState* _airship;        // not owned
    PopupManager* _popupManager;   // not owned
    std::shared_ptr<SpeedupPopupRequest> _lastRequest;
};

}  // namespace kor
