// A rewarded-video placement as the features that offer a video see it (the building popup's
// conversion speed-up, the daily reward's doubling, the chests). The placements themselves live with
// the ads in the store; features below the store reach them through this interface, which the
// composition root hands them.
#pragma once

#include "analytics/VideoSource.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"

namespace kor {

class IVideoAdPlacement {
public:
    virtual ~IVideoAdPlacement() = default;

    // A video can be started now.
    virtual bool IsReady() const = 0;

    // Starts a video for `source`. Returns false when none can start; the callback is then never
    // called. When it returns true the callback runs exactly once, when the video has ended: with
    // success only when the video was watched to the end, and whether it was clicked.
    virtual bool ShowAd(Callback<void(bool success, bool clicked)> callback, VideoSource source) = 0;

    // Raised whenever IsReady may have changed.
    virtual Event<void()>& AvailabilityChangedEvent() = 0;
};

}  // namespace kor
