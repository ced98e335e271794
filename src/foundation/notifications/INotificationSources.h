// Where notification sources register themselves: the local notification manager asks every
// registered source for its plans when the player leaves. Parts of the game below the manager (the
// island) see it through this interface.
#pragma once

#include "foundation/notifications/IHasNotification.h"

namespace kor {

class INotificationSources {
public:
    virtual ~INotificationSources() = default;
    // Appends the source; one registered twice is asked twice. Not owned: the source unregisters
    // before it goes.
    virtual void HasNotification(const IHasNotification& source) = 0;
    virtual void NoLongerHasNotification(const IHasNotification& source) = 0;
};

}  // namespace kor
