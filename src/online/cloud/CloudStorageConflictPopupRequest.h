// The request of the cloud-save conflict popup: what picking the local or the cloud game does (each
// takes the completion to run once the choice has been applied), the local save's time, the cloud
// game's state and what runs when the popup has closed. Not queued, not dismissable.
#pragma once

#include <functional>
#include <utility>

#include "foundation/values/DateTime.h"
#include "online/cloud/CloudGameState.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class CloudStorageConflictPopup;

using ConflictResolutionCallback = std::function<void(std::function<void()> completion)>;

class CloudStorageConflictPopupRequest final : public PopupRequest {
public:
    CloudStorageConflictPopupRequest(ConflictResolutionCallback localAction, ConflictResolutionCallback remoteAction,
                                     DateTime utcSaveTime, CloudGameState remoteGameState, std::function<void()> closeAction)
        : PopupRequest(PopupType::Of<CloudStorageConflictPopup>(), false, false, true, false, DefaultHiddenHudRegion),
          LocalAction(std::move(localAction)),
          RemoteAction(std::move(remoteAction)),
          UTCSaveTime(utcSaveTime),
          RemoteGameState(std::move(remoteGameState)),
          CloseAction(std::move(closeAction)) {}

    const ConflictResolutionCallback LocalAction;
    const ConflictResolutionCallback RemoteAction;
    const DateTime UTCSaveTime;
    const CloudGameState RemoteGameState;
    const std::function<void()> CloseAction;
};

}  // namespace kor
