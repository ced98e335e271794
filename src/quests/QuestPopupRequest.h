// The request of the quest popup, on its daily or its ongoing tab: waits in the queue, dismissable,
// over the modal background, hiding all but the level, currency and population bars.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class QuestPopup;

class QuestPopupRequest final : public PopupRequest {
public:
    explicit QuestPopupRequest(bool openDailyQuests)
        : PopupRequest(kor::PopupType::Of<QuestPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, static_cast<HUDRegionType>(98296)),
          _openDailyQuests(openDailyQuests) {}

    bool OpenDailyQuests() const { return _openDailyQuests; }

private:
    bool _openDailyQuests;
};

}  // namespace kor
