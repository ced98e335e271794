// Opens the warehouse popup: queued, dismissable, over the modal background, hiding all but the
// level, currency and population bars.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class BuildingWarehousePopup;

class BuildingWarehousePopupRequest final : public PopupRequest {
public:
    BuildingWarehousePopupRequest();
};

}  // namespace kor
