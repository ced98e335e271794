// The request of the popup where the new device confirms the account behind a link code (its
// display name and level): shown at once, dismissable, over the modal background, hiding all but
// the level, currency and population bars.
#pragma once

#include <string>
#include <utility>

#include "online/backend/GameSparksUser.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class LinkConfirmPopup;

class LinkConfirmPopupRequest final : public PopupRequest {
public:
    LinkConfirmPopupRequest(std::string linkCode, GameSparksUser::UserMetaData metaData)
        : PopupRequest(kor::PopupType::Of<LinkConfirmPopup>(), /*enqueue=*/false, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _linkCode(std::move(linkCode)),
          _metaData(std::move(metaData)) {}

    const std::string& LinkCode() const { return _linkCode; }
    const GameSparksUser::UserMetaData& MetaData() const { return _metaData; }

private:
    std::string _linkCode;
    GameSparksUser::UserMetaData _metaData;
};

}  // namespace kor
